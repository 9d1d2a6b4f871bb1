/*
 * Supplies the shared parts of a popup as functions that keep no state; the popup stores the
 * returned pointers and passes them back in. A popup adds the mask, then the layout, then the
 * focus ring, and hooks its buttons last, since that step needs both the layout and the ring.
 * place() redoes position and scale after a change of window size. The parts become children of
 * the popup.
 */
#include "game/story/ResultPopupFrame.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace ResultPopupFrame {

// The origin is added because the visible area need not begin at 0, 0: with origin 0, 100 and size
// 720 x 1280 the centre is 360, 740.
engine::Vec2 visibleCentre() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    return director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
}

engine::Sprite* addMaskAndSwallowTouches(engine::Layer& popup) {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* mask = engine::Sprite::create("layermask.png");
    // A missing picture costs only the dimming; the touch listener below is added in either case.
    if (mask) {
        mask->setName("layermask");
        // The longer side sets the scale, so the square covers both directions: 720 x 1280 gives
        // 1280 / 128 = 10.
        mask->setScale(std::max(visible.width, visible.height) / 128.0f);  // a square over the whole window
        mask->setPosition(visibleCentre());
        popup.addChild(mask, kMaskZOrder);
    }
    // Every touch that begins is claimed and swallowed: the game below hears none.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, &popup);
    return mask;
}

engine::ui::Widget* showLayout(engine::Layer& popup, const std::string& file, float scale) {
    engine::ui::Widget* layout = engine::ui::LayoutReader::createFromFile(file);
    if (!layout) return nullptr;
    // The layout opens in two steps: for scale 1 it starts at 0.8, grows to 1.0 in 0.2 seconds and
    // settles at 0.98 in another 0.15.
    layout->setScale(0.8f * scale);
    layout->setPosition(visibleCentre());
    popup.addChild(layout, kLayoutZOrder);
    layout->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2, scale)),
                                               engine::ScaleTo::create(0.15, 0.98f * scale)));
    return layout;
}

void place(engine::Sprite* mask, engine::ui::Widget* layout, float scale) {
    if (mask) {
        mask->setPosition(visibleCentre());
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        mask->setScale(std::max(visible.width, visible.height) / 128.0f);
    }
    if (layout) {
        // A running opening effect would go on writing the scale and undo the value set below, so
        // it is stopped first. The layout then jumps to the size at which the effect would have
        // ended.
        layout->stopAllActions();
        layout->setPosition(visibleCentre());
        layout->setScale(0.98f * scale);
    }
}

engine::ui::FocusRing* addFocusRing(engine::Layer& popup, std::function<void()> back) {
    engine::ui::FocusRing* ring = engine::ui::FocusRing::create();
    ring->setName("popupfocus");
    ring->setModal(true);
    ring->setBackAction(std::move(back));
    // One above the layout's z-order, so the ring is drawn over the buttons it marks.
    popup.addChild(ring, kLayoutZOrder + 1);
    return ring;
}

bool hookButton(engine::ui::Widget* layout, const std::string& name,
                std::function<void(engine::Ref*, engine::ui::TouchEventType)> handler, engine::ui::FocusRing* ring) {
    engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(layout, name);
    // A missing button drops the handler and leaves the ring as it was, so the caller decides
    // whether that matters.
    if (!button) return false;
    button->addTouchEventListener(std::move(handler));
    // Without a ring the button still answers touches; it just cannot be reached through the focus
    // keys.
    if (ring) ring->addButton(button);
    return true;
}

void playClick() { engine::AudioEngine::getInstance().playEffect(kClick); }

}  // namespace ResultPopupFrame
