/*
 * Implements actions that do all their work in update and ignore the progress passed to it. The
 * create functions call autorelease before returning, and the actions that touch a node do nothing
 * without a target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& func) {
    auto* a = new CallFunc();
    a->func_ = func;
    a->autorelease();
    return a;
}

CallFunc* CallFunc::clone() const { return create(func_); }

void CallFunc::update(double) {
    // Calling an empty std::function throws std::bad_function_call, so an empty one is skipped.
    if (func_) func_();
}

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(double) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    a->autorelease();
    return a;
}

void RemoveSelf::update(double) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
