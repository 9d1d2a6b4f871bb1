/*
 * Turns key and controller input into a launcher angle and an action for the screen to carry out.
 * onKey() records which turn keys are held and starts the aim; advance() then moves the angle each
 * frame within limit(). To shoot, releasePoint() converts an angle into the position of a touch.
 */
#include "game/input/KeyAim.h"

#include "engine/core/KeyCode.h"
#include "game/board/AimLine.h"

#include <algorithm>
#include <cmath>

using engine::KeyCode;
using engine::Vec2;

namespace {

// The widest touch direction that still fires has |x| = 0.9; the key aim
// keeps a hair inside it so rounding can never tip it out.
constexpr float kLimitMargin = 0.05f;

}  // namespace

GameKey gameKeyFor(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
        case KeyCode::A:
        case KeyCode::PadLeft: return GameKey::TurnLeft;
        case KeyCode::Right:
        case KeyCode::D:
        case KeyCode::PadRight: return GameKey::TurnRight;
        case KeyCode::Space:
        case KeyCode::Up:
        case KeyCode::PadA: return GameKey::Fire;
        case KeyCode::Tab:
        case KeyCode::Down:
        case KeyCode::PadX:
        case KeyCode::PadLeftShoulder:
        case KeyCode::PadRightShoulder: return GameKey::Swap;
        // Return and the back keys act as the pause button, as they always did.
        case KeyCode::Escape:
        case KeyCode::Back:
        case KeyCode::Backspace:
        case KeyCode::Return:
        case KeyCode::PadB:
        case KeyCode::PadBack:
        case KeyCode::PadStart: return GameKey::Pause;
        default: return GameKey::None;
    }
}

// asin(0.9) is about 64.16 degrees, so the result is about 64.11.
float KeyAim::limit() { return static_cast<float>(std::asin(0.9) * 180.0 / M_PI) - kLimitMargin; }

KeyAim::Action KeyAim::onKey(KeyCode key, bool pressed, float lastRotation) {
    const GameKey what = gameKeyFor(key);
    switch (what) {
        case GameKey::None: return Action::None;
        case GameKey::TurnLeft:
        case GameKey::TurnRight:
            (what == GameKey::TurnLeft ? leftHeld_ : rightHeld_) = pressed;
            // Both press and release restart the acceleration, so changing direction begins at the
            // slowest turn again.
            turnSeconds_ = 0;
            if (pressed) start(lastRotation);
            return Action::Handled;
        case GameKey::Fire:
            // A release is still reported as handled, so one key stroke fires a single time.
            if (!pressed) return Action::Handled;
            start(lastRotation);
            return Action::Fire;
        case GameKey::Swap: return pressed ? Action::Swap : Action::Handled;
        case GameKey::Pause: return pressed ? Action::Pause : Action::Handled;
    }
    return Action::None;
}

void KeyAim::start(float lastRotation) {
    // An aim already under way keeps its own angle; `lastRotation` counts only when the keys take
    // over.
    if (active_) return;
    active_ = true;
    rotation_ = std::clamp(lastRotation, -limit(), limit());
}

bool KeyAim::advance(float dt, bool canAim, bool lineShown) {
    if (!active_ || !canAim) return false;
    const int turn = (rightHeld_ ? 1 : 0) - (leftHeld_ ? 1 : 0);
    // Both turn keys held cancel out, just like none. The line is then requested only if it is
    // missing.
    if (turn == 0) return !lineShown;
    // The speed is 30 degrees a second at first, 90 after half a second, and reaches the cap of
    // 120 after 0.75 seconds.
    const float speed = std::min(kTurnMax, kTurnStart + kTurnAcceleration * turnSeconds_);
    turnSeconds_ += dt;
    rotation_ = std::clamp(rotation_ + turn * speed * dt, -limit(), limit());
    return true;
}

Vec2 KeyAim::releasePoint(float rotation, Vec2 launcher, float visibleHeight) {
    const Vec2 direction = directionForRotation(rotation);
    const float bandMiddle = 0.5f * (0.15f + 0.88f) * visibleHeight;
    // Dividing by direction.y puts the point at the same height for any slope. With a height of
    // 1000 the middle is 515; from a launcher at y 115, a direction.y of 1 gives distance 400 and
    // 0.5 gives 800, both ending at 515. The floor of 0.1 avoids dividing by zero, and the minimum
    // distance of 1 keeps the point ahead of the launcher.
    const float distance = std::max(1.0f, (bandMiddle - launcher.y) / std::max(direction.y, 0.1f));
    return launcher + direction * distance;
}
