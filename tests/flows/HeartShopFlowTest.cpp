// A player who runs out of hearts: the level is lost with the last heart, the
// level popup's start opens the heart shop, one heart is bought with exactly
// its price and the same level is played again.
#include "flows/StoryFlowSupport.h"

#include <gtest/gtest.h>

namespace flows {
namespace {

using HeartShopFlow = StoryFlowTest;

TEST_F(HeartShopFlow, LosingTheLastHeartLeadsToTheShopWhereTheExactPriceBuysTheNextGame) {
    // One heart, twelve coins (the price of one heart), the next heart far away.
    seedPlayer(1, 12, 1199, 2);
    const std::string shot = "press 360 800\nmove 360 800\nrelease 360 800\n";
    const RunResult r = run("--size 90x160 " + testLevelOptions(),
                            // Level 2 has one shot that cannot win: the heart goes with it.
                            "wait 4\ntap-node btnstory\nwait 3\ntap-node Button_close\nwait 2\n"
                            "tap-node 2\nwait 2\ntap-node retrybtn\nwait 3\nexpect-node guide_text\ntap 360 640\n"
                            "wait 4\n" + shot + "wait 4\n"
                            // Out of shots, no continue bought: back to the map with no heart left.
                            "expect-node btnaddstep\ntap-node btnclose\nwait 3\nexpect-node Panel_level\n"
                            // The uncollected daily bonus opens again with the map.
                            "tap-node Button_close\nwait 1\n"
                            // Start again: the shop opens instead of the level.
                            "tap-node 2\nwait 2\ntap-node retrybtn\nwait 1\nexpect-node itembuy\n"
                            "tap-node itembuy\nwait 1\n"
                            // The bought heart starts the level.
                            "tap-node retrybtn\nwait 3\nexpect-node guide_text\ntap 360 640\nwait 4\n" + shot +
                                "wait 4\nexpect-node btnaddstep\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const MiscRecord saved = savedPlayer();
    EXPECT_EQ(saved[MiscRecord::Coin], 0) << "the heart cost exactly the twelve coins";
    EXPECT_EQ(saved[MiscRecord::Energy], 0) << "the bought heart was spent on the replay";
}

}  // namespace
}  // namespace flows
