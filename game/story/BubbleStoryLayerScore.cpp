// Score, progress bar and stars; shots left and the goals; the lost and won
// level with its bonus throws, the result popups and the continue.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/Armature.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/bubble/Bubble.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/GameStepTipsLayer.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryModeGameSuccessLayer.h"
#include "game/story/StoryRules.h"

#include <algorithm>
#include <cstdlib>

using engine::Vec2;

namespace {

constexpr int kScorePopupZOrder = 350;
constexpr int kStarEffectZOrder = 1500;
// gameSuccess schedules the bonus throws under this key and gameSuccessThrowBubbles cancels them
// with it; with two different keys the throws would go on ticking.
constexpr const char* kThrowKey = "throwbubbles";

}  // namespace

// --- score and stars ---------------------------------------------------------------

void BubbleStoryLayer::addScore(int points) {
    levelScore_ += points;
    if (scoreLabel_) {
        scoreLabel_->setString(std::to_string(levelScore_));
        // Falling bubbles add points many times a second. A new pulse starts only when the last
        // one has ended, or several scale actions would fight over the label.
        if (scoreLabel_->getNumberOfRunningActions() == 0)
            scoreLabel_->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.2, 0.93f), engine::ScaleTo::create(0.2, 1.05f),
                engine::ScaleTo::create(0.2, 0.98f), engine::ScaleTo::create(0.2, 1.0f)));
    }
    // Without a progress bar the stars are not looked at either; the score itself is already
    // stored.
    if (!progressBar_) return;
    progressBar_->setPercent(StoryRules::progressPercent(levelScore_, stage_.threeStar));
    // The limits are uint32_t. In int64_t both sides compare as signed values, while a 32-bit int
    // would be converted to unsigned: -1 would become 4294967295 and pass every limit.
    const int64_t score = levelScore_;
    const uint32_t thresholds[3] = {stage_.oneStar, stage_.twoStar, stage_.threeStar};
    // One call may cross several limits. With one star reached and a jump past both higher limits,
    // the loop lights the second star and then the third. starsReached_ only rises here, so no
    // star is celebrated twice.
    for (int k = 0; k < 3; ++k)
        if (score >= thresholds[k] && starsReached_ < k + 1) {
            starsReached_ = k + 1;
            celebrateStar(k);
        }
}

void BubbleStoryLayer::celebrateStar(int index) {
    engine::ui::Widget* marker = starMarkers_[static_cast<size_t>(index)];
    if (!marker) return;
    if (engine::Node* star = marker->getChildByName("star")) {
        star->setVisible(true);
        star->setScale(0.3f);
        star->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, 1.2f), engine::ScaleTo::create(0.3, 1.0f)));
    }
    if (engine::Node* sparkle = StoryArt::createParticle("xingxingstar_change.plist", true)) {
        // The marker's position is in its parent's space while the sparkle hangs on this layer, so
        // the point goes through world space. A marker with no parent has its position taken as a
        // world point.
        const Vec2 world = marker->getParent() ? marker->getParent()->convertToWorldSpace(marker->getPosition())
                                               : marker->getPosition();
        sparkle->setPosition(convertToNodeSpace(world));
        addChild(sparkle, kStarEffectZOrder);
    }
    StoryArt::playDirect("ding2.mp3");
}

// Shows a plus sign and the points at position and books the points at once, without waiting for
// the animation. The plus is anchored at its right edge and the number at its left, each 3 units
// from position, so the pair stays together however long the number is.
void BubbleStoryLayer::animScore(Vec2 position, int points, bool rise) {
    auto* digits = engine::LabelAtlas::create(std::to_string(points), "shuzi_paotai_30034.png", 30, 34, '0');
    engine::Node* number = digits;
    if (number) {
        number->setAnchorPoint(Vec2(0.0f, 0.5f));
        number->setPosition(position + Vec2(3, 0));
        addChild(number, kScorePopupZOrder);
    }
    addScore(points);
    engine::Sprite* plus = StoryArt::createPicture("jiahao.png");
    plus->setAnchorPoint(Vec2(1.0f, 0.5f));
    plus->setPosition(position + Vec2(-3, 0));
    plus->setScale(1.1f);
    addChild(plus, kScorePopupZOrder);
    // With rise the pair climbs 96 in 0.36 s and sinks back while it fades for 0.4 s, 0.76 s in
    // all. Without it both moves are by zero, so the same sequence holds the pair still and fades
    // it.
    const float rise1 = rise ? 96.0f : 0.0f;
    for (engine::Node* node : {number, static_cast<engine::Node*>(plus)}) {
        if (!node) continue;
        node->runAction(engine::Sequence::create(
            engine::EaseExponentialOut::create(engine::MoveBy::create(0.36, Vec2(0, rise1))),
            engine::Spawn::create(engine::EaseSineIn::create(engine::MoveBy::create(0.4, Vec2(0, -rise1))),
                                  engine::FadeOut::create(0.4)),
            engine::RemoveSelf::create()));
    }
}

