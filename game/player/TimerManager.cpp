/*
 * Turns a repeating engine timer into one call a second to the registered listeners, which hear
 * nothing until init has run.
 */
#include "game/player/TimerManager.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {
constexpr float kTickSeconds = 1.0f;
}  // namespace

TimerManager::~TimerManager() { engine::Director::getInstance().getScheduler().unschedule(kTimerKey, this); }

void TimerManager::init() {
    // The callback captures a bare this, so the destructor has to unschedule with the same key and
    // target.
    engine::Director::getInstance().getScheduler().schedule([this](float dt) { timerCallBack(dt); }, this, kTickSeconds,
                                                            engine::kRepeatForever, kTickSeconds, false, kTimerKey);
}

void TimerManager::timerCallBack(float) {
    listeners_.forEach([](TimerChangeListener* listener) { listener->OnTimeChangeWithOneSecond(); });
}
