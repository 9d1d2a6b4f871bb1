/*
 * Combines child actions into one action that plays them in order, side by side, or repeatedly.
 * Sequence, Spawn and Repeat turn their progress back into seconds, work out each child's own
 * progress from that, and drive the child through update, never step. RepeatForever has no total
 * duration, so it steps its inner action and restarts it whenever it is done. Each class holds a
 * reference to its children until its destructor, and a child that removes the target mid-update
 * clears target_, which ends the loops.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& in) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : in) {
        // Nulls are dropped here, so starts_ and finished_, sized from the result, line up with
        // the filtered list and not with the caller's.
        if (!a) continue;
        a->retain();
        out.push_back(a);
    }
    return out;
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& in) {
    std::vector<FiniteTimeAction*> out;
    // Clones are not retained here; createWithVector takes the references.
    for (const FiniteTimeAction* a : in) out.push_back(a->clone());
    return out;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

}  // namespace

// --- Sequence ------------------------------------------------------------

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* seq = new Sequence();
    seq->actions_ = retainAll(actions);
    double total = 0.0;
    for (FiniteTimeAction* a : seq->actions_) {
        // Each child's start is the sum of the durations before it: lengths 1, 0.5 and 2 give
        // starts 0, 1 and 1.5 and a total of 3.5.
        seq->starts_.push_back(total);
        total += a->getDuration();
    }
    seq->initWithDuration(total);
    seq->autorelease();
    return seq;
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return createWithVector(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only a child that is under way needs stopping. Clearing the flag afterwards tells an update
    // still on the call stack that this was done.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// With lengths 1, 0.5 and 2, t = 0.4 means 1.4 s: the first child is finished with update(1), then
// the second gets (1.4 - 1) / 0.5 = 0.8. A long frame can thus finish several children in order. A
// zero-length child ends as soon as it is reached, so the division below never sees a zero length
// while time runs forward.
void Sequence::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    while (current_ < actions_.size()) {
        // A child may remove the target (RemoveSelf), which stops this sequence.
        if (!target_) return;
        FiniteTimeAction* child = actions_[current_];
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double length = child->getDuration();
        if (t >= 1.0 || now + kTimeEpsilon >= start + length) {
            child->update(1.0);
            // If update(1) made the sequence stop, the child has been stopped already and the flag
            // is false.
            if (currentStarted_) child->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        child->update((now - start) / length);
        return;
    }
}

// --- Spawn ---------------------------------------------------------------

Spawn* Spawn::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->actions_ = retainAll(actions);
    double longest = 0.0;
    for (FiniteTimeAction* a : spawn->actions_) longest = std::max(longest, a->getDuration());
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return createWithVector(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start together here, unlike in Sequence, where each starts when its turn comes.
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // finished_ is empty until the first start, so stopping a spawn that never ran leaves its
    // children alone.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

// With lengths 1 and 2, t = 0.25 means 0.5 s, so the children get 0.5 and 0.25. From t = 0.5 on
// the first is finished and skipped.
void Spawn::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        const double length = child->getDuration();
        if (t >= 1.0 || now + kTimeEpsilon >= length) {
            // Marked before update(1), because that call may stop the whole spawn; stop() then
            // passes over this child and the line below stops it exactly once.
            finished_[i] = true;
            child->update(1.0);
            child->stop();
        } else {
            child->update(now / length);
        }
    }
}

// --- Repeat --------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    // With times 0 the duration is 0 and the action ends on its first step without starting the
    // inner one.
    repeat->initWithDuration(action->getDuration() * times);
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

// A 2 s action repeated 3 times lasts 6 s; t = 0.75 means 4.5 s, so two rounds are complete and
// the third gets (4.5 - 4) / 2 = 0.25. A zero-length inner action runs all its rounds in one
// update.
void Repeat::update(double t) {
    const double now = t >= 1.0 ? duration_ : t * duration_;
    const double length = inner_->getDuration();
    while (count_ < times_) {
        if (!target_) return;
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const double start = length * count_;
        if (t >= 1.0 || now + kTimeEpsilon >= start + length) {
            inner_->update(1.0);
            if (innerStarted_) inner_->stop();
            innerStarted_ = false;
            ++count_;
            continue;
        }
        inner_->update((now - start) / length);
        return;
    }
}

// --- RepeatForever -------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* forever = new RepeatForever();
    action->retain();
    forever->inner_ = action;
    forever->autorelease();
    return forever;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// With a 0.5 s inner action, a step of 1.2 s leaves 0.7, then 0.2, and the third round stays
// unfinished at 0.2 s.
void RepeatForever::step(double dt) {
    inner_->step(dt);
    // Carry the time past each end into the next round; an instant inner
    // action runs once per frame.
    for (int rounds = 0; rounds < 1000 && target_ && inner_->isDone(); ++rounds) {
        // Read before the restart, which resets the elapsed time.
        const double left = inner_->leftover();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length action is done after every step, so without this break it would run
        // through all 1000 rounds.
        if (inner_->getDuration() <= 0.0) break;
        inner_->step(left);
    }
}

}  // namespace engine
