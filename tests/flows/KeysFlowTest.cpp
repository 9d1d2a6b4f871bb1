// The game through the real executable with keys only (no tap, no press,
// move or release): the title's focus opens the classic game, the pause
// opens by Escape and resumes through its focus, Tab swaps, and keys aim and
// fire until the game is lost; the result popup's focus starts a new game.
// Checked on the stored records and on the pictures of the focus.
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"

#include <cstdint>
#include <sstream>
#include <vector>

namespace {

constexpr int kCells = 14 * 11;

using Stored = flows::StoredClassic;

class KeysFlow : public flows::FlowTest {
protected:
    Stored runFresh(const std::string& script) {
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        const auto r = run("--size 225x400 --seed 9", script);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readStoredClassic();
    }
};

// From launch to the classic game's first pause, by keys: Return presses the
// title's focused button (the classic game), Escape pauses and saves.
const char* const kToFirstPause = R"(wait 3
expect-node mainmenulayer
key down
shot title-focus.png
key return
wait 2
expect-node classiclayer
key escape
wait 0.5
expect-node btncontinue
shot pause-focus.png
)";

TEST_F(KeysFlow, AClassicGameFromLaunchToGameOverWithKeysOnly) {
    // The record of the first pause: ready and waiting kinds (fields 4 and 5).
    const Stored first = runFresh(std::string(kToFirstPause) + "quit\n");
    ASSERT_EQ(first.record.size(), 12u);
    const int32_t ready = first.record[4], waiting = first.record[5];
    ASSERT_NE(ready, waiting) << "seed 9 deals two different kinds, so a swap shows";

    // Resume through the focus (down to replay, up again to continue,
    // Return), swap with Tab, pause again: the two kinds changed places.
    std::ostringstream script;
    script << kToFirstPause << "key down\nshot pause-replay.png\nkey up\nkey return\nwait 0.5\n"
           << "key tab\nwait 0.5\nkey escape\nwait 0.5\nexpect-node btncontinue\nkey escape\nwait 0.5\n";
    const std::string resumedAndSwapped = script.str();
    const Stored swapped = runFresh(resumedAndSwapped + "key escape\nwait 0.5\nquit\n");
    ASSERT_EQ(swapped.record.size(), 12u);
    EXPECT_EQ(swapped.record[4], waiting);
    EXPECT_EQ(swapped.record[5], ready);

    // Then aim and fire by keys until the game is lost, a little left and
    // right of straight up, and play again from the result popup's focus.
    for (int i = 0; i < 90; ++i) {
        static const char* const kTurns[] = {"key left 0.15", "key right 0.3", "key left 0.15"};
        script << kTurns[i % 3] << "\nkey " << (i % 2 == 0 ? "space" : "up") << "\nwait 1\n";
    }
    script << "wait 3\nexpect-node gameoverlayer\nshot result-focus.png\nkey return\nwait 2\n"
           << "expect-node classiclayer\nquit\n";
    const Stored lost = runFresh(script.str());
    ASSERT_EQ(lost.record.size(), 12u);
    // The script itself checked the result popup came (expect-node fails the run otherwise).
    EXPECT_EQ(lost.record[0], 0) << "the new game starts from nothing";
    EXPECT_EQ(lost.record[3], 5) << "with every miss left";
    ASSERT_EQ(lost.cells.size(), static_cast<std::size_t>(kCells));
    for (int32_t cell : lost.cells) EXPECT_EQ(cell, -1) << "the lost board was discarded";
}

}  // namespace
