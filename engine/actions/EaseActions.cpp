/*
 * Wraps an interval action and bends its progress along a curve while the total duration stays the
 * same. ActionEase forwards start and stop to the inner action and passes it the eased value
 * through update, so the inner action's own step is not used. The subclasses supply only the curve
 * and the factories.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kHalfPi = 1.57079632679489661923;
}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    // The action must not be null; the factories below check that before they call this.
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The ends bypass the curve so the inner action lands exactly: the exponential curve reaches only
// 1 - 2^-10, about 0.999, at t = 1.
void ActionEase::update(double t) {
    if (t <= 0.0) inner_->update(0.0);
    else if (t >= 1.0) inner_->update(1.0);
    else inner_->update(ease(t));
}

// The three rate-less eases share one factory shape.
#define TESSARINE_EASE_FACTORY(Type)                                           \
    Type* Type::create(ActionInterval* action) {                               \
        if (!action) return nullptr;                                           \
        auto* e = new Type();                                                  \
        e->initWithAction(action);                                             \
        e->autorelease();                                                      \
        return e;                                                              \
    }                                                                          \
    Type* Type::clone() const { return create(inner_->clone()); }

// A clone wraps a clone of the inner action, so two copies never share one target or progress.
TESSARINE_EASE_FACTORY(EaseSineIn)
TESSARINE_EASE_FACTORY(EaseSineOut)
TESSARINE_EASE_FACTORY(EaseExponentialOut)
#undef TESSARINE_EASE_FACTORY

double EaseSineIn::ease(double t) const { return 1.0 - std::cos(t * kHalfPi); }
// Fast start, slow end: halfway through the time the result is about 0.71, against 0.29 for
// EaseSineIn.
double EaseSineOut::ease(double t) const { return std::sin(t * kHalfPi); }
// Half of the way is covered after a tenth of the time, since 2^-1 = 0.5.
double EaseExponentialOut::ease(double t) const { return 1.0 - std::pow(2.0, -10.0 * t); }

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseIn();
    e->initWithAction(action);
    e->rate_ = rate;
    e->autorelease();
    return e;
}
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// Rates above 1 start slowly: with rate 2, t = 0.5 gives 0.25.
double EaseIn::ease(double t) const { return std::pow(t, static_cast<double>(rate_)); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* e = new EaseOut();
    e->initWithAction(action);
    e->rate_ = rate;
    e->autorelease();
    return e;
}
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// The inverse of EaseIn's curve for the same rate: with rate 2, t = 0.25 gives 0.5.
double EaseOut::ease(double t) const { return std::pow(t, 1.0 / static_cast<double>(rate_)); }

}  // namespace engine
