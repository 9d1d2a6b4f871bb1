// What the classic screen shows and keeps around the board: score, the
// remaining misses, the warning line, the top sparkles, the end of a game
// and the saved game.
#include "engine/actions/Actions.h"
#include "engine/fx/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "game/state/GameManage.h"
#include "game/bubble/Bubble.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/GameOverLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>

using engine::Vec2;

namespace {

constexpr int kDotZOrder = 100;
constexpr int kFirstWarningRow = 8;

}  // namespace

void BubbleClassicLayer::addScore(int points) {
    // Saturates: a score never wraps round to a negative one.
    const int64_t sum = static_cast<int64_t>(score_) + points;
    score_ = static_cast<int>(std::clamp<int64_t>(sum, 0, ClassicPlayerData::kMaxScore));
    if (!scoreLabel_) return;
    scoreLabel_->setString(std::to_string(score_));
    if (scoreLabel_->getNumberOfRunningActions() > 0) return;
    // The pulse is relative to the label's size in the layout.
    const float rest = scoreRestScale_;
    scoreLabel_->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2, 0.93f * rest), engine::ScaleTo::create(0.2, 1.05f * rest),
                                 engine::ScaleTo::create(0.2, 0.98f * rest), engine::ScaleTo::create(0.2, rest)));
}

void BubbleClassicLayer::setLeftBubbleCount() {
    if (leftCountLabel_ && leftCount_ >= 0) leftCountLabel_->setString(std::to_string(leftCount_));
    // The dots tell the same count: they change with the number, not when
    // the queue has moved on.
    setWaitArray();
}

void BubbleClassicLayer::initWaitArray() {
    for (int i = 0; i < kAllowance; ++i) {
        engine::Sprite* dot = engine::Sprite::create("xiaoqiuqiu_geshu.png");
        dot->setPosition(readyBubblePos_ + Vec2(160.0f + 40.0f * static_cast<float>(i), -60.0f));
        addChild(dot, kDotZOrder);
        leftDots_[i] = dot;
    }
}

int BubbleClassicLayer::visibleDotCount() const {
    int shown = 0;
    for (const engine::Sprite* dot : leftDots_)
        if (dot && dot->isVisible()) ++shown;
    return shown;
}

void BubbleClassicLayer::setWaitArray() {
    if (leftCount_ < 0 || !waitBubble_) return;
    const int before = visibleDotCount();
    for (int i = 0; i < kAllowance; ++i)
        if (leftDots_[i]) leftDots_[i]->setVisible(i < leftCount_);
    if (visibleDotCount() < before && leftDots_[0]) {
        leftDots_[0]->stopAllActions();
        leftDots_[0]->setScale(0.58f);
        leftDots_[0]->runAction(engine::ScaleTo::create(0.16, 1.0f));
    }
}

void BubbleClassicLayer::shineBottomLines() {
    if (!warningLine_) return;
    bool low = false;
    for (int row = kFirstWarningRow; row < kRows && !low; ++row)
        for (int col = 0; col < kCols && !low; ++col) low = model_.occupied(row, col);
    // Played only on a change: playing the same loop again would restart it.
    const std::string movement = low ? "Animation2" : "Animation1";
    if (warningLine_->getAnimation()->getCurrentMovementID() != movement)
        warningLine_->getAnimation()->play(movement, -1, 1);
}

void BubbleClassicLayer::shineParticles(float delay) {
    for (engine::Node* sparkle : topParticles_) {
        sparkle->stopAllActions();
        sparkle->setScale(1.0f);
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::ScaleTo::create(0.06, 2.0f), engine::ScaleTo::create(0.1, 1.0f)));
        delay += 0.08f;
    }
}

void BubbleClassicLayer::gameOver(bool) {
    if (gameOverFlag_) return;
    gameOverFlag_ = true;
    removeAimLine();
    GameManage::playSoundEffect("failed.mp3");
    if (score_ > GameManage::nowPlayerData.maxScore) GameManage::setGameMaxScore(score_);
    GameManage::resetMatrixData();
    GameManage::setCurScore(score_);

    // The board collapses from the last row up, one bubble after another.
    float delay = 0.01f;
    for (int i = 1; i <= kRows; ++i) {
        const int row = kRows - i;
        for (int col = 0; col < kCols; ++col) {
            Bubble* bubble = board_[row][col];
            if (!bubble) continue;
            bubble->stopAllActions();
            bubble->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::MoveBy::create(0.1 * i, Vec2(0, -(60.0f * static_cast<float>(i) + 180.0f)))));
            delay += 0.02f;
        }
    }

    runLater(delay + 0.1f, [this] {
        // An advert is shown only when one is loaded and prepared; otherwise
        // nothing would ever open the result popup.
        if (GameManage::bReceiveInterstitialAds && GameManage::PreparedFullAd)
            GameManage::playFullAd();
        else
            showGameSuccessLayer();
    });
}

void BubbleClassicLayer::showGameSuccessLayer() {
    // An advert's close may arrive while the popup is already up, or while
    // no game has ended at all.
    if (!gameOverFlag_ || getChildByName(GameOverLayer::kName)) return;
    GameOverLayer* popup = GameOverLayer::create();
    if (!popup) return;
    popup->setOwner(this);
    addChild(popup, kPopupZOrder);
}

void BubbleClassicLayer::saveData() {
    ClassicPlayerData& record = GameManage::nowPlayerData;
    if (score_ > record.maxScore) GameManage::setGameMaxScore(score_);
    record.addNum = GameManage::addNum;
    record.leftCount = leftCount_;
    // While a shot is on its way the queue is in motion: the last saved pair stays.
    if (canShoot_ && !gameOverFlag_ && readyBubble_ && waitBubble_) {
        record.waitType = waitBubble_->getType();
        record.readyType = readyBubble_->getType();
    }
    record.rowInterval = rowInterval_;
    GameManage::setCurScore(score_);
}

void BubbleClassicLayer::saveMatrixData() {
    if (!boardTouched_) return;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) GameManage::playerMatrixData[row][col] = model_.at(row, col);
    saveData();
}
