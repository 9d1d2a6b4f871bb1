/*
 * Shows a level's tutorial card and starts the level once the player dismisses it. The first
 * onEnter builds the card, fills in the two pictures from the guide row of GameManage::selectLevel
 * and starts a short timer. Until that timer sets ready_, touches and keys are ignored; afterwards
 * either one leads to dismiss, which tells the owner to go on, counts the showing and closes the
 * popup.
 */
#include "game/ui/GameGuideLayer.h"

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/tables/GuideTemplateManager.h"

GameGuideLayer* GameGuideLayer::create() { return engine::createRef<GameGuideLayer>(); }

// Level 3 gives "guide_3"; changing the format would lose the counts already stored.
std::string GameGuideLayer::countKey(int level) { return "guide_" + std::to_string(level); }

void GameGuideLayer::onEnter() {
    PopupLayer::onEnter();
    if (built_) return;
    built_ = true;
    buildFrame();
    if (getMask()) getMask()->setVisible(true);

    // The card keeps its own scale and comes without the popups' opening effect.
    card_ = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    // If the layout fails to load, the key handler and timer below are still set up, so the layer
    // can be dismissed without a card.
    if (card_) {
        addChild(card_, kLayoutZOrder);
        placeOnScreen();
        if (card_->hasAnimations()) card_->getAnimations()->play("Animation0", true);

        // The cast gives null for a null pointer or another kind of table; the card then keeps the
        // pictures of its layout.
        const auto* table = dynamic_cast<const GuideTemplateManager*>(gEnv->pGuideTable);
        // The sign test keeps a negative level from being converted to a huge unsigned one.
        const GuideTemplate* row =
            table && GameManage::selectLevel >= 0 ? table->getGuideByLevel(GameManage::selectLevel) : nullptr;
        if (row) {
            if (auto* image = engine::ui::Helper::seek<engine::ui::ImageView>(card_, "bubbleimg"))
                image->loadTexture(row->bubbleImage);
            if (auto* image = engine::ui::Helper::seek<engine::ui::ImageView>(card_, "guide_text"))
                image->loadTexture(row->guideText);
        }
    }

    // Any key or pad button dismisses the card once its gate has passed, as a touch does.
    getFocusRing()->setKeyHandler([this](engine::KeyCode, bool pressed) {
        // dismiss does not check the flags itself, so each caller has to; key releases are
        // ignored.
        if (pressed && ready_ && !dismissed_) dismiss();
        return true;
    });
    // Input is refused until the timer fires, so a tap left over from the previous screen does not
    // skip the card.
    ready_ = false;
    scheduleOnce([this](float) { ready_ = true; }, kReadyAfterSeconds, "guideready");
}

void GameGuideLayer::placeOnScreen() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 centre = director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    placeFrame(centre, 1.0f);
    // The card was added with addChild instead of showLayout, so it is moved here by hand. It is
    // null when its layout did not load.
    if (card_) card_->setPosition(centre);
}

void GameGuideLayer::onExit() {
    if (card_ && card_->hasAnimations()) card_->getAnimations()->releaseActions();
    PopupLayer::onExit();
}

void GameGuideLayer::onFrameTouchBegan() {
    if (!ready_ || dismissed_) return;
    dismiss();
}

void GameGuideLayer::dismiss() {
    // Set before preReadyGo, so input arriving during that call cannot start the level a second
    // time.
    dismissed_ = true;
    // The level starts and the showing is counted before the card goes.
    engine::RefPtr<GameGuideLayer> self(this);
    if (owner_) owner_->preReadyGo();
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const std::string key = countKey(GameManage::selectLevel);
    // A level without a stored count reads as 0, so its first showing stores 1.
    store.setIntegerForKey(key, store.getIntegerForKey(key, 0) + 1);
    closePopup();
}
