#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"
#include "game/board/MatchOutcome.h"
#include "game/board/ShotFlight.h"

#include <vector>

/// Frames after which a prediction gives up on a shot that has not arrived.
constexpr int kMaxFlightFrames = 10000;

/// Where a shot lands and what it removes.
struct ShotPrediction {
    /// The shot comes to rest in `landing`.
    bool landed = false;
    /// A bubble it went through swallowed it; it never lands (story).
    bool swallowed = false;
    /// What stopped it (None: not valid, or never arrived).
    ShotContact contact = ShotContact::None;
    BoardCell landing;
    /// Where it stopped, in board space.
    engine::Vec2 impact;
    /// The shot's position after each frame, in screen space.
    std::vector<engine::Vec2> path;
    /// Bubbles it went through, in order. Each is gone from the board after
    /// its frame, unless the shot stopped in that same frame.
    std::vector<BoardCell> passed;
    /// Removals, drops and points of the landing (drops only, for a swallowed shot).
    MatchOutcome outcome;
};

/// Flies a shot of kind `shotType` from `start` along `direction` over
/// `board` frame by frame, snaps it and resolves the match step, on a copy:
/// the board passed in is not changed. Special-bubble reactions to landing,
/// crushing and passing (blasts, recolouring, rescue) are not played out.
ShotPrediction predictShot(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                           engine::Vec2 start, engine::Vec2 direction, int shotType, float boardOffsetY = 0.0f);

/// The part of `predictShot` that does not depend on the shot's kind: the
/// flight, the crushing and the cell it takes (a swallowed shot's drops
/// included). For a landed shot the outcome is left empty and `work` is the
/// board the landing resolves on (crushed bubbles gone, the shot not yet in).
ShotPrediction predictFlight(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                             engine::Vec2 start, engine::Vec2 direction, float boardOffsetY, BoardModel& work);

/// The match step of a shot of kind `shotType` landing in `landing` on `work`
/// (the board `predictFlight` left): what `predictShot` puts in `outcome`.
MatchOutcome predictLanding(const BoardConfig& config, BoardModel work, const BubbleKinds& kinds, BoardCell landing,
                            int shotType);
