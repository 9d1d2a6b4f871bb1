// The story loop through the real executable with keys only (no tap, press,
// move or release): the title's focus opens the level map, the map's focus
// the level's popup, its start button the level; keys dismiss the tutorial
// card, swap, pause and continue through the pause popup's focus, aim and
// fire; the result popups are answered by their focus or the back key.
// Checked on what the run stored.
#include "flows/StoryFlowSupport.h"

#include <gtest/gtest.h>

namespace flows {
namespace {

// From the title to the level's tutorial card gone and the ready-go over:
// up shows the title's focus, up again reaches play; the daily bonus is
// closed by the back key; the map's focus stands on the highest open level.
// The title gets a long first wait: its pictures load on worker threads,
// which a busy machine slows down.
const char* const kToLevel = R"(wait 8
key up
key up
key return
wait 3
expect-node Button_close
key escape
wait 2
expect-node mapfocus
shot map-focus.png
key return
wait 2
expect-node retrybtn
shot popup-focus.png
key return
wait 3
expect-node guide_text
key space
wait 4
expect-node storyfocus
)";

using StoryKeysFlow = StoryFlowTest;

TEST_F(StoryKeysFlow, LevelOneIsWonWithKeysOnlyAndNextLeadsOnThroughTheFocus) {
    seedPlayer(5, 0, 0, 1);
    // Two swaps give the ready bubble back; the pause opens by Escape and
    // continues by Return on its focused button; a shot aimed aside by the
    // left key wins the level, whose popup's focus comes to next.
    const std::string script = std::string(kToLevel) +
                               "key tab\nwait 0.5\nkey tab\nwait 0.5\n"
                               "key escape\nwait 0.5\nexpect-node btncontinue\nkey return\nwait 0.5\n"
                               "key left 0.4\nkey space\nwait 10\nexpect-node nextlevelbtn\nshot won.png\n"
                               "key return\nwait 4\nexpect-node selectmenu\nexpect-node retrybtn\nquit\n";
    const RunResult r = run("--size 90x160 " + testLevelOptions(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(storedInt("star1", -1), 2) << "three stars";
    const MiscRecord saved = savedPlayer();
    // Next: the won level's heart comes back and its three coins land on the map.
    EXPECT_EQ(saved[MiscRecord::Energy], 5);
    EXPECT_EQ(saved[MiscRecord::Coin], 3);
    EXPECT_EQ(saved[MiscRecord::PlayLevel], 2);
}

TEST_F(StoryKeysFlow, TheOutOfShotsPopupAnswersTheKeys) {
    // Level 2's one shot cannot win. Return presses the focused offer (ten
    // more shots for ten coins), after which a straight and an aimed shot
    // win; Escape is the close button, back to the map.
    struct Case {
        const char* answer;
        const char* after;
        int coinsAfter;
        int playLevelAfter;
    };
    const Case cases[] = {
        {"key return\nwait 2\nkey space\nwait 3\nkey left 0.7\nkey space\nwait 10\n", "nextlevelbtn", 0, 3},
        {"key escape\nwait 3\n", "Panel_level", 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::filesystem::remove(storePath());
        std::filesystem::remove_all(dir / "resources");
        seedPlayer(5, 10, 0, 2);
        const std::string script = std::string(kToLevel) + "key space\nwait 4\nexpect-node btnaddstep\n" + c.answer +
                                   "expect-node " + c.after + "\nquit\n";
        const RunResult r = run("--size 90x160 " + testLevelOptions(), script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const MiscRecord saved = savedPlayer();
        EXPECT_EQ(saved[MiscRecord::Coin], c.coinsAfter);
        EXPECT_EQ(saved[MiscRecord::PlayLevel], c.playLevelAfter);
        EXPECT_EQ(saved[MiscRecord::Energy], 4);
    }
}

}  // namespace
}  // namespace flows
