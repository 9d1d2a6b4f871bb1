/*
 * Feeds argument lists to parseLaunchOptions and checks the stats interval, the two mode flags and
 * the refusal of bad intervals.
 */
#include "engine/core/LaunchOptions.h"

#include <gtest/gtest.h>

using engine::LaunchOptions;

namespace {

TEST(StatsAndLogicOptions, StatsAtExitOrEveryNSecondsAndLogicOnlyIsHeadless) {
    const struct {
        std::vector<std::string> args;
        // -1 means no stats were asked for; 0 is what a plain `--stats` stores.
        double every;
        bool logicOnly;
    } cases[] = {
        {{}, -1, false},
        {{"--stats"}, 0, false},
        {{"--stats=5"}, 5, false},
        {{"--logic-only", "--stats=1"}, 1, true},
    };
    for (const auto& c : cases) {
        LaunchOptions o;
        std::string error;
        ASSERT_TRUE(engine::parseLaunchOptions(c.args, o, error)) << error;
        EXPECT_EQ(o.statsEvery, c.every);
        EXPECT_EQ(o.logicOnly, c.logicOnly);
        // `--headless` is not passed in any case, so logic-only must switch it on.
        EXPECT_EQ(o.headless, c.logicOnly);
    }
    // An explicit 0 is refused although plain `--stats` stores that value.
    for (const std::string bad : {"--stats=0", "--stats=", "--stats=2s", "--stats=-3", "--stats=999999"}) {
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(engine::parseLaunchOptions({bad}, o, error)) << bad;
        EXPECT_NE(error.find("--stats="), std::string::npos) << error;
    }
}

}  // namespace
