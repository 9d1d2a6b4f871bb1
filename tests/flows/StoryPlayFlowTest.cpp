// Story levels played through the real executable on the purpose-built test
// levels: title, level map, level popup, the story screen, its result popups
// and what they store.
#include "flows/StoryFlowSupport.h"

#include <gtest/gtest.h>

namespace flows {
namespace {

// From the title to the level's first shot: the map (after closing the daily
// bonus), the level's button, the popup's start button, then the tutorial
// card of levels that have one.
std::string startLevel(int level, bool withTutorial) {
    std::string s = "wait 4\ntap-node btnstory\nwait 3\ntap-node Button_close\nwait 2\ntap-node " +
                    std::to_string(level) + "\nwait 2\ntap-node retrybtn\nwait 3\n";
    if (withTutorial) s += "expect-node guide_text\ntap 360 640\n";
    return s + "wait 4\n";
}

// One shot released at (x, 800): well above the launcher, straight or aside.
std::string shootAt(int x) {
    const std::string at = std::to_string(x) + " 800\n";
    return "press " + at + "move " + at + "release " + at;
}

using StoryPlayFlow = StoryFlowTest;

TEST_F(StoryPlayFlow, AWonLevelStoresItsStarsAndAWorseReplayKeepsTheBest) {
    struct Case {
        int level;
        int storedBefore;  // -1: nothing stored
        int storedAfter;
    };
    const Case cases[] = {
        {1, -1, 2},   // three stars
        {1, 1, 2},    // a better replay raises the record
        {3, -1, -1},  // one star is index 0, what an absent record means: nothing is written
        {3, 1, 1},    // a one-star replay keeps the two stars won before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " stored " + std::to_string(c.storedBefore));
        std::filesystem::remove(storePath());
        seedPlayer(5, 0, 0, 3);
        const std::string key = "star" + std::to_string(c.level);
        if (c.storedBefore >= 0) storeInt(key, c.storedBefore);
        const RunResult r =
            run("--size 90x160 " + testLevelOptions(),
                startLevel(c.level, c.level == 1) + shootAt(360) + "\nwait 10\nexpect-node nextlevelbtn\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(storedInt(key, -1), c.storedAfter);
        const MiscRecord saved = savedPlayer();
        // The level took its heart and unlocked the next one.
        EXPECT_EQ(saved[MiscRecord::Energy], 4);
        EXPECT_EQ(saved[MiscRecord::PlayLevel], std::max(3, c.level + 1));
        std::filesystem::remove_all(dir / "resources");
    }
}

TEST_F(StoryPlayFlow, ALostLevelGoesOnForTenCoins) {
    seedPlayer(5, 10, 0, 2);
    const RunResult r =
        run("--size 90x160 " + testLevelOptions(), startLevel(2, true) + shootAt(360) + "\nwait 4\n" +
                                                       // Out of shots: buy ten more, then the red and the orange shot.
                                                       "tap-node btnaddstep\nwait 2\n" + shootAt(360) + "\nwait 2\n" +
                                                       shootAt(150) + "\nwait 10\nexpect-node nextlevelbtn\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const MiscRecord saved = savedPlayer();
    EXPECT_EQ(saved[MiscRecord::Coin], 0);
    EXPECT_EQ(saved[MiscRecord::PlayLevel], 3);
    EXPECT_EQ(storedInt("star2", -1), 2);
}

TEST_F(StoryPlayFlow, NineCoinsBuyNoContinue) {
    seedPlayer(5, 9, 0, 2);
    const RunResult r = run("--size 90x160 " + testLevelOptions(),
                            startLevel(2, true) + shootAt(360) + "\nwait 4\n" +
                                "tap-node btnaddstep\nwait 2\nexpect-node btnaddstep\ntap-node btnclose\nwait 3\n"
                                "expect-node Panel_level\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const MiscRecord saved = savedPlayer();
    EXPECT_EQ(saved[MiscRecord::Coin], 9);
    EXPECT_EQ(saved[MiscRecord::PlayLevel], 2);
    EXPECT_EQ(saved[MiscRecord::Energy], 4);
}

}  // namespace
}  // namespace flows
