// The story launcher: dealing from the level's script, aiming with the
// dotted line, firing, the swap, the queue after a shot and the step
// listeners.
#include "engine/actions/Actions.h"
#include "engine/core/Events.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/board/AimLine.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/QueueSwap.h"
#include "game/bubble/StepChangeListener.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/StoryArt.h"
#include "game/story/StoryRules.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kAimLineZOrder = 5000;
// Marks the recoil so that a second shot can tell one is still running.
constexpr int kRecoilTag = 7301;
constexpr float kDotScale = 0.2f;
constexpr QueueSwapJump kSwapJump{0.2, 60.0f, 60.0f, 0.0};

}  // namespace

// A code that yields no colour above 0 becomes a random bubble, yet it still uses up its place in
// the script. An empty script deals at random throughout.
Bubble* BubbleStoryLayer::dealBubble() {
    if (script_.empty()) return randomPaoPao();
    const int colour = StoryRules::colourForCode(script_.next());
    return colour > 0 ? Bubble::initWithType(static_cast<BubbleType>(colour)) : randomPaoPao();
}

// Queue bubbles are children of the layer, not the board, so scrolling leaves them in place.
// Returning the bubble lets callers deal, place and store it in one expression.
Bubble* BubbleStoryLayer::placeQueueBubble(Bubble* bubble, Vec2 position) {
    bubble->setPosition(position);
    addChild(bubble, kQueueZOrder);
    return bubble;
}

// All the reasons to hold fire in one place. Aiming by aimAt asks only for canShoot_, so a line
// can show while a shot is still refused.
bool BubbleStoryLayer::shootingAllowed() const {
    return canShoot_ && !isGameOver_ && !isSuccess_ && !poisonPending_ && !effectPending_ && !isSpawning_;
}

void BubbleStoryLayer::removeAimLine() { removeChildByTag(kAimLineTag); }

void BubbleStoryLayer::onTouchMoved(engine::Touch* touch) { aimAt(touch->getLocation()); }

// A finger held at `p`, the mouse hovering there or the key aim pointing there.
void BubbleStoryLayer::aimAt(Vec2 p) {
    if (!canShoot_) return;
    // Goes before the band check, so moving out of the band also takes the old line away.
    removeAimLine();
    const TouchAim aim = filterTouch(p, readyBubblePos_, config_.visibleHeight);
    if (!aim.inBand) return;
    real_ = aim.direction;
    if (!aim.accepted) return;
    // Remembered for the key aim, which is handed this angle with each key and so can go on from
    // where the finger or mouse left off.
    lastAimRotation_ = aimRotation(p, readyBubblePos_);
    if (!isGameOver_ && !isSuccess_) auxiliaryLine();
    if (readyBubble_) readyBubble_->setRotation(aimRotation(p, readyBubblePos_));
    setCannonAngle(p);
}

void BubbleStoryLayer::onTouchEnded(engine::Touch* touch) { aimAndFire(touch->getLocation()); }

// The shared release of touch and keys. The line goes first, so it disappears even when the point
// is then refused.
void BubbleStoryLayer::aimAndFire(Vec2 p) {
    if (!shootingAllowed()) return;
    removeAimLine();
    const TouchAim aim = filterTouch(p, readyBubblePos_, config_.visibleHeight);
    if (!aim.inBand) return;
    GameManage::playSoundEffect("shootbubble.wav");
    real_ = aim.direction;
    if (!aim.accepted) return;
    setCannonAngle(p);
    onTouch(p);
    if (!cannon_) return;
    const Vec2 home = cannon_->getPosition();
    const Vec2 recoil = (p - readyBubblePos_).normalized() * -10.0f;
    // During a recoil the position just read is not the true home. Starting another from it would
    // make the cannon creep away shot by shot, so the running one is left to finish. The kick is
    // 10 units against the aim: straight up gives (0, -10).
    if (cannon_->getActionByTag(kRecoilTag)) return;
    engine::Action* action =
        engine::Sequence::create(engine::MoveTo::create(0.1, home + recoil), engine::MoveTo::create(0.1, home));
    action->setTag(kRecoilTag);
    cannon_->runAction(action);
}

void BubbleStoryLayer::setCannonAngle(Vec2 touch) {
    if (cannon_) cannon_->setRotation(aimRotation(touch, readyBubblePos_));
}

// All dots hang under one tagged node, so removeAimLine clears them with a single call. The caller
// removes the previous line first.
void BubbleStoryLayer::auxiliaryLine() {
    auto* line = engine::Node::create();
    addChild(line, kAimLineZOrder, kAimLineTag);
    std::string dot = readyBubble_ ? readyBubble_->getAuxLineType() : "";
    if (dot.empty()) dot = "bubbles_bubble_0.png";
    const AimLine path =
        traceAimLine(config_, model_, readyBubblePos_, real_, getBoardOffsetY(), aimLineBought_ ? 0 : 10);
    real_ = path.direction;
    for (const Vec2& at : path.dots) {
        engine::Sprite* sprite = engine::Sprite::create(dot);
        sprite->setScale(kDotScale);
        sprite->setPosition(at);
        line->addChild(sprite);
    }
}

