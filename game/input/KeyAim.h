#pragma once
#include "engine/base/Math.h"

namespace engine {
enum class KeyCode;
}

/// What a key means on a game screen with a launcher.
enum class GameKey { None, TurnLeft, TurnRight, Fire, Swap, Pause };

/// Left/Right, A/D and the d-pad turn; Space, Up and pad A fire; Tab, Down,
/// pad X and the shoulders swap; Escape, Back, Backspace, Return, pad B,
/// pad Back and Start pause.
GameKey gameKeyFor(engine::KeyCode key);

/// The launcher's aim by keys and a controller, shared by the game screens:
/// held turn keys turn it with a gentle acceleration, inside the angles a
/// touch may fire at. The screen fires by releasing a touch at `releasePoint`,
/// so a key shot follows the touch's rules through the touch's own code.
class KeyAim {
public:
    /// Slowest and fastest turn (degrees a second) and how fast a held key
    /// speeds it up (degrees a second, each second).
    static constexpr float kTurnStart = 30.0f;
    static constexpr float kTurnMax = 120.0f;
    static constexpr float kTurnAcceleration = 120.0f;
    /// The widest rotation either way (degrees): a hair inside |x| = 0.9.
    static float limit();

    /// What the screen should do after a key (the turn keys are handled here).
    enum class Action { None, Handled, Fire, Swap, Pause };
    /// A key went down or up. `lastRotation` is where a finger or the mouse
    /// last aimed: the key aim carries on from there.
    Action onKey(engine::KeyCode key, bool pressed, float lastRotation);

    /// One frame: turns while a key is held. True when the screen should draw
    /// the aiming line along `rotation()` now: the aim turned, or it has no
    /// line yet (`lineShown` false). Nothing while `canAim` is false.
    bool advance(float dt, bool canAim, bool lineShown);

    /// Starts key aiming from `lastRotation` (no change when already aiming).
    void start(float lastRotation);
    /// A touch or the hovering mouse takes over.
    void stop() { active_ = false; }
    bool isActive() const { return active_; }
    float rotation() const { return rotation_; }

    /// Where a touch would be released to fire at `rotation` from `launcher`
    /// on a screen of visible height H: in the middle of the band where
    /// touches count, whatever the angle.
    static engine::Vec2 releasePoint(float rotation, engine::Vec2 launcher, float visibleHeight);

private:
    float rotation_ = 0;
    bool active_ = false;
    bool leftHeld_ = false, rightHeld_ = false;
    float turnSeconds_ = 0;
};
