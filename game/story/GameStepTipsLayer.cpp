/*
 * Shows the popup of a lost story level and carries out the way the player chooses to leave it.
 * The first onEnter() runs build(), which puts together mask, layout, goal counters and buttons
 * through ResultPopupFrame. Replay and close both end in leave(), which replaces the whole scene,
 * while buying shots hands control back to the owner and removes just the popup. The button
 * handlers share leaving_, so once one way out is taken, later button events do nothing. The owner
 * has to be set before the popup enters, because build() reads the goal counts from it once.
 */
#include "game/story/GameStepTipsLayer.h"

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/TextAtlas.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/ResultPopupFrame.h"
#include "game/story/StoryExits.h"

#include <algorithm>
#include <string>

using engine::ui::Helper;
using engine::ui::TouchEventType;

GameStepTipsLayer* GameStepTipsLayer::create() { return engine::createRef<GameStepTipsLayer>(); }

bool GameStepTipsLayer::init() { return Layer::init(); }

// A node can enter a scene more than once; built_ keeps a second entry from adding another mask,
// layout and set of buttons.
void GameStepTipsLayer::onEnter() {
    Layer::onEnter();
    if (built_) return;
    built_ = true;
    build();
}

void GameStepTipsLayer::placeOnScreen() { ResultPopupFrame::place(mask_, layout_, layoutScale_); }

void GameStepTipsLayer::onExit() {
    if (layout_ && layout_->hasAnimations()) layout_->getAnimations()->releaseActions();
    Layer::onExit();
}

void GameStepTipsLayer::build() {
    mask_ = ResultPopupFrame::addMaskAndSwallowTouches(*this);
    layout_ = ResultPopupFrame::showLayout(*this, kLayoutFile, layoutScale_);
    // leave() is put off through the scheduler because build() runs inside onEnter(), and removing
    // the popup or replacing the scene there would change the tree while it is still being
    // entered.
    if (!layout_) {
        // Without its buttons the lost level could never be left: back to the map.
        scheduleOnce([this](float) { leave(false); }, 0, "nolayout");
        return;
    }

    if (owner_) {
        // Freed goals are the total less those still pending: 8 in all with 3 pending shows 5. The
        // lower bound of 0 keeps a pending count above the total from showing as a negative
        // number.
        const int all = owner_->getAllJieJiuCount();
        if (auto* freed = Helper::seek<engine::ui::TextAtlas>(layout_, "curjiejiucount"))
            freed->setString(std::to_string(std::max(0, all - owner_->getPendingJieJiuCount())));
        if (auto* goals = Helper::seek<engine::ui::TextAtlas>(layout_, "alljiejiucount"))
            goals->setString(std::to_string(all));
    }
    using Handler = void (GameStepTipsLayer::*)(engine::Ref*, TouchEventType);
    // The keys: the offer of more shots holds the focus, then replay and
    // close; back is close.
    engine::ui::FocusRing* ring =
        ResultPopupFrame::addFocusRing(*this, [this] { onBtnClose(this, TouchEventType::Ended); });
    const std::pair<const char*, Handler> buttons[] = {
        {"btnaddstep", &GameStepTipsLayer::onBtnAddStep},
        {"btnrestart", &GameStepTipsLayer::onBtnReplay},
        {"btnclose", &GameStepTipsLayer::onBtnClose},
    };
    // Each lambda takes its own copy of the member pointer, since the table is gone when build()
    // returns and the buttons call later. A name the layout lacks is passed over, as the result of
    // hookButton() is not used.
    for (const auto& [name, handler] : buttons)
        ResultPopupFrame::hookButton(
            layout_, name,
            [this, handler = handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); },
            ring);
    if (layout_->hasAnimations()) layout_->getAnimations()->play("Animation0", false);
}

void GameStepTipsLayer::leave(bool restart) {
    leaving_ = true;
    LevelMapEntry entry = StoryExits::makeLevelMap();
    // Without a map object the scene is still replaced, just with no restart request set on it.
    if (entry.map) {
        entry.map->setPendingNextLevel(false);
        if (restart) entry.map->pendingRestart();
    }
    // The parent may hold the last reference, so this one keeps the popup alive until the method
    // has finished.
    engine::RefPtr<GameStepTipsLayer> self(this);
    removeFromParent();
    engine::Director::getInstance().replaceScene(entry.scene);
}

void GameStepTipsLayer::onBtnReplay(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    leave(true);
}

void GameStepTipsLayer::onBtnClose(engine::Ref*, TouchEventType type) {
    // The sender is not looked at, so the focus ring's back action can call this directly with
    // Ended and get the same result as a touch.
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    leave(false);
}

void GameStepTipsLayer::onBtnAddStep(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    PlayerMiscData* misc = gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
    // Leaving here does not set leaving_, so the popup stays usable when the coins fall short.
    // Exactly 10 coins are enough and leave 0; 9 are refused.
    if (!misc || misc->GetCoin() < kStepPrice || !owner_) return;
    misc->AddCoin(-kStepPrice);
    leaving_ = true;
    // Held across both calls below, since either could drop the last other reference to the popup.
    engine::RefPtr<GameStepTipsLayer> self(this);
    owner_->useCoinAddStep();
    removeFromParent();
}
