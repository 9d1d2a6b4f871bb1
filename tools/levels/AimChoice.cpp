/*
 * Rates predicted shots and picks the best aim from one launcher position. The aims are listed
 * from left to right and flown once when a search is built, which stores each flight together with
 * the board it leaves behind. Asking for a shot kind then resolves the landings for that kind,
 * rates each flight against the field as it was before the shot, and keeps the best. Resolved
 * landings stay cached in the search, so later questions can reuse them.
 */
#include "tools/levels/AimChoice.h"

#include "game/board/AimLine.h"
#include "game/board/BoardNeighbours.h"
#include "game/bubble/BubbleType.h"
#include "game/story/LevelDataCheck.h"

#include <algorithm>
#include <cmath>
#include <tuple>

// The first field that differs decides, so one clock removed beats three goals freed without a
// clock. Complete equality gives false, which lets the search keep the earlier of two equal aims.
bool AimValue::betterThan(const AimValue& other) const {
    if (deadly != other.deadly) return !deadly;
    if (lands != other.lands) return lands;
    if (urgent != other.urgent) return urgent > other.urgent;
    if (goals != other.goals) return goals > other.goals;
    if (germs != other.germs) return germs > other.germs;
    if (cleared != other.cleared) return cleared > other.cleared;
    if (group != other.group) return group > other.group;
    return lowestRow < other.lowestRow;
}

