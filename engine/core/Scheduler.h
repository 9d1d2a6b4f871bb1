#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX - 1;

/// Runs per-frame updates (in priority order, then registration order) and
/// keyed timers. Targets are opaque pointers (usually nodes). Every frame the
/// Director calls `update(dt)` once. Entries may be added or removed from
/// inside any callback; removals take effect at once, additions next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    /// Time tolerance (s) for comparing accumulated frame times with targets,
    /// so that 60 frames of 1/60 s count as exactly one second.
    static constexpr double kTimeEpsilon = 1e-6;

    Scheduler();
    ~Scheduler();

    /// Per-frame update for `target`; a second call for the same target is ignored.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);

    /// `callback` after `delay`, then every `interval` (0 = every frame),
    /// `repeat` extra times (kRepeatForever = endless). Re-using a key replaces
    /// the interval of the existing timer, as a reschedule.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Time scale for every update and timer (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Advances one frame of `dt` seconds.
    void update(double dt);

    std::size_t timerCount() const;

private:
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t order;
        bool paused;
        bool removed;
        Callback callback;
    };
    struct Timer {
        void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned timesFired;
        double elapsed;
        bool delayDone;
        bool paused;
        bool removed;
    };
    void purgeRemoved();
    bool fireTimer(Timer& timer, double dt);

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer*> timers_;
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace engine
