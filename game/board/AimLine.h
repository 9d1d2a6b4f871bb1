#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"

#include <vector>

/// Distance from one dot of the aiming line to the next, and from the launcher to the first step.
constexpr float kAimStep = 36.0f;
/// The aiming line stops at a dot position this close to a board bubble.
constexpr float kAimClearance = 46.5f;
/// Hard stop for a line without a dot limit.
constexpr int kAimMaxDots = 1000;

/// What a touch means for the launcher.
struct TouchAim {
    /// The touch lies in the band 0.15 H < y < 0.88 H; outside it is ignored (no sound, no shot).
    bool inBand = false;
    /// The direction may be aimed and fired: |x| ≤ 0.9 and pointing up.
    bool accepted = false;
    /// normalise(touch − launcher) when in the band (kept even when not accepted); zero otherwise.
    engine::Vec2 direction;
};

/// Filters a touch at `touch` for a launcher at `launcher` on a screen of visible height H.
TouchAim filterTouch(engine::Vec2 touch, engine::Vec2 launcher, float visibleHeight);
/// The angle test of the filter: a unit direction with −0.9 ≤ x ≤ 0.9 and y > 0.
bool isAimAccepted(engine::Vec2 direction);
/// Rotation in degrees, clockwise positive, that turns something pointing straight up toward `target`.
float aimRotation(engine::Vec2 target, engine::Vec2 launcher);
/// The unit direction of a rotation in degrees clockwise from straight up (the inverse of `aimRotation`).
engine::Vec2 directionForRotation(float degrees);

/// The dotted path of a shot.
struct AimLine {
    /// Dot positions in screen space, in order from the launcher.
    std::vector<engine::Vec2> dots;
    /// The direction after the last wall reflection.
    engine::Vec2 direction;
};

/// Traces the aiming line from `launcher` along `direction`: a dot every 36
/// units, reflected where a dot position comes within a bubble radius of a
/// wall, ending at the top or near a board bubble (resting at its cell centre,
/// board offset `boardOffsetY` added). `dotLimit` 0 means no limit. A
/// direction that does not point up gives no dots.
AimLine traceAimLine(const BoardConfig& config, const BoardModel& board, engine::Vec2 launcher, engine::Vec2 direction,
                     float boardOffsetY = 0.0f, int dotLimit = 0);