namespace {

// Counts a bubble of kind `type` that the shot takes off the board.
void tally(AimValue& value, int type) {
    // A kind that matches none of these changes nothing here.
    if (isRescueGoalType(type)) ++value.goals;
    if (type == DaoJiShi4) ++value.urgent;
    if (type == FenLie) ++value.germs;
}

// Tallies the bubbles of `cells` that a blast takes and the shot had not already.
void tallyBlast(AimValue& value, const BoardModel& board, const CellMask& gone, const std::vector<BoardCell>& cells) {
    for (const BoardCell& cell : cells)
        if (!gone.get(cell) && board.occupied(cell.row, cell.col)) tally(value, board.at(cell));
}

// The cells a bomb at `bomb` blasts: its neighbours and theirs.
std::vector<BoardCell> blastOf(const BoardGeometry& geometry, const BoardModel& board, BoardCell bomb) {
    std::vector<BoardCell> cells;
    CellMask seen(board);
    const BoardNeighbours near = neighboursOf(geometry, bomb);
    for (int i = 0; i < kNeighbourCount; ++i) {
        if (!near.exists[i]) continue;
        const BoardNeighbours far = neighboursOf(geometry, near.cells[i]);
        // The pass with j = -1 lists the neighbour itself, and the later ones list the cells
        // around it. `seen` keeps a cell reached by several ways from being listed twice.
        for (int j = -1; j < kNeighbourCount; ++j) {
            const BoardCell cell = j < 0 ? near.cells[i] : far.cells[j];
            if ((j >= 0 && !far.exists[j]) || seen.get(cell)) continue;
            seen.set(cell);
            cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace

AimValue rateShot(const BoardConfig& config, const BoardModel& board, const ShotPrediction& prediction) {
    return rateShot(config, board, prediction, prediction.outcome);
}

AimValue rateShot(const BoardConfig& config, const BoardModel& board, const ShotPrediction& prediction,
                  const MatchOutcome& outcome) {
    AimValue value;
    // `board` must be the field before the shot, because a bubble crushed on the way can no longer
    // be looked up on the board the flight leaves.
    for (const BoardCell& cell : prediction.passed) value.deadly = value.deadly || board.at(cell) == Dead;
    value.lands = prediction.landed && !prediction.swallowed;
    // A shot that does not land keeps zeros in the remaining fields, and its outcome is never
    // read.
    if (!value.lands) return value;
    CellMask gone(board);
    const auto count = [&](BoardCell cell, int type) {
        // A cell can turn up both among the passed ones and in the outcome; the mask makes it
        // count once.
        if (gone.get(cell)) return;
        gone.set(cell);
        tally(value, type);
    };
    // A glass bubble flown through breaks (and frees a star it holds).
    for (const BoardCell& cell : prediction.passed) count(cell, board.at(cell));
    for (const ScoredCell& s : outcome.removals) count(s.cell, s.type);
    for (const ScoredCell& s : outcome.drops) count(s.cell, s.type);
    // Only the outcome's cells count here: three removals and two drops give 5, however many
    // bubbles were flown through.
    value.cleared = static_cast<int>(outcome.removals.size() + outcome.drops.size());
    if (!outcome.removed) value.group = outcome.groupSize;

    // Specials set off by the landing, when the shot stays on the board.
    if (!outcome.removed) {
        const BoardNeighbours near = neighboursOf(config.geometry, prediction.landing);
        for (int i = 0; i < kNeighbourCount; ++i) {
            if (!near.exists[i]) continue;
            const int type = board.at(near.cells[i]);
            if (type == Bomb) {
                tallyBlast(value, board, gone, blastOf(config.geometry, board, near.cells[i]));
            } else if (type == ShanDian) {
                std::vector<BoardCell> row;
                for (int col = 0; col < board.cols(); ++col) row.push_back({near.cells[i].row, col});
                tallyBlast(value, board, gone, row);
            }
        }
    }

    // A shot that stays occupies its landing row, so only rows beyond it can raise the result. The
    // scan starts at the highest row index, and the first remaining bubble ends both loops, since
    // raising `lowest` fails the outer condition. A field left empty by a removing shot gives -1,
    // which compares better than any row.
    int lowest = outcome.removed ? -1 : prediction.landing.row;
    for (int row = board.rows() - 1; row > lowest; --row)
        for (int col = 0; col < board.cols(); ++col)
            if (board.occupied(row, col) && !gone.get({row, col})) {
                lowest = std::max(lowest, row);
                break;
            }
    value.lowestRow = lowest;
    return value;
}

std::vector<AimTouch> aimTouches(const BoardConfig& config, engine::Vec2 start, float stepDegrees) {
    std::vector<AimTouch> aims;
    // A touch this far above the launcher stays inside the band the screen accepts.
    const float reach = 0.35f * config.visibleHeight;
    // The small tolerance keeps the last rotation when repeated adding drifts just past 64.
    // `stepDegrees` must be positive, or the loop never reaches its end.
    for (float degrees = -64.0f; degrees <= 64.0f + 1e-3f; degrees += stepDegrees) {
        const engine::Vec2 direction = directionForRotation(degrees);
        if (!isAimAccepted(direction)) continue;
        // On the ray, inside the board's width: a touch a player could make.
        float along = reach / std::max(direction.y, 0.1f);
        const float room = direction.x < 0 ? start.x - config.geometry.left : config.geometry.right - start.x;
        // Stops the touch 10 units short of the side wall. With 360 units of room and direction
        // (0.8, 0.6), a reach of 448 would need 746.7 along the ray, but the wall allows 350 / 0.8
        // = 437.5. Nearly vertical rays skip this, as the division would blow up.
        if (std::fabs(direction.x) > 1e-3f) along = std::min(along, (room - 10.0f) / std::fabs(direction.x));
        const engine::Vec2 touch = start + direction * along;
        if (!filterTouch(touch, start, config.visibleHeight).accepted) continue;
        // The direction is taken back from the touch, so the stored pair agrees despite rounding.
        aims.push_back({touch, (touch - start).normalized()});
    }
    return aims;
}

AimSearch::AimSearch(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds, engine::Vec2 start,
                     float boardOffsetY, float stepDegrees)
    : config_(config), board_(board), kinds_(kinds) {
    // One scratch board serves all the flights, so what a landing needs from it is copied before
    // the next flight.
    BoardModel work;
    for (const AimTouch& candidate : aimTouches(config, start, stepDegrees)) {
        Aim aim;
        aim.touch = candidate.touch;
        aim.direction = candidate.direction;
        aim.flight = predictFlight(config, board, kinds, start, aim.direction, boardOffsetY, work);
        // Flights that do not land keep index -1, and `best` never looks up a landing for them.
        if (aim.flight.landed) aim.landingBoard = landingBoardFor(work, aim.flight.passed.empty());
        aims_.push_back(std::move(aim));
    }
}

int AimSearch::landingBoardFor(const BoardModel& work, bool crushedNothing) {
    // Most flights crush nothing, so most share the untouched board.
    std::vector<int> crushed;
    if (!crushedNothing) {
        const std::vector<int>& cells = work.cells();
        const std::vector<int>& untouched = board_.cells();
        // Indices are gathered in ascending order, so two flights that crushed the same cells give
        // equal vectors.
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i] != untouched[i]) crushed.push_back(static_cast<int>(i));
    }
    for (size_t i = 0; i < landingBoards_.size(); ++i)
        if (landingBoards_[i].crushed == crushed) return static_cast<int>(i);
    landingBoards_.push_back({std::move(crushed), work});
    return static_cast<int>(landingBoards_.size()) - 1;
}

const AimSearch::Landing& AimSearch::landingFor(const Aim& aim, int shotType) {
    // The same row-major numbering as the board's cells: row 2, column 3 with 11 columns is 25.
    const int cell = aim.flight.landing.row * board_.cols() + aim.flight.landing.col;
    const auto key = std::make_tuple(shotType, aim.landingBoard, cell);
    auto known = landings_.find(key);
    if (known != landings_.end()) return known->second;
    Landing landing;
    landing.outcome =
        predictLanding(config_, landingBoards_[aim.landingBoard].work, kinds_, aim.flight.landing, shotType);
    // Inserting into a std::map leaves references to its other entries valid, which `best` relies
    // on when it holds a landing while later aims add more.
    return landings_.emplace(key, std::move(landing)).first->second;
}

AimCandidate AimSearch::best(int shotType) {
    const Aim* best = nullptr;
    const Landing* bestLanding = nullptr;
    AimValue bestValue;
    for (const Aim& aim : aims_) {
        // What a landing removes follows from where it lands and on which board,
        // so equal landings are resolved once; the rating also reads what this
        // flight passed through (a bubble passed in the last frame stays on the
        // board, so two flights onto one board may have passed different ones).
        const Landing* landing = aim.flight.landed ? &landingFor(aim, shotType) : nullptr;
        const AimValue value = landing ? rateShot(config_, board_, aim.flight, landing->outcome)
                                       : rateShot(config_, board_, aim.flight);
        // The first aim is taken unconditionally, because a deadly one would lose to the default
        // value and leave nothing chosen.
        if (!best || value.betterThan(bestValue)) {
            best = &aim;
            bestLanding = landing;
            bestValue = value;
        }
    }
    AimCandidate candidate;
    // With no accepted aim at all, the default candidate goes back, whose value does not land.
    if (!best) return candidate;
    candidate.touch = best->touch;
    candidate.direction = best->direction;
    candidate.prediction = best->flight;
    // The stored flight carries no outcome of its own, so the winner's is filled in from the
    // cache.
    if (bestLanding) candidate.prediction.outcome = bestLanding->outcome;
    candidate.value = bestValue;
    return candidate;
}

AimCandidate bestAim(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds, engine::Vec2 start,
                     int shotType, float boardOffsetY, float stepDegrees) {
    // The search lives only for this call; asking about several kinds on one board is cheaper with
    // a kept AimSearch.
    return AimSearch(config, board, kinds, start, boardOffsetY, stepDegrees).best(shotType);
}
