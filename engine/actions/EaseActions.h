/*
 * Declares a family of interval actions that drive another interval action, held in inner_, along
 * a different progress curve. ActionEase declares the shared start, stop and update overrides,
 * while each concrete class supplies its own ease(), create and clone. The two power curves also
 * carry a rate.
 */
#pragma once
#include "engine/actions/Action.h"

namespace engine {

/// Wraps an interval action and reshapes its progress curve. Progress 0 and 1
/// pass through unchanged, so the wrapped action still ends exactly.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    bool initWithAction(ActionInterval* action);
    // Const, so a curve depends on t and the action's settings, not on earlier frames.
    virtual double ease(double t) const = 0;
    // Null until an action is set, and getInnerAction returns it unchecked.
    ActionInterval* inner_ = nullptr;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
protected:
    double ease(double t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
protected:
    double ease(double t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
protected:
    double ease(double t) const override;
};

/// t^rate: starts slow.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
protected:
    double ease(double t) const override;
    // With the default of 2, progress 0.5 becomes 0.25.
    float rate_ = 2;
};

/// t^(1/rate): ends slow.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
protected:
    double ease(double t) const override;
    // With the default of 2, progress 0.25 becomes 0.5.
    float rate_ = 2;
};

}  // namespace engine
