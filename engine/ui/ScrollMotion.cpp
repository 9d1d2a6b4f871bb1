/*
 * Moves content along one axis with three states: idle, inertia and timed. A release starts
 * inertia or a settle, which is itself a timed move. The position is not stored here: the caller
 * passes it to step every frame and keeps the result.
 */
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Frame times add up with rounding; a timed move ends within this of its duration.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void ScrollMotion::setBounds(float lo, float hi, float maxOverscroll) {
    // Sorted because std::clamp requires its lower limit not to exceed the upper one.
    lo_ = std::min(lo, hi);
    hi_ = std::max(lo, hi);
    maxOverscroll_ = std::max(maxOverscroll, 0.0f);
}

float ScrollMotion::clamp(float position) const { return std::clamp(position, lo_, hi_); }

float ScrollMotion::dragPosition(float wanted) const {
    if (!bounce_) return clamp(wanted);
    // With hi_ = 100 and a limit of 20, asking for 130 gives 115, and asking for 160 gives 120
    // because half of 60 passes the limit.
    if (wanted > hi_) return hi_ + std::min((wanted - hi_) * 0.5f, maxOverscroll_);
    if (wanted < lo_) return lo_ - std::min((lo_ - wanted) * 0.5f, maxOverscroll_);
    return wanted;
}

void ScrollMotion::release(float position, float velocity) {
    if (isOutOfBounds(position)) {
        startSettle(position);
        return;
    }
    if (std::fabs(velocity) < kMinFling) {
        mode_ = Mode::Idle;
        return;
    }
    mode_ = Mode::Inertia;
    velocity_ = velocity;
}

void ScrollMotion::scrollTo(float from, float to, float seconds, bool attenuated) {
    from_ = from;
    to_ = to;
    duration_ = seconds;
    elapsed_ = 0;
    eased_ = attenuated;
    mode_ = Mode::Timed;
}

void ScrollMotion::startSettle(float position) { scrollTo(position, clamp(position), kSettleTime, true); }

float ScrollMotion::step(float position, float dt) {
    switch (mode_) {
        case Mode::Idle:
            return position;
        case Mode::Timed: {
            elapsed_ += dt;
            // Testing for a zero duration here also protects the division below. The exact target
            // is returned, so no rounding is left over.
            if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
                mode_ = Mode::Idle;
                return to_;
            }
            // Halfway in time, easing gives 1 - 0.125 = 0.875 of the distance.
            float t = elapsed_ / duration_;
            // Cubic ease-out: fast at first, gently into the target.
            if (eased_) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
            return from_ + (to_ - from_) * t;
        }
        case Mode::Inertia:
            break;
    }
    float next = position + velocity_ * dt;
    if (!isOutOfBounds(next)) {
        // The exponential makes the decay of the speed independent of how the time is split into
        // frames.
        velocity_ *= std::exp(-kFriction * dt);
        if (std::fabs(velocity_) < kStopSpeed) mode_ = Mode::Idle;
        return next;
    }
    if (!bounce_) {
        mode_ = Mode::Idle;
        return clamp(next);
    }
    // Past a bound: brake hard, then settle back once slow or at the limit.
    velocity_ *= std::exp(-kOverscrollFriction * dt);
    const float over = next > hi_ ? next - hi_ : lo_ - next;
    if (over >= maxOverscroll_) next = next > hi_ ? hi_ + maxOverscroll_ : lo_ - maxOverscroll_;
    // The position is already cut to the limit, so the settle starts from the very value returned.
    if (std::fabs(velocity_) < kStopSpeed || over >= maxOverscroll_) startSettle(next);
    return next;
}

}  // namespace engine::ui
