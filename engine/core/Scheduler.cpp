/*
 * Drives per-frame callbacks and keyed timers from one update() call a frame: first the update
 * entries by priority, then the timers. Callbacks may schedule and unschedule while this runs,
 * because removal only sets a flag while updating_ is true and the purge waits until both loops
 * are done. New update entries wait in pendingUpdates_ for a similar reason: updates_ holds
 * entries by value, and they must not move under a running callback. Timers are heap objects owned
 * here, so timers_ may grow at once without disturbing the one that is firing.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// A frame never fires one timer more often than this, so a huge frame time or
// a tiny interval cannot stall the loop.
constexpr int kMaxFiresPerFrame = 1000;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (Timer* t : timers_) delete t;
}

// Lower priority values run first, and the order number breaks ties. An entry already marked
// removed does not count as a duplicate, so a callback can unschedule its target and schedule it
// again within one frame.
void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    auto matches = [&](const UpdateEntry& e) { return e.target == target && !e.removed; };
    if (std::any_of(updates_.begin(), updates_.end(), matches) ||
        std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), matches))
        return;
    UpdateEntry entry{target, priority, nextOrder_++, paused, false, std::move(callback)};
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    updates_.push_back(std::move(entry));
    std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& e : updates_)
        if (e.target == target) e.removed = true;
    for (auto& e : pendingUpdates_)
        if (e.target == target) e.removed = true;
    if (!updating_) purgeRemoved();
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    for (Timer* t : timers_) {
        if (!t->removed && t->target == target && t->key == key) {
            // Rescheduling an existing key changes its interval only.
            t->interval = std::max(0.0f, interval);
            return;
        }
    }
    // With no delay, delayDone starts true and the first call comes after one interval. With a
    // delay, the first call comes at its end and counts towards repeat.
    auto* timer = new Timer{target, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay),
                            repeat, 0, 0.0, delay <= 0.0f, paused, false};
    timers_.push_back(timer);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (Timer* t : timers_)
        if (t->target == target && t->key == key) t->removed = true;
    if (!updating_) purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->removed = true;
    // This call also purges the timers marked above, unless an update is running.
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer* t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::pauseTarget(void* target) {
    for (auto& e : updates_)
        if (e.target == target) e.paused = true;
    for (auto& e : pendingUpdates_)
        if (e.target == target) e.paused = true;
    for (Timer* t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (auto& e : updates_)
        if (e.target == target) e.paused = false;
    for (auto& e : pendingUpdates_)
        if (e.target == target) e.paused = false;
    for (Timer* t : timers_)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    // A live update entry answers for the target; its timers are asked only when there is none.
    for (const auto& e : updates_)
        if (e.target == target && !e.removed) return e.paused;
    for (const Timer* t : timers_)
        if (t->target == target && !t->removed) return t->paused;
    return false;
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; });
}

// Adds one frame to the timer and makes the calls now due; false tells update() that the timer is
// finished. For a limited timer timesFired goes up after each call, so repeat = 2 gives three
// calls: counts 1 and 2 pass, 3 exceeds it.
bool Scheduler::fireTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return true;
        // Time beyond the delay is kept and counts towards the first interval, still in this
        // frame.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.delayDone = true;
        timer.callback(static_cast<float>(timer.delay));
        // The callback may have unscheduled its own timer. That only marks it during an update, so
        // the timer can still be read here.
        if (timer.removed) return false;
        if (timer.repeat != kRepeatForever && ++timer.timesFired > timer.repeat) return false;
    }
    if (timer.interval <= 0.0) {
        // Every-frame timers fire once per frame with that frame's time.
        if (timer.elapsed <= 0.0 && dt <= 0.0) return true;
        timer.callback(static_cast<float>(timer.elapsed));
        timer.elapsed = 0.0;
        if (timer.removed) return false;
        return timer.repeat == kRepeatForever || ++timer.timesFired <= timer.repeat;
    }
    for (int fires = 0; fires < kMaxFiresPerFrame && timer.elapsed + kTimeEpsilon >= timer.interval; ++fires) {
        // The remainder carries over: with an interval of 0.25 and frames of 0.1 the call comes on
        // the third frame, at 0.3, and 0.05 is kept. The tolerance can let a call come slightly
        // early, hence the clamp at zero.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        timer.callback(static_cast<float>(timer.interval));
        if (timer.removed) return false;
        if (timer.repeat != kRepeatForever && ++timer.timesFired > timer.repeat) return false;
    }
    return true;
}

void Scheduler::update(double frameDt) {
    const double dt = frameDt * timeScale_;
    updating_ = true;

    for (std::size_t i = 0; i < updates_.size(); ++i) {
        // Entries are only marked while updating, so the callback stays alive
        // even when it unschedules itself or its target dies.
        if (updates_[i].removed || updates_[i].paused) continue;
        updates_[i].callback(static_cast<float>(dt));
    }

    // Timers added by callbacks lie beyond this count and wait for the next frame.
    const std::size_t timersAtStart = timers_.size();
    for (std::size_t i = 0; i < timersAtStart; ++i) {
        Timer* timer = timers_[i];
        if (timer->removed || timer->paused) continue;
        if (!fireTimer(*timer, dt)) timer->removed = true;
    }

    updating_ = false;
    purgeRemoved();
    if (!pendingUpdates_.empty()) {
        std::vector<UpdateEntry> pending;
        pending.swap(pendingUpdates_);
        // updating_ is false by now, so these go straight into updates_, taking new order numbers
        // in the order they were queued.
        for (auto& e : pending)
            if (!e.removed) scheduleUpdate(e.target, e.priority, e.paused, std::move(e.callback));
    }
}

void Scheduler::purgeRemoved() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    // A partition keeps all the pointers, so the dead ones can be deleted from the tail; remove_if
    // would leave unspecified values there. Being stable, it also keeps the firing order.
    auto dead = std::stable_partition(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; });
    for (auto it = dead; it != timers_.end(); ++it) delete *it;
    timers_.erase(dead, timers_.end());
}

}  // namespace engine
