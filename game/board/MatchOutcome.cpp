/*
 * Works out what a settled shot removes, what falls afterwards and the points for both.
 * resolveLanding searches the group, clears it from a copy of the board and passes that copy to
 * findDrops, which lists the bubbles the support sweep leaves unheld. The caller's board changes
 * only when applyOutcome is given the result.
 */
#include "game/board/MatchOutcome.h"

#include "game/board/SameColorGroup.h"
#include "game/board/SupportSweep.h"

// With the classic scoring a group of three gives 5 + 15 + 25 = 45 points.
int removalPoints(const BoardScoring& scoring, int k) { return scoring.removedFirst + scoring.removedStep * (k - 1); }

std::vector<ScoredCell> findDrops(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds) {
    std::vector<ScoredCell> drops;
    const CellMask held = findSupported(config, board, &kinds);
    for (const BoardCell& cell : dropOrder(config, board, held))
        drops.push_back({cell, board.at(cell), config.scoring.dropped});
    return drops;
}

MatchOutcome resolveLanding(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                            BoardCell landing) {
    MatchOutcome outcome;
    BoardModel after = board;
    if (board.occupied(landing)) {
        const CellMask group = findSameColorGroup(config, board, kinds, landing, board.at(landing));
        outcome.groupSize = group.count();
        if (outcome.groupSize >= kMinGroupSize) {
            outcome.removed = true;
            // Every removed cell is emptied before the first fall check runs,
            // so one sweep after the whole group finds every bubble that drops.
            int k = 0;
            for (const BoardCell& cell : removalOrder(group)) {
                const int points = removalPoints(config.scoring, ++k);
                // The kind is read from the untouched board, and the cell is emptied only in the
                // copy.
                outcome.removals.push_back({cell, board.at(cell), points});
                outcome.score += points;
                after.clear(cell);
            }
        }
    }
    // Runs on a miss too, where the copy still equals the board.
    outcome.drops = findDrops(config, after, kinds);
    for (const ScoredCell& drop : outcome.drops) outcome.score += drop.points;
    return outcome;
}

void applyOutcome(BoardModel& board, const MatchOutcome& outcome) {
    for (const ScoredCell& s : outcome.removals) board.clear(s.cell);
    for (const ScoredCell& s : outcome.drops) board.clear(s.cell);
}