Vec2 BubbleStoryLayer::getRandPos(float x0, float x1, float y0, float y1) {
    // The two draws are separate statements because C++ does not fix the order in which arguments
    // are evaluated; drawn inside the call, r1 and r2 could change places from one compiler to
    // another.
    const long r1 = lrand48();
    const long r2 = lrand48();
    return StoryRules::randPos(engine::Director::getInstance().getVisibleSize(), x0, x1, y0, y1, r1, r2);
}

// --- shots left and goals -----------------------------------------------------------

void BubbleStoryLayer::setLeftBubbleCount() {
    // Sets nothing itself: it shows the count the caller has already changed and starts the
    // lost-level test.
    if (stepLabel_) stepLabel_->setString(std::to_string(leftBubbleCount_));
    checkGameOver();
}

void BubbleStoryLayer::addLeftBubbleCount(int n) {
    // The count never goes below zero: 3 shots left and n = -5 give 0.
    leftBubbleCount_ = std::max(leftBubbleCount_ + n, 0);
    if (stepLabel_) stepLabel_->setString(std::to_string(leftBubbleCount_));
    // While a shot is on its way or being resolved, the launcher is left to
    // the queue's own advance after it: dealing or allowing a shot now would
    // put a second shot in the air.
    if (leftBubbleCount_ == 0) {
        if (waitBubble_) waitBubble_->removeFromParent();
        waitBubble_ = nullptr;
        // readyBubble_ still points to a shot that has landed until its match is resolved, but
        // that bubble is a child of boardNode_. The parent test keeps it from being torn off the
        // board.
        if (readyBubble_ && !shotInProgress_ && readyBubble_->getParent() == this) {
            readyBubble_->removeFromParent();
            readyBubble_ = nullptr;
        }
    } else if (leftBubbleCount_ == 1) {
        if (waitBubble_) waitBubble_->removeFromParent();
        waitBubble_ = nullptr;
    } else if (!shotInProgress_) {
        // Only empty places are filled, so bubbles the player has already seen keep their colour.
        if (!readyBubble_) readyBubble_ = placeQueueBubble(dealBubble(), readyBubblePos_);
        if (!waitBubble_) waitBubble_ = placeQueueBubble(dealBubble(), waitBubblePos_);
    } else if (!waitBubble_) {
        waitBubble_ = placeQueueBubble(dealBubble(), waitBubblePos_);
    }
    if (leftBubbleCount_ >= 1 && !shotInProgress_) canShoot_ = true;
    checkGameOver();
}

void BubbleStoryLayer::useCoinAddStep() {
    leftBubbleCount_ = std::max(leftBubbleCount_ + 10, 0);
    if (stepLabel_) stepLabel_->setString(std::to_string(leftBubbleCount_));
    // Has to be cleared: checkGameOver and gameOver return at once while it is set, and the level
    // could not be lost a second time.
    isGameOver_ = false;
    canShoot_ = true;
    if (readyBubble_ && readyBubble_->getParent() == this) readyBubble_->removeFromParent();
    if (waitBubble_) waitBubble_->removeFromParent();
    readyBubble_ = placeQueueBubble(dealBubble(), readyBubblePos_);
    waitBubble_ = placeQueueBubble(dealBubble(), waitBubblePos_);
}

void BubbleStoryLayer::subPendingJieJiuCount() {
    --pendingJieJiuCount_;
    // gameSuccess ignores repeated calls, so a count that drops further after the win does not
    // start the ending again.
    if (pendingJieJiuCount_ < 1) gameSuccess();
    onPendingChange();
}

// --- lost level ----------------------------------------------------------------------

void BubbleStoryLayer::checkGameOver() {
    if (isGameOver_ || isSuccess_) return;
    // The conditions are read 0.4 s from now, not at the call. Several tests may be waiting at the
    // same time; the first to end the level sets isGameOver_ and the others then return.
    runLater(0.4f, [this] {
        if (pendingJieJiuCount_ <= 0 || leftBubbleCount_ != 0 || isGameOver_ || bonusPending_ || isSuccess_) return;
        // A last shot whose bubbles are still going may yet free the last creature: look again later.
        if (!downList_.empty() || pendingRemovals_ > 0 || rescuesOnTheWay_ > 0) {
            checkGameOver();
            return;
        }
        checkVideoOrOver();
    });
}

void BubbleStoryLayer::checkVideoOrOver() { gameOver(false); }

