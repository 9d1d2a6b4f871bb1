// The classic launcher: aiming with the dotted line (by touch, the hovering
// mouse or keys), firing, the swap button and the queue after a shot.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/state/GameManage.h"
#include "game/board/AimLine.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/QueueSwap.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/classic/ClassicArt.h"

using engine::Vec2;

namespace {

// Under the screen's layout (z-order 100), which holds the cannon: the line
// starts at the launcher's centre and is hidden by the barrel up to the
// muzzle. Above the board's bubbles (30) and the planet (20).
constexpr int kAimLineZOrder = 99;
constexpr int kRecoilTag = 7301;
constexpr float kDotScale = 0.8f;
// Quick jumps, then a short pause before the next swap.
constexpr QueueSwapJump kSwapJump{0.15, 50.0f, 60.0f, 0.15};

}  // namespace

void BubbleClassicLayer::onTouchMoved(engine::Touch* touch) {
    // The screen may stand off the window's origin (a wider window centres it).
    aimTowards(convertToNodeSpace(touch->getLocation()));
}

void BubbleClassicLayer::onTouchEnded(engine::Touch* touch) { releaseAt(convertToNodeSpace(touch->getLocation())); }

// A finger held at `p`, the mouse hovering there or the key aim pointing there.
void BubbleClassicLayer::aimTowards(Vec2 p) {
    // A finished game shows no aiming line over its collapsing board.
    if (!canShoot_ || gameOverFlag_) return;
    removeAimLine();
    const TouchAim aim = filterTouch(p, readyBubblePos_, config_.visibleHeight);
    if (!aim.inBand) return;
    real_ = aim.direction;
    if (!aim.accepted) return;
    lastAimRotation_ = aimRotation(p, readyBubblePos_);
    auxiliaryLine(p);
    setReadyAngle(p);
    setCannonAngle(p);
}

// A finger lifted at `p`, a click there or a key shot toward it: one way to fire.
void BubbleClassicLayer::releaseAt(Vec2 p) {
    removeAimLine();
    // A finger that went down before a popup opened does not shoot under it.
    if (!canShoot_ || gameOverFlag_ || hasPopup()) return;
    const TouchAim aim = filterTouch(p, readyBubblePos_, config_.visibleHeight);
    if (!aim.inBand) return;
    real_ = aim.direction;
    if (!aim.accepted) return;
    setCannonAngle(p);
    onTouch(p);
    setCannonAction(p);
}

void BubbleClassicLayer::auxiliaryLine(Vec2) {
    auto* line = engine::Node::create();
    addChild(line, kAimLineZOrder, kAimLineTag);
    const std::string dot = readyBubble_ ? readyBubble_->getAuxLineType() : "defaultline.png";
    const AimLine path = traceAimLine(config_, model_, readyBubblePos_, real_);
    // The line's reflections turn the stored direction too; the shot takes a fresh one.
    real_ = path.direction;
    for (const Vec2& at : path.dots) {
        engine::Sprite* sprite = ClassicArt::createPicture(dot);
        sprite->setScale(kDotScale);
        sprite->setPosition(at);
        line->addChild(sprite);
    }
}

void BubbleClassicLayer::setReadyAngle(Vec2 touch) {
    if (readyBubble_) readyBubble_->setRotation(aimRotation(touch, readyBubblePos_));
}

void BubbleClassicLayer::setCannonAngle(Vec2 touch) {
    if (cannon_) cannon_->setRotation(aimRotation(touch, readyBubblePos_));
}

void BubbleClassicLayer::setCannonAction(Vec2 touch) {
    if (!cannon_) return;
    // Back to the rest position first, so that quick shots cannot walk the cannon away.
    const Vec2 recoil = (touch - readyBubblePos_).normalized() * -10.0f;
    cannon_->stopActionByTag(kRecoilTag);
    cannon_->setPosition(cannonHome_);
    engine::Action* action = engine::Sequence::create(engine::MoveTo::create(0.1, cannonHome_ + recoil),
                                                      engine::MoveTo::create(0.1, cannonHome_));
    action->setTag(kRecoilTag);
    cannon_->runAction(action);
}

void BubbleClassicLayer::onTouch(Vec2 touch) {
    if (!readyBubble_) return;
    const Vec2 start = readyBubble_->getPosition();
    real_ = (touch - start).normalized();
    ShotFlight flight(config_, start, real_);
    if (!flight.isValid()) return;
    // The shot sound goes with a shot that really leaves.
    GameManage::playSoundEffect("shootbubble.wav");
    // A swap still jumping must not pull the shot back.
    readyBubble_->stopAllActions();
    flight_.emplace(flight);
    scheduleUpdate();
}

void BubbleClassicLayer::onBtnSwap(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    if (!swapEnabled_ || !canShoot_ || !readyBubble_ || !waitBubble_) return;
    GameManage::playSoundEffect("changebubble.wav");
    swapBubble();
}

void BubbleClassicLayer::swapBubble() {
    swapEnabled_ = false;
    runQueueSwap(readyBubble_, waitBubble_, kSwapJump, [this] { swapEnabled_ = true; });
    std::swap(readyBubble_, waitBubble_);
}

void BubbleClassicLayer::changeWaitToReady() {
    canShoot_ = false;
    readyBubble_ = waitBubble_;
    waitBubble_ = nullptr;
    if (!readyBubble_) {
        jumpActionCallBack();
        return;
    }
    readyBubble_->runAction(engine::Sequence::create(engine::JumpTo::create(0.26, readyBubblePos_, 80, 1),
                                                     engine::CallFunc::create([this] { jumpActionCallBack(); })));
}

void BubbleClassicLayer::jumpActionCallBack() {
    waitBubble_ = makeQueueBubble(ClassicArt::randomPlainColor(), waitBubblePos_);
    if (!readyBubble_) {
        // Nothing was waiting: the new bubble goes straight into the launcher.
        readyBubble_ = waitBubble_;
        readyBubble_->setPosition(readyBubblePos_);
        waitBubble_ = makeQueueBubble(ClassicArt::randomPlainColor(), waitBubblePos_);
    }
    canShoot_ = true;
    setWaitArray();
    // The shot has settled: board, record and best score are stored now, so
    // a crash or power cut loses at most the next shot.
    if (!gameOverFlag_) saveMatrixData();
}
