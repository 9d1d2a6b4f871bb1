/*
 * Implements actions that change a node's position, scale, rotation, opacity or colour over time.
 * create stores the settings, startWithTarget reads the node's present state, and update works out
 * the value for progress t from that start, not from the previous frame, so rounding errors do not
 * add up. startWithTarget must therefore run before update. From t = 1 on, the updates set the end
 * value directly instead of interpolating. Clones are built from the settings, not from the state
 * read at the start.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

// Keeps the concrete type, so each create can return its own class without a cast.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// The result is narrowed to float and may miss b slightly at t = 1, which is why callers set the
// end value themselves.
float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds to the nearest value: 200 to 100 at t = 0.25 gives 175. t must stay within 0 to 1,
// because the cast wraps: 0 to 255 at t = -0.2 gives -51, which becomes 205.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
}

// One coordinate of a cubic Bézier from a to d, with b and c as control values. The four weights
// add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
double bezierAt(double a, double b, double c, double d, double t) {
    const double u = 1.0 - t;
    return u * u * u * a + 3.0 * t * u * u * b + 3.0 * t * t * u * c + t * t * t * d;
}

}  // namespace

// --- MoveBy / MoveTo ---------------------------------------------------

MoveBy* MoveBy::create(double duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in create, so the move begins where the node is now. Starting the action
    // again moves it by delta_ once more.
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(double t) {
    if (!target_) return;
    target_->setPosition(t >= 1.0 ? end_ : lerp(start_, end_, t));
}

MoveTo* MoveTo::create(double duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->destination_ = position;
    return autoreleased(a);
}

MoveTo* MoveTo::clone() const { return create(duration_, destination_); }

// Calls ActionInterval directly, because MoveBy's version would derive end_ from delta_. Here end_
// is given and delta_ follows from it; the inherited update needs only start_ and end_.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = destination_;
    delta_ = end_ - start_;
}

// --- JumpBy / JumpTo ---------------------------------------------------

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    // At least one hop: zero would leave the path flat, and a negative count would make frac
    // negative and push the node below the path.
    a->jumps_ = jumps > 0 ? jumps : 1;
    return autoreleased(a);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setPosition(end_);
        return;
    }
    // Each hop is a parabola over its share of the time.
    const double frac = std::fmod(t * jumps_, 1.0);
    // The factor is 0 at both ends of a hop and 1 in its middle. With 2 jumps and height 50, t =
    // 0.25 gives frac 0.5 and hop 50, while t = 0.5 gives frac 0 and puts the node back on the
    // straight path.
    const double hop = height_ * 4.0 * frac * (1.0 - frac);
    target_->setPosition(Vec2(static_cast<float>(start_.x + delta_.x * t),
                              static_cast<float>(start_.y + delta_.y * t + hop)));
}

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->destination_ = position;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 1;
    return autoreleased(a);
}

JumpTo* JumpTo::clone() const { return create(duration_, destination_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = destination_;
    // Needed as well as end_: the inherited update travels along delta_ and then lands on end_.
    delta_ = end_ - start_;
}

// --- BezierBy / BezierTo -----------------------------------------------

BezierBy* BezierBy::create(double duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->initWithDuration(duration);
    a->config_ = config;
    return autoreleased(a);
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setPosition(start_ + config_.endPosition);
        return;
    }
    // The curve is computed as an offset from the start, so its first point is 0 and start_ is
    // added afterwards.
    const double x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    const double y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(Vec2(static_cast<float>(start_.x + x), static_cast<float>(start_.y + y)));
}

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->initWithDuration(duration);
    a->absolute_ = config;
    return autoreleased(a);
}

// Copies absolute_, because config_ holds offsets that depend on where this action last started.
BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

void BezierTo::startWithTarget(Node* target) {
    // Must come first, as it sets the start_ subtracted below. From (100, 50), an absolute end of
    // (300, 50) becomes the offset (200, 0). absolute_ stays unchanged, so a later start from
    // another place converts it afresh.
    BezierBy::startWithTarget(target);
    config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
}


// --- ScaleTo / ScaleBy -------------------------------------------------

ScaleTo* ScaleTo::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(double duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->factorX_ = scaleX;
    a->factorY_ = scaleY;
    return autoreleased(a);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

// The end scale is known only once the start has been read: scale 2 with factor 1.5 ends at 3. The
// inherited update then interpolates as for ScaleTo.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- RotateTo / RotateBy -----------------------------------------------

RotateTo* RotateTo::create(double duration, float angle) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->destination_ = angle;
    return autoreleased(a);
}

RotateTo* RotateTo::clone() const { return create(duration_, destination_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Brings the turn into -180 to 180 degrees. From 350 to 10, fmod gives -340, and adding 360
    // makes it 20, so the node turns forward through 360. A difference of exactly 180 keeps its
    // sign.
    diff_ = std::fmod(destination_ - start_, 360.0f);
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(double t) {
    if (!target_) return;
    // Ends on the angle as given, not on start_ + diff_, which may differ by full turns: 350 + 20
    // is 370, but the rotation is set to 10.
    target_->setRotation(t >= 1.0 ? destination_ : static_cast<float>(start_ + diff_ * t));
}

RotateBy* RotateBy::create(double duration, float deltaAngle) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = deltaAngle;
    return autoreleased(a);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

// Unlike RotateTo, the angle is not reduced, so a delta of 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(double t) {
    if (!target_) return;
    target_->setRotation(t >= 1.0 ? start_ + delta_ : static_cast<float>(start_ + delta_ * t));
}

// --- fades and tint ----------------------------------------------------

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return autoreleased(a);
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    target_->setOpacity(t >= 1.0 ? to_ : lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(double duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    // Only the end is fixed. from_ is read from the node at the start, so a node already at 255
    // shows no change; one that should appear from nothing must have opacity 0 beforehand.
    a->to_ = 255;
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(double duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->to_ = 0;
    return autoreleased(a);
}

// Overridden so that the copy is a FadeOut; the inherited clone would give a plain FadeTo.
FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->to_ = Color3B(r, g, b);
    return autoreleased(a);
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setColor(to_);
        return;
    }
    // Each channel is blended on its own: red (255, 0, 0) to blue (0, 0, 255) at t = 0.5 gives
    // (128, 0, 128).
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

// The duration is the only setting, and the class declares no update of its own.
DelayTime* DelayTime::create(double duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const { return create(duration_); }

}  // namespace engine
