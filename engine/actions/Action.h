#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Base of everything a node can run. Time is in seconds; `update(t)` takes
/// the action's progress 0..1. Actions are owned by the ActionManager while
/// they run, keyed to their target.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    /// Tolerance (s) when comparing accumulated frame time with a duration, so
    /// that 60 frames of 1/60 s finish a one-second action exactly.
    static constexpr double kTimeEpsilon = 1e-6;

    /// A fresh copy that can run on another target.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; originalTarget_ = target; }
    /// Called once when the action finishes or is removed; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    virtual void step(double dt) = 0;
    virtual void update(double t) { (void)t; }
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

/// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    /// Time past the end that the last step carried (0 for unfinished actions).
    virtual double leftover() const { return 0.0; }

protected:
    double duration_ = 0.0;
};

/// Happens at once, on the first step after it starts.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
        leftover_ = 0.0;
    }
    void step(double dt) override {
        leftover_ = dt;
        done_ = true;
        update(1.0);
    }
    bool isDone() const override { return done_; }
    double leftover() const override { return leftover_; }
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
    double leftover_ = 0.0;
};

/// Runs over `duration` seconds. The step that reaches the duration calls
/// `update(1)` so that the end value is exact.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double duration) {
        duration_ = duration > 0.0 ? duration : 0.0;
        return true;
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0.0;
        done_ = false;
    }
    void step(double dt) override {
        elapsed_ += dt;
        if (elapsed_ + kTimeEpsilon >= duration_) {
            done_ = true;
            update(1.0);
        } else {
            update(elapsed_ / duration_);
        }
    }
    bool isDone() const override { return done_; }
    double getElapsed() const { return elapsed_; }
    double leftover() const override { return done_ && elapsed_ > duration_ ? elapsed_ - duration_ : 0.0; }
    ActionInterval* clone() const override = 0;

protected:
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace engine
