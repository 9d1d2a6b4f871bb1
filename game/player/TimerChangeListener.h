#pragma once

/// Called once a second by the TimerManager while the game runs.
class TimerChangeListener {
public:
    virtual ~TimerChangeListener() = default;
    virtual void OnTimeChangeWithOneSecond() = 0;
};
