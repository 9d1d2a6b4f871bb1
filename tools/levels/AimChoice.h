#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"
#include "game/board/ShotPrediction.h"

#include <vector>

/// How good one predicted shot is for the bot, compared in this order: not
/// flying through a death bubble (that ends the level), landing, four-step
/// clocks removed (one left standing ends the level within four shots), rescue
/// goals freed, germs removed (each grows the field every shot), then bubbles
/// removed plus dropped, then (for a shot that stays) the size of the
/// same-colour group it builds, then the field kept low (the lowest occupied
/// row after the shot, smaller is better).
struct AimValue {
    bool deadly = false;
    bool lands = false;
    int urgent = 0;
    int goals = 0;
    int germs = 0;
    int cleared = 0;
    int group = 0;
    int lowestRow = 0;

    /// True when this value is strictly better than `other`.
    bool betterThan(const AimValue& other) const;
};

/// A candidate aim: the touch that fires it, the shot's direction and what it does.
struct AimCandidate {
    engine::Vec2 touch;
    engine::Vec2 direction;
    ShotPrediction prediction;
    AimValue value;
};

/// Rates a predicted shot of kind `shotType` on `board`. Besides the removals
/// and drops the board engine predicts, a landing next to a bomb counts the
/// goals within its two-step blast and one next to a lightning bubble the
/// goals of its row, since those go off when a shot lands beside them; a
/// starred glass bubble the shot flies through is a goal freed.
AimValue rateShot(const BoardConfig& config, const BoardModel& board, const ShotPrediction& prediction);

/// The best of the aims from `start` for a shot of kind `shotType` (rotations
/// from -64° to 64° in `stepDegrees`), touches placed on the aiming ray inside
/// the accepted touch band; the first of equal ones (from the left) wins.
/// No candidate lands when every aim fails.
AimCandidate bestAim(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds, engine::Vec2 start,
                     int shotType, float boardOffsetY, float stepDegrees = 0.5f);
