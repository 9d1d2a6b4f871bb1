// The launch wiring of the player's hearts, through the real executable: the
// one-second timer runs from launch, and coming back from the background
// credits the hearts earned while away.
#include "flows/StoryFlowSupport.h"

#include <gtest/gtest.h>

namespace flows {
namespace {

using StoryLaunchFlow = StoryFlowTest;

TEST_F(StoryLaunchFlow, TheOneSecondTimerRefillsAHeartFromLaunch) {
    struct Case {
        const char* wait;
        int energy;
    };
    // The next heart is 30 s away when the game starts; nothing but the
    // timer's ticks can bring it, since the fixed clock does not move.
    for (const Case& c : {Case{"wait 28\nquit\n", 3}, Case{"wait 32\nquit\n", 4}}) {
        SCOPED_TRACE(c.wait);
        std::filesystem::remove(storePath());
        seedPlayer(3, 0, 30);
        const RunResult r = run("--size 36x64 " + clockOptions(), c.wait);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const MiscRecord saved = savedPlayer();
        EXPECT_EQ(saved[MiscRecord::Energy], c.energy);
    }
}

TEST_F(StoryLaunchFlow, ComingBackAfterAnHourCreditsThreeHearts) {
    seedPlayer(1, 0, 1200);
    const RunResult r = run("--size 36x64 " + clockOptions(),
                            "wait 2\nbackground\nadvance-clock 3600\nforeground\nwait 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const MiscRecord saved = savedPlayer();
    EXPECT_EQ(saved[MiscRecord::Energy], 4);
    // Two seconds ticked before leaving; the hour credits three whole hearts
    // and leaves the running countdown where it was (one more tick after return).
    EXPECT_EQ(saved[MiscRecord::EnergyCountdown], 1200 - 3);
}

}  // namespace
}  // namespace flows
