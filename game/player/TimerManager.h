#pragma once
#include "engine/base/Ref.h"
#include "game/player/ListenerList.h"
#include "game/player/TimerChangeListener.h"

/// The game's one-second clock: a repeating engine timer that calls every
/// registered TimerChangeListener once a second. It is scheduled with itself
/// as the target, not on a screen, so it keeps ticking across scene changes;
/// it stops only while the frame loop is stopped (app in the background).
class TimerManager : public engine::Ref {
public:
    static constexpr const char* kTimerKey = "TimerManager.oneSecond";

    TimerManager() = default;
    /// Unschedules the timer, so a manager that is freed is never called.
    ~TimerManager() override;

    /// Schedules timerCallBack every 1.0 s, first call one second from now,
    /// never paused, on the Director's current scheduler. Calling it again
    /// changes nothing.
    void init();
    /// Calls OnTimeChangeWithOneSecond on every registered listener in order.
    void timerCallBack(float dt);

    /// Appends unless already registered. The list does not own listeners.
    void AddTimerChangeListener(TimerChangeListener* listener) { listeners_.add(listener); }
    void RemoveTimerChangeListener(TimerChangeListener* listener) { listeners_.remove(listener); }
    bool HasTimerChangeListener(const TimerChangeListener* listener) const { return listeners_.contains(listener); }

private:
    ListenerList<TimerChangeListener> listeners_;
};
