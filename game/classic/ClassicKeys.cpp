// The classic screen by keys, a game controller and the hovering mouse: the
// key aim turns with a gentle acceleration while held and shoots through the
// same release as a touch, so the angle limits, the flight and the "can
// shoot" conditions are the touch's own.
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Widget.h"
#include "game/board/AimLine.h"
#include "game/classic/BubbleClassicLayer.h"

#include <algorithm>
#include <cmath>

using engine::KeyCode;
using engine::Vec2;

namespace {

// Below the popups, above everything else of the screen.
constexpr int kFocusZOrder = BubbleClassicLayer::kPopupZOrder - 1;

// The widest touch direction that still fires has |x| = 0.9; the key aim
// keeps a hair inside it so rounding can never tip it out.
constexpr float kLimitMargin = 0.05f;

enum class GameKey { None, TurnLeft, TurnRight, Fire, Swap, Pause };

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

}  // namespace

float BubbleClassicLayer::keyAimLimit() {
    return static_cast<float>(std::asin(0.9) * 180.0 / M_PI) - kLimitMargin;
}

void BubbleClassicLayer::initKeys() {
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    focusRing_ = engine::ui::FocusRing::create();
    focusRing_->setName("classicfocus");
    focusRing_->setKeyHandler([this](KeyCode key, bool pressed) { return onGameKey(key, pressed); });
    addChild(focusRing_, kFocusZOrder);

    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseMoved = [this](Vec2 location, engine::Event*) { onHover(location); };
    events.addEventListenerWithSceneGraphPriority(mouse, this);

    schedule([this](float dt) { turnKeyAim(dt); }, 0, "keyaim");
}

bool BubbleClassicLayer::onGameKey(KeyCode key, bool pressed) {
    const GameKey what = gameKeyFor(key);
    switch (what) {
        case GameKey::None: return false;
        case GameKey::TurnLeft:
        case GameKey::TurnRight:
            (what == GameKey::TurnLeft ? leftHeld_ : rightHeld_) = pressed;
            turnSeconds_ = 0;
            if (pressed) startKeyAim();
            return true;
        case GameKey::Fire:
            if (!pressed) return true;
            startKeyAim();
            releaseAt(keyAimPoint());
            return true;
        case GameKey::Swap:
            if (pressed) onBtnSwap(this, engine::ui::TouchEventType::Ended);
            return true;
        case GameKey::Pause:
            if (pressed) onBackKey();
            return true;
    }
    return false;
}

void BubbleClassicLayer::startKeyAim() {
    if (keyAiming_) return;
    keyAiming_ = true;
    // Keys carry on from where the finger or the mouse last aimed.
    keyAim_ = std::clamp(lastAimRotation_, -keyAimLimit(), keyAimLimit());
}

Vec2 BubbleClassicLayer::keyAimPoint() const {
    // Any point along the aim fires the same way; this one is in the middle
    // of the band where touches count, whatever the angle.
    const Vec2 direction = directionForRotation(keyAim_);
    const float bandMiddle = 0.5f * (0.15f + 0.88f) * config_.visibleHeight;
    const float distance = std::max(1.0f, (bandMiddle - readyBubblePos_.y) / std::max(direction.y, 0.1f));
    return readyBubblePos_ + direction * distance;
}

void BubbleClassicLayer::turnKeyAim(float dt) {
    const int turn = (rightHeld_ ? 1 : 0) - (leftHeld_ ? 1 : 0);
    if (!keyAiming_) return;
    // No line while a shot flies, the next bubble comes or a popup is up; it returns after.
    if (!canShoot_ || gameOverFlag_ || flight_ || hasPopup()) return;
    if (turn != 0) {
        const float speed = std::min(kKeyTurnMax, kKeyTurnStart + kKeyTurnAcceleration * turnSeconds_);
        turnSeconds_ += dt;
        keyAim_ = std::clamp(keyAim_ + turn * speed * dt, -keyAimLimit(), keyAimLimit());
    } else if (getChildByTag(kAimLineTag)) {
        return;
    }
    aimTowards(keyAimPoint());
}

void BubbleClassicLayer::onHover(Vec2 location) {
    if (hasPopup()) return;
    keyAiming_ = false;
    aimTowards(convertToNodeSpace(location));
}
