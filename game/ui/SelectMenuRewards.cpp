// The level map's rewards on return from a level (a heart at once, coins
// that fly to the bar), the marker's walk to the next level, and the daily
// check that opens the daily bonus.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/ui/RewardEffects.h"
#include "game/ui/SelectMenu.h"
#include "game/ui/ShowLayer.h"

#include <algorithm>
#include <string>

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Pays out rewards on the map and then leads the player on to the next level. A coin reward
// becomes a RewardEffects object that is listed when its flight starts and credited when it is
// removed. Removing the last one starts the marker's walk if pendingNextLevel_ is set, and the
// walk ends by opening the next level's popup. The delayed daily check stands back while that walk
// is pending.
constexpr const char* kRewardCoinPicture = "jinbi_1.png";
constexpr float kRewardCoinScale = 0.8f;
constexpr const char* kWalkBurst = "jiesuan_xingxing.plist";
constexpr const char* kEntityCleanupKey = "juqingremoveentity";

PlayerMiscData* miscData() {
    return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr;
}

engine::Vec2 worldAnchor(const engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2(0, 0)); }

}  // namespace

// Adds one heart whatever the arguments are; both are ignored.
void SelectMenu::rewardEnergy(int, bool) {
    if (PlayerMiscData* misc = miscData()) misc->AddEnergy(1);
}

// Waits kRewardDelay, then sends one coin sprite to the bar whatever the count: a count of 20 is
// still a single sprite. The coins are added to the player's data later, in removeRewardEffect.
void SelectMenu::rewardCoin(int count, bool fromLevelButton) {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kRewardDelay), engine::CallFunc::create([this, count, fromLevelButton] {
            const engine::Director& director = engine::Director::getInstance();
            const engine::Size visible = director.getVisibleSize();
            engine::Sprite* coin = engine::Sprite::create(kRewardCoinPicture);
            coin->setName("rewardcoin");
            coin->setPosition(director.getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
            coin->setScale(kRewardCoinScale);
            addChild(coin, kRewardZOrder);
            // The centre of the screen is the default start. The selected level's button replaces
            // it when asked for and present.
            if (fromLevelButton)
                if (engine::ui::Button* button = getLevelButton(GameManage::selectLevel))
                    coin->setPosition(worldAnchor(button));
            // From addRewardEffect on the list holds this object, and removeRewardEffect deletes
            // it.
            auto* effect = new RewardEffects();
            effect->sprite = coin;
            effect->amount = count;
            effect->owner = this;
            effect->delay = 0.0f;
            Widget* label = topBar_ ? Helper::seekWidgetByName(topBar_, "curncoin") : nullptr;
            // Aims at the coin label itself, or at the icon position stored by placeBars when the
            // label is missing.
            effect->target = label ? worldAnchor(label) : coinTargetPos_;
            effect->kind = RewardEffects::kCoinKind;
            effect->Anim();
            addRewardEffect(effect);
        })));
}

// Null and already listed effects are ignored, so one effect is neither counted nor credited
// twice.
void SelectMenu::addRewardEffect(RewardEffects* effect) {
    if (!effect || std::find(rewardEffects_.begin(), rewardEffects_.end(), effect) != rewardEffects_.end()) return;
    rewardEffects_.push_back(effect);
    ++pendingRewardCount_;
}

// The pointer is looked up before it is used, so a repeated call for a removed effect does
// nothing. The amount is read before the delete. With two effects listed, the first removal leaves
// a count of 1 and no walk; the second brings it to 0 and may start the walk.
void SelectMenu::removeRewardEffect(RewardEffects* effect) {
    const auto found = std::find(rewardEffects_.begin(), rewardEffects_.end(), effect);
    if (found == rewardEffects_.end()) return;
    if (effect->kind == RewardEffects::kCoinKind)
        if (PlayerMiscData* misc = miscData()) misc->AddCoin(effect->amount);
    rewardEffects_.erase(found);
    delete effect;
    --pendingRewardCount_;
    if (pendingRewardCount_ == 0 && rewardEffects_.empty() && pendingNextLevel_) moveToNextLevelButton();
}

// Walks the marker from the selected level to the one after it, for example from 7 to 8.
// levelTouchLocked_ is set for the whole sequence, so each way out has to clear it again.
void SelectMenu::moveToNextLevelButton() {
    levelTouchLocked_ = true;
    const int from = GameManage::selectLevel, to = from + 1;
    engine::ui::Button* start = getLevelButton(from);
    engine::ui::Button* next = getLevelButton(to);
    Widget* marker = levelPanel_ ? Helper::seekWidgetByName(levelPanel_, "Image_icon") : nullptr;
    // After the last level (or on a map without its marker) there is nowhere
    // to walk: the map must not stay locked.
    if (!start || !next || !marker) {
        levelTouchLocked_ = false;
        return;
    }
    // The next level opens only when it was not cleared before (a replayed
    // older level keeps its stars).
    if (to >= playLevel()) {
        // If playLevel() is 8, replaying level 3 gives to = 4 and leaves that button as it is;
        // finishing level 7 gives 8 and marks it current.
        configButtonImg(next, LevelCurrent);
        if (Widget* star = Helper::seekWidgetByName(next, "star" + std::to_string(to))) star->setVisible(false);
    }
    if (Widget* fresh = Helper::seekWidgetByName(levelPanel_, "level" + std::to_string(to) + "_0"))
        fresh->setVisible(false);

    const engine::Vec2 offset(kMarkerDx, kMarkerDy);
    const engine::Vec2 burstAt = next->getPosition();
    // Ends whatever action the marker still runs, which would otherwise compete with the walk for
    // its position.
    marker->stopAllActions();
    marker->setPosition(start->getPosition() + offset);
    marker->runAction(engine::Sequence::create(
        engine::MoveTo::create(kWalkSeconds, next->getPosition() + offset), engine::CallFunc::create([this, burstAt] {
            // This runs after the walk, when the panel may be gone. The burst position was copied
            // beforehand, so the button is not needed here.
            if (!levelPanel_) return;
            if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kWalkBurst)) {
                burst->setAutoRemoveOnFinish(true);
                burst->setPosition(burstAt);
                levelPanel_->addChild(burst, 10);
            }
        }),
        engine::DelayTime::create(kWalkPause), engine::CallFunc::create([this, to] {
            // The popup opens before the lock is lifted, which leaves no gap for a tap on another
            // level.
            openLevelPopup(to);
            levelTouchLocked_ = false;
        })));
}

void SelectMenu::checkSignIn() {
    // Back from a won level the walk and the next level's popup come first;
    // the bonus stays due and opens on the next visit to the map.
    if (GameManage::checkSignInTime() && !pendingNextLevel_) {
        // The step is reset before the popup is created, so the popup starts from the corrected
        // step.
        if (GameManage::needResetSignInStep()) GameManage::resetSignInStep();
        if (ShowLayer* popup = ShowLayer::create()) {
            addChild(popup, kPopupZOrder);
            popup->showSignIn();
        }
    }
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    PlayerMiscData* misc = miscData();
    // A cleanup meant to run once. The key is written after the entities are removed, and without
    // player data it stays 0, so the next check tries again.
    if (misc && store.getIntegerForKey(kEntityCleanupKey, 0) == 0) {
        for (int entity = 1; entity <= 3; ++entity) misc->RemoveEntity(entity);
        store.setIntegerForKey(kEntityCleanupKey, 1);
    }
}
