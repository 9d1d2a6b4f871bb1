/*
 * Builds and runs the popup shown over a finished classic game. The first time it enters a scene,
 * build() creates the mask, the touch listener, the panel, the score count and the key focus. From
 * then on update() advances the count once a frame and, when it has ended, arranges a delayed
 * advert and stops updating. The button handlers react to the end of a touch and go quiet once
 * goHome() has set leaving_. Play again takes another path: it restarts the owner and removes the
 * popup.
 */
#include "game/classic/GameOverLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "game/state/GameManage.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicExits.h"
#include "game/platform/GlobalPlatform.h"

#include <algorithm>
#include <functional>
#include <string>

using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kMaskZOrder = 30;
constexpr int kLayoutZOrder = 40;
constexpr int kFramesOfCount = 50;

}  // namespace

GameOverLayer* GameOverLayer::create() { return engine::createRef<GameOverLayer>(); }

bool GameOverLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    return true;
}

void GameOverLayer::onEnter() {
    Layer::onEnter();
    // A layer can enter a scene more than once; without this flag a second entry would add another
    // mask, listener and panel and start the count again.
    if (built_) return;
    built_ = true;
    build();
}

// Runs at the end of build() and again on each size change. A size change may come before build(),
// or the panel file may have failed to load, so both children are checked for null.
void GameOverLayer::layoutPopup() {
    // The classic screen below may stand off the window's origin (a wide
    // window centres it): the popup is placed in visible coordinates.
    if (engine::Node* parent = getParent()) setPosition(parent->convertToNodeSpace(engine::Vec2(0, 0)));
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 centre = director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    if (mask_) {
        // The longer side sets the scale for both directions: a 1280 by 720 window gives 1280 /
        // 128 = 10.
        mask_->setScale(std::max(visible.width, visible.height) / 128.0f);  // a square over the whole window
        mask_->setPosition(centre);
    }
    if (layout_) layout_->setPosition(centre);
}

void GameOverLayer::onVisibleSizeChanged(const engine::Size&) { layoutPopup(); }

void GameOverLayer::build() {
    mask_ = engine::Sprite::create("layermask.png");
    mask_->setName("layermask");
    mask_->setVisible(false);
    addChild(mask_, kMaskZOrder);

    // Every touch that begins is claimed and swallowed: the game below hears none.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    scheduleUpdate();

    mask_->setVisible(true);
    layout_ = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    if (layout_) {
        // Centred on its own box, so that it grows from the middle of the screen.
        layout_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        layout_->setScale(0.8f * layoutScale_);
        addChild(layout_, kLayoutZOrder);
        // With layoutScale_ at 1 the panel starts at 0.8, grows to 1.0 in 0.2 seconds and settles
        // at 0.98 in another 0.15, which gives a slight bounce.
        layout_->runAction(
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2, layoutScale_)),
                                     engine::ScaleTo::create(0.15, 0.98f * layoutScale_)));
    }
    layoutPopup();

    const int finalScore = GameManage::nowPlayerData.curScore;
    count_.start(Helper::seek<engine::ui::TextAtlas>(layout_, "curscore"), finalScore,
                 ScoreCountUp::stepFor(finalScore, kFramesOfCount));
    if (auto* best = Helper::seek<engine::ui::TextAtlas>(layout_, "bestscore"))
        best->setString(std::to_string(GameManage::nowPlayerData.maxScore));

    // Keys: play again holds the focus first; the back keys are the close button.
    auto* focus = engine::ui::FocusRing::create();
    focus->setName("resultfocus");
    focus->setModal(true);
    addChild(focus, kLayoutZOrder + 1);
    const std::pair<const char*, void (GameOverLayer::*)(engine::Ref*, TouchEventType)> buttons[] = {
        {"btnrestart", &GameOverLayer::onBtnReplay},
        {"btnleaderboard", &GameOverLayer::onBtnLeaderboard},
        {"btnhome", &GameOverLayer::onBtnHome},
        {"btnclose", &GameOverLayer::onBtnClose},
    };
    for (const auto& [name, handler] : buttons) {
        Widget* button = Helper::seekWidgetByName(layout_, name);
        if (!button) continue;
        button->setTouchEnabled(true);
        // The handler is copied into the lambda because the table is local to build() and is gone
        // by the time a button is pressed. The init capture is there because C++17 lambdas cannot
        // capture a structured binding by its plain name.
        button->addTouchEventListener(
            [this, handler = handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        focus->addButton(button);
    }
    // The handlers ignore every touch type but Ended, so the back keys pass that type to count as
    // a finished press.
    focus->setBackAction([this] { onBtnClose(this, TouchEventType::Ended); });

    GameManage::playSoundEffect("jiesuan_score.mp3");
}

void GameOverLayer::update(float) {
    // tick() is evaluated first, so the count moves on in each update, and a true result means
    // there is more to do. The first false result falls through once; countFinished_ then blocks a
    // second advert. The frame time is unused, so the length of the count follows the frame rate.
    if (count_.tick() || countFinished_) return;
    countFinished_ = true;
    // The delay runs on the score label when the panel has one, otherwise on the popup itself. The
    // cast gives both branches of the conditional a common type.
    engine::Node* timer = count_.label() ? static_cast<engine::Node*>(count_.label()) : this;
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(0.36),
                                              engine::CallFunc::create([] { GameManage::playFullAd(); })));
    unscheduleUpdate();
}

// The owner restarts while the popup is still in place, and removal comes last because it may
// release this object. With no owner set, the popup is just removed.
void GameOverLayer::onBtnReplay(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    if (owner_) owner_->restart();
    GameManage::playSoundEffect("button.mp3");
    // Nothing may touch this popup after it is removed.
    if (mask_) mask_->setVisible(false);
    removeFromParent();
}

void GameOverLayer::onBtnLeaderboard(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    GameManage::playSoundEffect("button.mp3");
    GlobalPlatform::showLeaderboards();
}

void GameOverLayer::onBtnClose(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    GameManage::playSoundEffect("button.mp3");
    // This is what sets closing apart from the home button: the matrix data is reset and then
    // saved before leaving, while onBtnHome() goes straight to goHome().
    GameManage::resetMatrixData();
    GameManage::saveData();
    goHome();
}

void GameOverLayer::onBtnHome(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    GameManage::playSoundEffect("button.mp3");
    goHome();
}

void GameOverLayer::goHome() {
    // Set before the scene is replaced and not cleared again, so a further press during the change
    // returns early instead of starting a second one.
    leaving_ = true;
    engine::Director::getInstance().replaceScene(ClassicExits::makeTitleScene());
}
