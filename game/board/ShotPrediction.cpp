/*
 * Plays a shot out on a scratch board: `predictFlight` steps a `ShotFlight` until it stops, is
 * swallowed or runs out of frames, then finds the landing cell. `predictLanding` puts the shot
 * there and resolves the match. `predictShot` chains the two through `work`, which carries the
 * crushed bubbles' absence from one to the other.
 */
#include "game/board/ShotPrediction.h"

#include "game/board/SnapSearch.h"

ShotPrediction predictFlight(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                             engine::Vec2 start, engine::Vec2 direction, float boardOffsetY, BoardModel& work) {
    ShotPrediction prediction;
    // Copied before the validity check, so `work` holds the current board even when the shot
    // cannot fly.
    work = board;
    ShotFlight flight(config, start, direction);
    if (!flight.isValid()) return prediction;
    FlightFrame frame;
    // Room for a flight up a tall field without regrowing.
    prediction.path.reserve(64);
    while (flight.frames() < kMaxFlightFrames) {
        frame = flight.step(work, kinds, boardOffsetY);
        prediction.path.push_back(frame.position);
        for (const BoardCell& cell : frame.contact.passed) {
            prediction.passed.push_back(cell);
            // The kind is read before the clearing below, because an emptied cell no longer tells
            // what was in it.
            if (kinds.swallowsShot(work.at(cell))) prediction.swallowed = true;
        }
        // Bubbles passed through are crushed at the end of a frame in which
        // the shot did not stop, or in which it was swallowed.
        if (prediction.swallowed || frame.contact.contact == ShotContact::None)
            for (const BoardCell& cell : frame.contact.passed) work.clear(cell);
        if (prediction.swallowed) {
            // Runs after the crushed cells were cleared, so bubbles that hung on them are counted
            // as drops.
            prediction.outcome.drops = findDrops(config, work, kinds);
            for (const ScoredCell& drop : prediction.outcome.drops) prediction.outcome.score += drop.points;
            return prediction;
        }
        if (frame.contact.contact != ShotContact::None) break;
    }
    // `frame` still holds the last step here; its contact is None only when the loop ran out of
    // frames.
    prediction.contact = frame.contact.contact;
    if (prediction.contact == ShotContact::None) return prediction;
    // Takes off the same offset that `testContact` does: y 900 on screen with an offset of 100 is
    // 800 on the board.
    prediction.impact = {frame.position.x, frame.position.y - boardOffsetY};
    // Searches `work` and not `board`, so a cell crushed in an earlier frame is free to land in.
    const SnapResult snap = findSnapCell(config, work, prediction.impact);
    if (!snap.found) return prediction;
    prediction.landed = true;
    prediction.landing = snap.cell;
    return prediction;
}

MatchOutcome predictLanding(const BoardConfig& config, BoardModel work, const BubbleKinds& kinds, BoardCell landing,
                            int shotType) {
    // `work` is a by-value copy, so one flight result can be resolved for several shot kinds.
    work.set(landing, shotType);
    return resolveLanding(config, work, kinds, landing);
}

ShotPrediction predictShot(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                           engine::Vec2 start, engine::Vec2 direction, int shotType, float boardOffsetY) {
    BoardModel work;
    ShotPrediction prediction = predictFlight(config, board, kinds, start, direction, boardOffsetY, work);
    // A swallowed shot has not landed and keeps the drops that `predictFlight` already put in the
    // outcome.
    if (prediction.landed) prediction.outcome = predictLanding(config, std::move(work), kinds, prediction.landing, shotType);
    return prediction;
}
