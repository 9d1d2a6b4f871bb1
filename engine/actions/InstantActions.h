/*
 * Declares actions that take effect in a single update call, either on the target node or through
 * a stored function. Each clone goes through the class's create, so a copy carries the settings
 * and not the target.
 */
#pragma once
#include "engine/actions/Action.h"

#include <functional>

namespace engine {

/// Calls a function when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    CallFunc* clone() const override;
    void update(double t) override;

private:
    std::function<void()> func_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    void update(double t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    void update(double t) override;
};

/// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    // Passes cleanup_ on, because a plain create() would turn false back into the default true.
    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(double t) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
