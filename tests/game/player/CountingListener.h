/*
 * Records each notification and then runs an optional hook, so tests can count what player data
 * code announces and act in the middle of an announcement. Recording comes first, so the hook
 * already sees the current call in the counters. An empty hook is skipped.
 */
#pragma once
// One listener for every player data interface, counting what it hears.
#include "game/player/CoinChangeListener.h"
#include "game/player/EnergyChangeListener.h"
#include "game/player/ItemChangeListener.h"
#include "game/player/TimerChangeListener.h"

#include <functional>
#include <utility>
#include <vector>

namespace game_testing {

class CountingListener : public CoinChangeListener,
                         public EnergyChangeListener,
                         public ItemChangeListener,
                         public TimerChangeListener {
public:
    void OnCoinChange() override {
        ++coinCalls;
        if (onCall) onCall();
    }
    void OnEnergyChange() override {
        ++energyCalls;
        if (onCall) onCall();
    }
    void OnItemCountChange(bool flag, int itemId) override {
        itemCalls.emplace_back(flag, itemId);
        if (onCall) onCall();
    }
    void OnTimeChangeWithOneSecond() override {
        ++timerCalls;
        if (onCall) onCall();
    }

    int coinCalls = 0;
    int energyCalls = 0;
    int timerCalls = 0;
    // The arguments of each item notification in order of arrival; its size is the number of
    // calls.
    std::vector<std::pair<bool, int>> itemCalls;
    /// Runs inside every callback, after counting.
    std::function<void()> onCall;
};

}  // namespace game_testing
