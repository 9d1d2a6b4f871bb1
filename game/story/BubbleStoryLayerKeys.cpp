// The story screen by keys, a game controller and the hovering mouse: the
// key aim (game/input) turns while held and fires through the touch's own
// release, so a key shot and a touch shot at one angle land alike. The item
// buttons and pause are reached by keys too: 1, 2 and 3 press the items;
// Q or pad Y moves a focus over the items and pause, and fire presses the
// focused one.
#include "engine/core/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "game/board/AimLine.h"
#include "game/bubble/Bubble.h"
#include "game/input/AimTouch.h"
#include "game/story/BubbleStoryLayer.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Below the popups, above everything else of the screen.
constexpr int kFocusZOrder = BubbleStoryLayer::kPopupZOrder - 1;
// The buttons the focus can reach, in its order.
constexpr const char* kFocusButtons[] = {"btnmiaozhun", "btnbomb", "btncaihong", "btnpause"};

}  // namespace

void BubbleStoryLayer::initKeys() {
    focusRing_ = engine::ui::FocusRing::create();
    focusRing_->setName("storyfocus");
    focusRing_->setKeyHandler([this](KeyCode key, bool pressed) { return onGameKey(key, pressed); });
    addChild(focusRing_, kFocusZOrder);

    addAimHoverListener(this, [this](Vec2 location) { onHover(location); });

    schedule([this](float dt) { turnKeyAim(dt); }, 0, "keyaim");
}

// Every popup over the screen (pause, tutorial card, results) holds a modal focus ring.
bool BubbleStoryLayer::hasPopup() {
    for (engine::Node* child : getChildren())
        if (auto* ring = dynamic_cast<engine::ui::FocusRing*>(child->getChildByName("popupfocus")))
            if (ring->isModal()) return true;
    return false;
}

engine::ui::Widget* BubbleStoryLayer::focusButton(const char* name) const {
    return layout_ ? engine::ui::Helper::seekWidgetByName(layout_, name) : nullptr;
}

void BubbleStoryLayer::chooseButtons(bool choosing) {
    if (!focusRing_ || choosing == choosingButton_) return;
    choosingButton_ = choosing;
    // The frame shows on a button only while one is being chosen; aiming has none.
    focusRing_->clearButtons();
    if (choosing)
        for (const char* name : kFocusButtons) focusRing_->addButton(focusButton(name));
}

bool BubbleStoryLayer::onGameKey(KeyCode key, bool pressed) {
    if (key == KeyCode::Q || key == KeyCode::PadY) {
        if (!pressed) return true;
        if (!choosingButton_) chooseButtons(true);
        else focusRing_->move(engine::ui::FocusKey::Right);
        return true;
    }
    if (key >= KeyCode::Num1 && key <= KeyCode::Num3) {
        if (pressed) {
            constexpr const char* items[] = {"btnmiaozhun", "btnbomb", "btncaihong"};
            if (engine::ui::Widget* item = focusButton(items[static_cast<int>(key) - static_cast<int>(KeyCode::Num1)]))
                item->pressWithoutTouch();
        }
        return true;
    }
    const GameKey what = gameKeyFor(key);
    if (choosingButton_ && what == GameKey::Fire) {
        if (pressed) {
            engine::ui::Widget* chosen = focusRing_->getFocused();
            chooseButtons(false);
            // Still held by the layout after the ring let it go.
            if (chosen) chosen->pressWithoutTouch();
        }
        return true;
    }
    if (what != GameKey::None) chooseButtons(false);
    switch (keyAim_.onKey(key, pressed, lastAimRotation_)) {
        case KeyAim::Action::None: return false;
        case KeyAim::Action::Handled: return true;
        case KeyAim::Action::Fire: aimAndFire(keyAimPoint()); return true;
        case KeyAim::Action::Swap: onBtnSwap(this, engine::ui::TouchEventType::Ended); return true;
        case KeyAim::Action::Pause: openPause(); return true;
    }
    return false;
}

Vec2 BubbleStoryLayer::keyAimPoint() const {
    return KeyAim::releasePoint(keyAim_.rotation(), readyBubblePos_, config_.visibleHeight);
}

void BubbleStoryLayer::turnKeyAim(float dt) {
    // No line while a shot flies, the next bubble comes or a popup is up; it returns after.
    const bool canAim = shootingAllowed() && !flight_ && !hasPopup();
    if (keyAim_.advance(dt, canAim, getChildByTag(kAimLineTag) != nullptr)) aimAt(keyAimPoint());
}

void BubbleStoryLayer::onHover(Vec2 location) {
    if (hasPopup()) return;
    keyAim_.stop();
    aimAt(location);
}