void BubbleStoryLayer::gameOver(bool) {
    if (isGameOver_) return;
    // Set before the delay, so a second call during the 0.5 s does nothing. It also tells
    // showGameSuccessLayer later which popup to show.
    isGameOver_ = true;
    removeAimLine();
    GameManage::playSoundEffect("alertshow.mp3");
    runLater(0.5f, [this] {
        if (GameManage::bReceiveInterstitialAds) GameManage::playFullAd();
        else showGameSuccessLayer();
    });
}

// --- won level -----------------------------------------------------------------------

void BubbleStoryLayer::gameSuccess() {
    if (isSuccess_) return;
    // Worked out before the throws start, because they count leftBubbleCount_ down. Every throw
    // then pays the same bonus.
    throwBonus_ = StoryRules::bonusPerShot(leftBubbleCount_, throwBonus_);
    if (hero_) hero_->getAnimation()->play("happy", -1, 0);
    removeAimLine();
    schedule([this](float dt) { gameSuccessThrowBubbles(dt); }, 0.15f, kThrowKey);
    for (const auto& row : board_)
        for (Bubble* bubble : row)
            if (bubble) bubble->setIsPass(false);
    // Nothing holds any more: the whole field falls and scores, bottom row first.
    std::vector<BoardCell> everything;
    // dropCells starts the bubbles 0.02 s apart in list order, so this order shapes the fall: the
    // 50th bubble starts after 0.98 s.
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kCols; ++c)
            if (getBubbleAt(r, c)) everything.push_back({r, c});
    dropCells(everything);
    // The bubble in the launcher is not thrown (a shot still landing is on the board already).
    if (readyBubble_ && readyBubble_->getParent() == this) {
        Bubble* ready = readyBubble_;
        readyBubble_ = nullptr;
        ready->runAction(engine::Sequence::create(engine::FadeOut::create(0.5), engine::RemoveSelf::create()));
    }
    if (gEnv->pPlayerDataManager) {
        PlayerMiscData& misc = gEnv->pPlayerDataManager->GetPlayerMiscData();
        // Replaying an old level leaves the progress alone: with a play level of 10, winning level
        // 3 changes nothing and winning level 10 makes it 11.
        if (GameManage::selectLevel >= misc.getPlayLevel()) misc.setPlayLevel(GameManage::selectLevel + 1);
    }
    isSuccess_ = true;
}

void BubbleStoryLayer::gameSuccessThrowBubbles(float) {
    // Runs every 0.15 s. With 3 shots left, three ticks spend them and later ticks only wait for
    // downList_ to empty. The throws are unscheduled before the popup is queued, so it is queued
    // once.
    if (leftBubbleCount_ <= 0) {
        if (!downList_.empty()) return;
        unschedule(kThrowKey);
        runLater(0.5f, [this] {
            if (GameManage::bReceiveInterstitialAds) GameManage::playFullAd();
            else showGameSuccessLayer();
        });
        return;
    }
    const long k = lrand48() % 3;
    const Vec2 target = k == 1   ? getRandPos(0.2f, 0.47f, 0.6f, 0.86f)
                        : k == 2 ? getRandPos(0.6f, 0.86f, 0.6f, 0.9f)
                                 : getRandPos(0.6f, 0.86f, 0.36f, 0.56f);
    --leftBubbleCount_;
    // The lost-level test started here returns at once, since gameSuccess has set isSuccess_
    // before the first tick.
    setLeftBubbleCount();
    if (waitBubble_) {
        Bubble* thrown = waitBubble_;
        waitBubble_ = nullptr;
        thrown->score = throwBonus_;
        // Counted with the falling bubbles, so the popup waits for its points too.
        add2DownArray(thrown);
        // Gives every throw the same speed of 1300 units a second: a target 650 away is reached in
        // 0.5 s.
        const float seconds = thrown->getPosition().distance(target) / 1300.0f;
        thrown->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                                   engine::CallFunc::create([this, thrown] { crushBubble(thrown, false); })));
    }
    if (leftBubbleCount_ > 0) waitBubble_ = placeQueueBubble(dealBubble(), waitBubblePos_);
}

void BubbleStoryLayer::showGameSuccessLayer() {
    // Serves both endings, whatever its name says: isGameOver_ chooses between the won popup and
    // the lost one, which gets this layer as its owner.
    if (!isGameOver_) {
        if (StoryModeGameSuccessLayer* popup = StoryModeGameSuccessLayer::create()) addChild(popup, kPopupZOrder);
        return;
    }
    if (GameStepTipsLayer* popup = GameStepTipsLayer::create()) {
        popup->setOwner(this);
        addChild(popup, kPopupZOrder);
    }
    GameManage::prepareFullAd();
}
