/*
 * Drives the one-second timer frame by frame, 60 frames to a second, and checks which listeners it
 * calls and when. The timer runs on the director's scheduler, so it outlasts a scene change and
 * halts while the animation is stopped. Listeners are called in the order they were added, and the
 * list may change during a round. The last test joins the timer to the player's record: Load
 * registers the part, and its ticks then count the refill down and save each second.
 */
#include "game/player/TimerManager.h"

#include "CountingListener.h"
#include "PlayerFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerMiscData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game_testing::CountingListener;

class TimerManagerTest : public game_testing::PlayerTest {
protected:
    void releaseObjects() override { misc.reset(); }
    std::unique_ptr<PlayerMiscData> misc;
};

TEST_F(TimerManagerTest, FirstTickAfterOneSecondThenEverySecond) {
    CountingListener listener;
    timer->AddTimerChangeListener(&listener);
    step(59);
    EXPECT_EQ(listener.timerCalls, 0);
    step(1);
    EXPECT_EQ(listener.timerCalls, 1);
    step(59);
    EXPECT_EQ(listener.timerCalls, 1);
    // In total 60 + 59 + 61 = 180 frames, three whole seconds.
    step(61);
    EXPECT_EQ(listener.timerCalls, 3);
}

TEST_F(TimerManagerTest, KeepsTickingAcrossSceneChangesButNotInTheBackground) {
    CountingListener listener;
    timer->AddTimerChangeListener(&listener);
    step(60);
    engine::Director& director = engine::Director::getInstance();
    director.replaceScene(engine::Scene::create());
    step(120);
    EXPECT_EQ(listener.timerCalls, 3);
    director.stopAnimation();
    // Ten seconds of frames while stopped give no ticks and are not made up later: the 60 frames
    // after the restart bring just one.
    step(600);
    EXPECT_EQ(listener.timerCalls, 3);
    director.startAnimation();
    step(60);
    EXPECT_EQ(listener.timerCalls, 4);
}

TEST_F(TimerManagerTest, ListenersInOrderOnceEachAndRemovableWhileCalled) {
    std::vector<int> order;
    CountingListener first, second, third;
    first.onCall = [&] { order.push_back(1); };
    second.onCall = [&] {
        order.push_back(2);
        timer->RemoveTimerChangeListener(&second);
        // The third listener is removed while its turn in the same round is still to come, and it
        // must not be called any more. The next round reaches only the first, hence 1, 2, 1.
        timer->RemoveTimerChangeListener(&third);
    };
    third.onCall = [&] { order.push_back(3); };
    timer->AddTimerChangeListener(&first);
    timer->AddTimerChangeListener(&second);
    timer->AddTimerChangeListener(&first);
    timer->AddTimerChangeListener(&third);
    // A null listener must be ignored; if it were kept, the next tick would call through it.
    timer->AddTimerChangeListener(nullptr);
    step(120);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST_F(TimerManagerTest, InitTwiceSchedulesOneTimerAndFreeingUnschedules) {
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    // Other timers may already be scheduled, so only the difference from this count is checked.
    const std::size_t before = scheduler.timerCount();
    auto* other = new TimerManager();
    other->init();
    other->init();
    EXPECT_EQ(scheduler.timerCount(), before + 1);
    // Freeing the manager has to take its scheduler entry along, or the next second would call a
    // dead object.
    other->release();
    EXPECT_EQ(scheduler.timerCount(), before);
}

// 1,200 simulated seconds of frames with the clock moving along: the heart
// arrives exactly at the last second, and every second before it the record
// is written once, stamped with that second's time.
TEST_F(TimerManagerTest, TwentyMinutesOfFramesBringExactlyOneHeart) {
    misc = std::make_unique<PlayerMiscData>(timer);
    misc->Load();
    misc->AddEnergy(-1);
    CountingListener listener;
    misc->AddEnergyChangeListener(&listener);
    const int32_t start = now();
    ASSERT_EQ(storedMisc().saveTime, start);

    int writes = 0;
    int32_t lastSave = storedMisc().saveTime;
    for (int second = 1; second <= 1200; ++second) {
        // The clock moves before the frames, so the tick on the 60th frame stamps start + second.
        clock->advance(1);
        step(59);
        // The save time doubles as a write detector: a save during these 59 frames would already
        // carry the new second.
        ASSERT_EQ(storedMisc().saveTime, lastSave) << "no write inside second " << second;
        step(1);
        const PlayerMiscRecord stored = storedMisc();
        if (stored.saveTime != lastSave) ++writes;
        lastSave = stored.saveTime;
        if (second < 1200) {
            ASSERT_EQ(stored.energy, 4) << "second " << second;
            ASSERT_EQ(stored.saveTime, start + second);
            // Only one heart is missing, so the time to the next heart and the time to full are
            // the same.
            ASSERT_EQ(stored.energyCountdown, 1200 - second);
            ASSERT_EQ(stored.energyFullCountdown, 1200 - second);
            ASSERT_EQ(listener.energyCalls, 0);
        }
    }
    EXPECT_EQ(writes, 1199) << "the last second's save is at full energy and keeps the stamp";
    // 1200 seconds of 60 frames each.
    EXPECT_EQ(loop.framesStepped(), 72000u);
    EXPECT_EQ(misc->GetEnergy(), 5);
    EXPECT_EQ(listener.energyCalls, 1);
    const PlayerMiscRecord stored = storedMisc();
    EXPECT_EQ(stored.energy, 5);
    EXPECT_EQ(stored.energyCountdown, 0);
    EXPECT_EQ(stored.energyFullCountdown, 0);

    runSeconds(5);
    EXPECT_EQ(storedMisc(), stored) << "nothing is written once full";
}

}  // namespace
