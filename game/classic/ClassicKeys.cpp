// The classic screen by keys, a game controller and the hovering mouse: the
// key aim turns with a gentle acceleration while held and shoots through the
// same release as a touch, so the angle limits, the flight and the "can
// shoot" conditions are the touch's own.
#include "engine/core/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Widget.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/input/AimTouch.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Below the popups, above everything else of the screen.
constexpr int kFocusZOrder = BubbleClassicLayer::kPopupZOrder - 1;

}  // namespace

void BubbleClassicLayer::initKeys() {
    focusRing_ = engine::ui::FocusRing::create();
    focusRing_->setName("classicfocus");
    focusRing_->setKeyHandler([this](KeyCode key, bool pressed) { return onGameKey(key, pressed); });
    addChild(focusRing_, kFocusZOrder);

    addAimHoverListener(this, [this](Vec2 location) { onHover(location); });

    schedule([this](float dt) { turnKeyAim(dt); }, 0, "keyaim");
}

bool BubbleClassicLayer::onGameKey(KeyCode key, bool pressed) {
    switch (keyAim_.onKey(key, pressed, lastAimRotation_)) {
        case KeyAim::Action::None: return false;
        case KeyAim::Action::Handled: return true;
        case KeyAim::Action::Fire: releaseAt(keyAimPoint()); return true;
        case KeyAim::Action::Swap: onBtnSwap(this, engine::ui::TouchEventType::Ended); return true;
        case KeyAim::Action::Pause: onBackKey(); return true;
    }
    return false;
}

Vec2 BubbleClassicLayer::keyAimPoint() const {
    return KeyAim::releasePoint(keyAim_.rotation(), readyBubblePos_, config_.visibleHeight);
}

void BubbleClassicLayer::turnKeyAim(float dt) {
    // No line while a shot flies, the next bubble comes or a popup is up; it returns after.
    const bool canAim = canShoot_ && !gameOverFlag_ && !flight_ && !hasPopup();
    if (keyAim_.advance(dt, canAim, getChildByTag(kAimLineTag) != nullptr)) aimTowards(keyAimPoint());
}

void BubbleClassicLayer::onHover(Vec2 location) {
    if (hasPopup()) return;
    keyAim_.stop();
    aimTowards(convertToNodeSpace(location));
}