// The direction is taken from where the bubble is now, which during a swap's jump is not
// readyBubblePos_. An invalid flight returns before any state changes, so the player can aim
// again.
void BubbleStoryLayer::onTouch(Vec2 touch) {
    if (!readyBubble_) return;
    const Vec2 start = readyBubble_->getPosition();
    real_ = (touch - start).normalized();
    ShotFlight flight(config_, start, real_);
    if (!flight.isValid()) return;
    // Stays false until the next bubble has arrived in changeWaitToReady, which also keeps the
    // swap away from the flying shot.
    canShoot_ = false;
    shotInProgress_ = true;
    // A swap still jumping must not pull the shot back.
    readyBubble_->stopAllActions();
    readyBubble_->isSwallowed = false;
    flight_.emplace(flight);
    scheduleUpdate();
}

void BubbleStoryLayer::onBtnSwap(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    // Not while a shot is on its way: the ready bubble is then the shot.
    if (!swapEnabled_ || !readyBubble_ || !waitBubble_ || !canShoot_ || flight_) return;
    GameManage::playSoundEffect("changebubble.wav");
    swapBubble();
}

// The two pointers trade roles at once while the bubbles are still jumping, so a shot fired
// meanwhile takes the new ready bubble. The jump must be started before the exchange, as it is
// given the old roles. swapEnabled_ refuses a second swap until the jump reports its end.
void BubbleStoryLayer::swapBubble() {
    if (!readyBubble_ || !waitBubble_) return;
    swapEnabled_ = false;
    runQueueSwap(readyBubble_, waitBubble_, kSwapJump, [this] { swapEnabled_ = true; });
    std::swap(readyBubble_, waitBubble_);
}

// Uses up one shot and refills the queue. From 3 shots to 2, the waiting bubble moves up and a new
// one is dealt; from 2 to 1, it moves up and none follows; from 1 to 0, nothing moves and
// canShoot_ stays false.
void BubbleStoryLayer::changeWaitToReady() {
    canShoot_ = false;
    shotInProgress_ = false;
    leftBubbleCount_ = std::max(leftBubbleCount_ - 1, 0);
    setLeftBubbleCount();
    if (!isGameOver_ && pendingJieJiuCount_ != 0 && leftBubbleCount_ != 0) {
        readyBubble_ = waitBubble_;
        waitBubble_ = nullptr;
        auto arrived = [this] {
            // The count is read on arrival, not before the jump, because poison or a bonus may
            // change it in those 0.2 s. The null check keeps a bubble that is already waiting from
            // being replaced.
            if (leftBubbleCount_ >= 2 && !waitBubble_) waitBubble_ = placeQueueBubble(dealBubble(), waitBubblePos_);
            canShoot_ = true;
        };
        // Nothing waiting (the shots were just given back): the launcher gets a new bubble at once.
        if (!readyBubble_) readyBubble_ = placeQueueBubble(dealBubble(), readyBubblePos_);
        // Shooting and swapping both need canShoot_, so neither can disturb this jump and lose the
        // callback that sets it again.
        readyBubble_->runAction(engine::Sequence::create(engine::JumpTo::create(0.2, readyBubblePos_, 80, 1),
                                                         engine::CallFunc::create(arrived)));
    }
    // Listeners are told after the count and the ready bubble are updated, and also when no bubble
    // follows.
    OnStep();
}

void BubbleStoryLayer::OnStep() {
    // A listener may unregister (or a new germ bubble register) while being told.
    const std::vector<StepChangeListener*> listeners = stepListeners_;
    // Each listener is looked up again before its call, since one told earlier may have
    // unregistered it. One that registers during the round is first told at the next step.
    for (StepChangeListener* listener : listeners)
        if (std::find(stepListeners_.begin(), stepListeners_.end(), listener) != stepListeners_.end())
            listener->OnStep();
    if (!listeners.empty()) StoryArt::playDirect("pp_naozhong.mp3");
}

// Null and repeated registrations are ignored, so a listener is told once per step.
void BubbleStoryLayer::AddStepChangeListener(StepChangeListener* listener) {
    if (listener && std::find(stepListeners_.begin(), stepListeners_.end(), listener) == stepListeners_.end())
        stepListeners_.push_back(listener);
}

// Removing a listener that is not registered does nothing. The list holds plain pointers, so a
// listener has to be removed before it is destroyed.
void BubbleStoryLayer::RemoveStepChangeListener(StepChangeListener* listener) {
    stepListeners_.erase(std::remove(stepListeners_.begin(), stepListeners_.end(), listener), stepListeners_.end());
}
