/*
 * Runs the popup of a won level from its first entry into the scene until it is replaced by a
 * level map. build() loads the layout, starts the score count and the first star, and stores the
 * star result. From there two chains run side by side: update() ticks the count until
 * finishCountUp() reveals the reward and buttons, while frame events of each star animation start
 * the next star. The close, next and replay buttons end in leaveToMap(), which hands the rewards
 * to the new map; leaving_ keeps them from doing so twice.
 */
#include "game/story/StoryModeGameSuccessLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/TextAtlas.h"
#include "game/bubble/StoryScreen.h"
#include "game/platform/GlobalPlatform.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/LevelData.h"
#include "game/story/ResultPopupFrame.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryExits.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::ui::Helper;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr int kFramesOfCount = 90;
constexpr int kRateEvery = 3;
constexpr int kRateFromLevel = 8;
// A star index, not a count: 2 stands for three stars, as in levelStarFor().
constexpr int kThreeStars = 2;
constexpr int kAnimationZOrder = 350;
constexpr int kSparkleZOrder = 2000;
constexpr const char* kRateKey = "rate";

// Null without a player data manager, so callers test the result before paying coins. gEnv itself
// must already be set.
PlayerMiscData* misc() { return gEnv->pPlayerDataManager ? &gEnv->pPlayerDataManager->GetPlayerMiscData() : nullptr; }

// Level 12 gives "star12". The buffer has room for any 32-bit int, sign and terminator included.
std::string starKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "star%d", level);
    return key;
}

}  // namespace

StoryModeGameSuccessLayer* StoryModeGameSuccessLayer::create() {
    return engine::createRef<StoryModeGameSuccessLayer>();
}

bool StoryModeGameSuccessLayer::init() { return Layer::init(); }

int StoryModeGameSuccessLayer::countStepFor(int levelScore) {
    return ScoreCountUp::stepFor(levelScore, kFramesOfCount);
}

void StoryModeGameSuccessLayer::onEnter() {
    Layer::onEnter();
    // A node can enter a scene more than once. Building again would add a second layout and
    // restart the count.
    if (built_) return;
    built_ = true;
    build();
}

void StoryModeGameSuccessLayer::placeOnScreen() { ResultPopupFrame::place(mask_, layout_, layoutScale_); }

void StoryModeGameSuccessLayer::onExit() {
    if (layout_ && layout_->hasAnimations()) layout_->getAnimations()->releaseActions();
    Layer::onExit();
}

