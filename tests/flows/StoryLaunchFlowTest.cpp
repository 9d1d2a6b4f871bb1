// The launch wiring, through the real executable: the one-second timer runs
// from launch, coming back from the background credits the hearts earned
// while away, and the tutorial table is there for the levels that have one.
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
    // timer's ticks can bring it, since the fixed clock does not move. (A full
    // 1,200 s countdown works the same and costs a store write a second.)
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
    const RunResult r =
        run("--size 36x64 " + clockOptions(), "wait 2\nbackground\nadvance-clock 3600\nforeground\nwait 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const MiscRecord saved = savedPlayer();
    EXPECT_EQ(saved[MiscRecord::Energy], 4);
    // Two seconds ticked before leaving; the hour credits three whole hearts
    // and leaves the running countdown where it was (one more tick after return).
    EXPECT_EQ(saved[MiscRecord::EnergyCountdown], 1200 - 3);
}

// The tutorial table is read at launch: the test level 1 has a row in
// "Guide.txt" and opens with its card; level 3 has none and opens without.
TEST_F(StoryLaunchFlow, ALevelWithATutorialRowOpensWithItsCard) {
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        std::filesystem::remove(storePath());
        std::filesystem::remove_all(dir / "resources");
        seedPlayer(5, 0, 0, 3);
        const RunResult r =
            run("--size 90x160 " + testLevelOptions(),
                "wait 4\ntap-node btnstory\nwait 3\ntap-node Button_close\nwait 2\ntap-node " + std::to_string(level) +
                    "\nwait 2\ntap-node retrybtn\nwait 3\nexpect-node storylayer\nprint-tree\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.find("GameGuideLayer") != std::string::npos, level == 1) << r.out.substr(0, 2000);
    }
}

}  // namespace
}  // namespace flows
