#include "game/ui/GamePauseLayer.h"

#include "engine/core/Director.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "game/state/GameManage.h"

#include <cmath>

using engine::ui::TouchEventType;

GamePauseLayer* GamePauseLayer::create() { return engine::createRef<GamePauseLayer>(); }

void GamePauseLayer::onEnter() {
    PopupLayer::onEnter();
    if (built_) return;
    built_ = true;
    buildFrame();
    restartAfterExit_ = false;
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    if (!showLayout(kLayoutFile, panelPosition(), visible.height / kLayoutHeight)) {
        // Without its buttons the popup could never be closed and would take
        // every touch: it goes away on the next frame and the game goes on.
        scheduleOnce([this](float) { closePopup(); }, 0, "nolayout");
        return;
    }

    // The focus ring's order: continue, then replay before the ways out.
    hookButton("btncontinue", &GamePauseLayer::onBtnContinue);
    hookButton("btnreplay", &GamePauseLayer::onBtnReplay);
    hookButton("btnhome", &GamePauseLayer::onBtnBack);
    hookButton("btnback", &GamePauseLayer::onBtnBack);
    hookButton("btnclose", &GamePauseLayer::onBtnClose);
    hookButton("btnexit", &GamePauseLayer::onBtnExit);
    // Back is continue on the pause panel, and the close button on the exit question.
    getFocusRing()->setBackAction([this] {
        engine::ui::Widget* resume = engine::ui::Helper::seekWidgetByName(getLayout(), "btncontinue");
        if (resume && resume->isVisibleInTree()) onBtnContinue(resume, TouchEventType::Ended);
        else onBtnClose(this, TouchEventType::Ended);
    });
}

engine::Vec2 GamePauseLayer::panelPosition() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    return director.getVisibleOrigin() + engine::Vec2(visible.width / 2, kHeightShare * visible.height);
}

void GamePauseLayer::layoutPopup() {
    PopupLayer::layoutPopup();
    engine::ui::Widget* layout = getLayout();
    if (!layout) return;
    layout->setPosition(panelPosition());
    // A new height scales the panel: straight to its settled size.
    const float settled = kSettleShare * engine::Director::getInstance().getVisibleSize().height / kLayoutHeight;
    if (std::fabs(layout->getScaleX() - settled) > 1e-4f && layout->getNumberOfRunningActions() == 0)
        layout->setScale(settled);
}

void GamePauseLayer::onExit() {
    if (engine::ui::Widget* layout = getLayout(); layout && layout->hasAnimations())
        layout->getAnimations()->releaseActions();
    PopupLayer::onExit();
}

void GamePauseLayer::hookButton(const char* name, void (GamePauseLayer::*handler)(engine::Ref*, TouchEventType)) {
    engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(getLayout(), name);
    if (!button) return;
    button->addTouchEventListener(
        [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
    // In the order hooked: continue holds the focus first.
    getFocusRing()->addButton(button);
}

void GamePauseLayer::onBtnContinue(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    closePopup();
}

void GamePauseLayer::onBtnBack(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    if (storyMode_)
        backStory();
    else
        backClassic();
}

void GamePauseLayer::onBtnReplay(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    if (storyMode_)
        replayStory();
    else
        replayClassic();
}

void GamePauseLayer::onBtnClose(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    GameManage::playSoundEffect(kClick);
    // Back from the exit confirmation to the pause panel.
    if (engine::ui::Widget* layout = getLayout()) layout->getAnimations()->play("showpause", false);
}

void GamePauseLayer::onBtnExit(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    if (storyMode_) {
        GameManage::playSoundEffect(kClick);
        leaveToLevelMap(restartAfterExit_);
    } else {
        exitClassic();
    }
}