void StoryModeGameSuccessLayer::build() {
    mask_ = ResultPopupFrame::addMaskAndSwallowTouches(*this);
    scheduleUpdate();
    layout_ = ResultPopupFrame::showLayout(*this, kLayoutFile, layoutScale_);
    if (!layout_) {
        // Without its buttons the popup could never be left: the level counts as
        // closed (heart and coins as the close button gives them) on the next frame.
        scheduleOnce([this](float) { leaveToMap(false, false); }, 0, "nolayout");
    }

    // The score comes from the story game below, through the level store's view of it.
    int levelScore = 0;
    // A dynamic_cast of a null pointer gives null, so without a story layer the score stays 0. The
    // max() keeps a negative score from reaching the count-up.
    if (auto* source = dynamic_cast<const LevelScoreSource*>(gEnv->pStoryLayer))
        levelScore = std::max(0, source->getLevelScore());
    count_.start(Helper::seek<engine::ui::TextAtlas>(layout_, "curscore"), levelScore, countStepFor(levelScore));

    using Handler = void (StoryModeGameSuccessLayer::*)(engine::Ref*, TouchEventType);
    // The keys: next holds the focus once shown (close until then); back is close.
    engine::ui::FocusRing* ring =
        layout_ ? ResultPopupFrame::addFocusRing(*this, [this] { onBtnClose(this, TouchEventType::Ended); }) : nullptr;
    // This order differs from the table below: next is added first here, while the table's order
    // decides which buttons fade in and when.
    for (const char* name : {"nextlevelbtn", "retrybtn", "btnfbshare", "closebtn"})
        if (ring) ring->addButton(Helper::seekWidgetByName(layout_, name));
    // The first three entries fill fadeButtons_ and share their index with fadeDelays in
    // finishCountUp(). The close button must stay last, or it would be hidden during the count.
    const std::pair<const char*, Handler> buttons[] = {
        {"retrybtn", &StoryModeGameSuccessLayer::onBtnReplay},
        {"nextlevelbtn", &StoryModeGameSuccessLayer::onBtnNext},
        {"btnfbshare", &StoryModeGameSuccessLayer::onBtnShare},
        {"closebtn", &StoryModeGameSuccessLayer::onBtnClose},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        // Copied so that the callback holds its own value; the buttons array is gone once build()
        // returns.
        const Handler handler = buttons[i].second;
        ResultPopupFrame::hookButton(
            layout_, buttons[i].first,
            [this, handler](engine::Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
        // Next, replay and share come in when the count-up ends; close stays.
        if (i < fadeButtons_.size()) {
            fadeButtons_[i] = Helper::seekWidgetByName(layout_, buttons[i].first);
            if (fadeButtons_[i]) fadeButtons_[i]->setVisible(false);
        }
    }

    // Positions are read from the layout once, so the animations and sparkles land where the
    // layout puts its stars. A missing star widget leaves its entry at the default.
    for (int i = 0; i < 3; ++i)
        if (Widget* star = Helper::seekWidgetByName(layout_, "star" + std::to_string(i + 1)))
            starPositions_[i] = star->getPosition();
    rewardPanel_ = Helper::seekWidgetByName(layout_, "reward_di");
    // Scaled to zero and hidden here; finishCountUp() shows the panel and grows it to full size.
    if (rewardPanel_) {
        rewardPanel_->setScale(0.0f);
        rewardPanel_->setVisible(false);
    }

    // The best star result of the level is kept before the player presses anything.
    starIndex_ = gEnv->pLevelData ? std::clamp(gEnv->pLevelData->getLevelStar(), 0, kThreeStars) : 0;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    const std::string key = starKey(GameManage::selectLevel);
    // Only a better result is written: a stored 1 with a new 2 becomes 2, a stored 2 with a new 0
    // stays. Since an absent key reads as 0, a first clear with one star writes nothing.
    if (store.getIntegerForKey(key, 0) < starIndex_) store.setIntegerForKey(key, starIndex_);
    // Shows the same amount that leaveToMap() pays: index 2 reads as 3 coins.
    if (auto* reward = Helper::seek<engine::ui::TextAtlas>(layout_, "rewardcount"))
        reward->setString(std::to_string(starIndex_ + 1));

    // The first star plays for every win. The others follow from frame events, so they depend on
    // this animation being available.
    playAnimation(kStarAnimation, "Animation1", starPosition(0));
    GameManage::playSoundEffect(kStarSound);
}

engine::Vec2 StoryModeGameSuccessLayer::starPosition(int i) const { return starPositions_[i]; }

void StoryModeGameSuccessLayer::playAnimation(const char* file, const char* movement, const engine::Vec2& position) {
    if (!layout_) return;
    engine::Armature* stars = StoryArt::createArmature(file);
    if (!stars) return;
    stars->getAnimation()->setSpeedScale(1.0f);
    stars->getAnimation()->play(movement);
    stars->setPosition(position);
    stars->setScale(1.0f);
    layout_->addChild(stars, kAnimationZOrder);
    // Each star reports to the same handler, which lets one animation trigger the next without a
    // timer.
    stars->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone*, const std::string& event, int, int) { onFrameEvent(event); });
}

void StoryModeGameSuccessLayer::onFrameEvent(const std::string& event) {
    if (event == "anim2" || event == "anim3") {
        const int star = event == "anim2" ? 1 : 2;
        // With starIndex_ 1, "anim2" passes and plays the second star, while "anim3" stops here
        // and the chain ends.
        if (starIndex_ < star) return;
        playAnimation(kStarAnimation, star == 1 ? "Animation2" : "Animation3", starPosition(star));
        GameManage::playSoundEffect(kStarSound);
        return;
    }
    // The position in this list is the star's index, so "2she" puts its sparkle on
    // starPosition(1). Other event names do nothing.
    const char* const landings[] = {"1shej", "2she", "3she"};
    for (int i = 0; i < 3; ++i) {
        if (event != landings[i]) continue;
        if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kStarParticles); sparkle && layout_) {
            sparkle->setPosition(starPosition(i));
            sparkle->setScale(1.6f);
            sparkle->setAutoRemoveOnFinish(true);
            layout_->addChild(sparkle, kSparkleZOrder);
        }
        shakeScreen();
        return;
    }
}

void StoryModeGameSuccessLayer::shakeScreen() {
    // Several stars can land close together; a landing during a shake adds no second one.
    if (isShaking_) return;
    isShaking_ = true;
    const double t = 0.04;
    // The five moves add up to zero on both axes (-8 + 16 - 16 + 16 - 8 = 0), so the popup ends
    // where it began after 0.2 s. A changed step must keep that sum. The final callback allows the
    // next shake.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(t, engine::Vec2(-8, -1)), engine::MoveBy::create(t, engine::Vec2(16, 2)),
        engine::MoveBy::create(t, engine::Vec2(-16, -2)), engine::MoveBy::create(t, engine::Vec2(16, 2)),
        engine::MoveBy::create(t, engine::Vec2(-8, -1)), engine::CallFunc::create([this] { isShaking_ = false; })));
}

void StoryModeGameSuccessLayer::update(float) {
    // tick() returns true while the count is still running. The first false leads to
    // finishCountUp(), and countUpDone_ prevents a second run.
    if (count_.tick() || countUpDone_) return;
    finishCountUp();
}

