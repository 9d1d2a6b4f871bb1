/*
 * Gives popups a common frame: a mask, a listener that takes the touches, a modal focus ring and a
 * layout that grows into place. buildFrame comes first and leaves the mask hidden; showLayout
 * reveals it and adds the layout. A new window size arrives through the virtual layoutPopup, which
 * here places the mask but not the layout, so a subclass moves its own panel.
 */
#include "game/ui/PopupLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>

bool PopupLayer::init() { return Layer::init(); }

void PopupLayer::layoutPopup() {
    // Cancels the parent's offset, so child positions can be given in visible-area coordinates.
    if (engine::Node* parent = getParent()) setPosition(parent->convertToNodeSpace(engine::Vec2(0, 0)));
    if (!mask_) return;
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    mask_->setPosition(director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    // The longer side decides: 720 x 1280 gives 1280 / 128 = 10.
    mask_->setScale(std::max(visible.width, visible.height) / 128.0f);  // a square over the whole window
}

void PopupLayer::onVisibleSizeChanged(const engine::Size&) { layoutPopup(); }

void PopupLayer::buildFrame() {
    // A second call must not add another listener or focus ring.
    if (mask_) return;
    mask_ = engine::Sprite::create(kMaskFile);
    mask_->setName("layermask");
    mask_->setVisible(false);
    addChild(mask_, kMaskZOrder);
    // Qualified to skip a subclass's override, since no layout exists yet.
    PopupLayer::layoutPopup();

    // Every touch that begins is claimed and swallowed: nothing below the
    // popup hears a touch while it is up.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        onFrameTouchBegan();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    focusRing_ = engine::ui::FocusRing::create();
    focusRing_->setName("popupfocus");
    focusRing_->setModal(true);
    addChild(focusRing_, kLayoutZOrder + 1);
}

engine::ui::Widget* PopupLayer::showLayout(const std::string& file, const engine::Vec2& position, float targetScale) {
    if (mask_) mask_->setVisible(true);
    layout_ = engine::ui::LayoutReader::createFromFile(file);
    // The mask stays up and touches stay claimed, so the caller has to close the popup on null.
    if (!layout_) return nullptr;
    layout_->setScale(kStartShare * targetScale);
    layout_->setPosition(position);
    addChild(layout_, kLayoutZOrder);
    // Overshoots to targetScale, then rests at kSettleShare of it.
    layout_->runAction(
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(kGrowSeconds, targetScale)),
                                 engine::ScaleTo::create(kSettleSeconds, kSettleShare * targetScale)));
    return layout_;
}

void PopupLayer::placeFrame(const engine::Vec2& position, float targetScale) {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    if (mask_) {
        mask_->setPosition(director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
        mask_->setScale(std::max(visible.width, visible.height) / 128.0f);  // a square over the whole window
    }
    if (layout_) {
        // A running ScaleTo would overwrite the scale set below.
        layout_->stopAllActions();
        layout_->setPosition(position);
        layout_->setScale(kSettleShare * targetScale);
    }
}

void PopupLayer::closePopup() {
    if (mask_) mask_->setVisible(false);
    removeFromParent();
}