void StoryModeGameSuccessLayer::finishCountUp() {
    countUpDone_ = true;
    unscheduleUpdate();
    const int rated = engine::KeyValueStore::getInstance().getIntegerForKey(kRateKey, 0);
    // Counted for every finished count-up, whatever its stars.
    ++GameManage::successCount;
    // All four conditions must hold on the same win. If the third win has only two stars, nothing
    // is asked, and the next chance is the sixth.
    if (starIndex_ >= kThreeStars && GameManage::selectLevel >= kRateFromLevel && rated == 0 &&
        GameManage::successCount % kRateEvery == 0) {
        // The question is this popup's child: it only answers while the popup lives.
        engine::Node* question = StoryExits::makeConfirmation([this] { onRateYes(nullptr, TouchEventType::Ended); },
                                                              [this] { onRateNo(nullptr, TouchEventType::Ended); });
        if (question) addChild(question, kPopupZOrder);
    }

    if (rewardPanel_) {
        rewardPanel_->setVisible(true);
        // The panel waits 0.2 s and grows for 0.4 s, so it is full size at 0.6 s, just as the
        // first button starts to fade in.
        rewardPanel_->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2), engine::EaseSineIn::create(engine::ScaleTo::create(0.4, 1.0f))));
    }
    const double fadeDelays[] = {0.6, 0.7, 0.8};
    for (std::size_t i = 0; i < fadeButtons_.size(); ++i) {
        Widget* button = fadeButtons_[i];
        if (!button) continue;
        button->setVisible(true);
        // Without this the button would show at full strength during its delay, before FadeIn
        // begins. The last button is complete after 0.8 + 0.3 = 1.1 s.
        button->setOpacity(0);
        button->runAction(
            engine::Sequence::create(engine::DelayTime::create(fadeDelays[i]), engine::FadeIn::create(0.3)));
    }
    // The focus moves from close to next as the buttons come in.
    if (auto* ring = dynamic_cast<engine::ui::FocusRing*>(getChildByName("popupfocus")))
        ring->focus(Helper::seekWidgetByName(layout_, "nextlevelbtn"));
}

void StoryModeGameSuccessLayer::leaveToMap(bool next, bool replay) {
    // Set before anything else, because the button handlers test it and a second press must not
    // pay the coins again.
    leaving_ = true;
    LevelMapEntry entry = StoryExits::makeLevelMap();
    // The fallback to the first scene has no map, so in that case no reward or follow-up is
    // requested.
    if (entry.map) {
        // Rewards and follow-up are set while the new scene is not yet running, so the map already
        // knows them when it is shown.
        entry.map->rewardEnergy(0, true);
        entry.map->rewardCoin(starIndex_ + 1, false);
        entry.map->setPendingNextLevel(next);
        if (replay) entry.map->pendingRestart();
    }
    // This popup may be freed by its removal; nothing below touches it.
    engine::RefPtr<StoryModeGameSuccessLayer> self(this);
    removeFromParent();
    engine::Director::getInstance().replaceScene(entry.scene);
}

void StoryModeGameSuccessLayer::onBtnClose(engine::Ref*, TouchEventType type) {
    // Other touch phases are ignored. The focus ring's back action passes Ended to get through the
    // same test.
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    leaveToMap(false, false);
}

void StoryModeGameSuccessLayer::onBtnNext(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    leaveToMap(true, false);
}

void StoryModeGameSuccessLayer::onBtnReplay(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    leaveToMap(false, true);
}

void StoryModeGameSuccessLayer::onBtnShare(engine::Ref*, TouchEventType type) {
    // Sharing leaves leaving_ unset, so the popup stays open and its other buttons keep working.
    if (type != TouchEventType::Ended || leaving_) return;
    ResultPopupFrame::playClick();
    // The completion may come after the popup is gone: it needs nothing of it.
    GameManage::saveScreenshot("share.jpg", [](const std::string&) {
        // Looked up inside the callback, not captured, so the data is the current one when the
        // screenshot is done.
        PlayerMiscData* data = misc();
        GlobalPlatform::share(-1, false, std::to_string(data ? data->getPlayLevel() : 1));
        // The share itself goes ahead either way; this test only decides about the coins, and the
        // write after it records the time of the reward.
        if (GameManage::checkShareRewardTime()) {
            if (data) data->AddCoin(kShareReward);
            GameManage::writeShareRewardTime();
        }
    });
}

void StoryModeGameSuccessLayer::onRateYes(engine::Ref*, TouchEventType) {
    // Any value other than 0 stops finishCountUp() from asking again.
    engine::KeyValueStore::getInstance().setIntegerForKey(kRateKey, 1);
    GlobalPlatform::jumpToCommentArea();
    if (PlayerMiscData* data = misc()) data->AddCoin(kRateReward);
}

// The question closes itself; a "no" asks again on a later clear.
void StoryModeGameSuccessLayer::onRateNo(engine::Ref*, TouchEventType) {}
