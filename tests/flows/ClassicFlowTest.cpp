// The classic mode through the real executable, headless: launch, loading
// and title, a classic game with scripted shots (a wall bounce and two
// matches, each checked on score and cells), pause and back to the title (the game is saved), the
// classic button again (the saved game comes back as it was drawn), then in
// a second run played on until it is lost, and a new game from the result
// popup. Checked on the stored records and on the pictures.
#include "ClassicPicture.h"
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr int kRows = 14, kCols = 11;
// 225 x 400 window for a 720 x 1280 design (fixed height): 0.3125 px per unit.
constexpr float kScale = 400.0f / 1280.0f;

using Saved = flows::StoredClassic;

using flows::distance;
using flows::Rgb;
constexpr auto cellCentre = flows::classicCellCentre;

class ClassicFlow : public flows::FlowTest {
protected:
    Saved readStore() { return readStoredClassic(); }

    // Mean colour of a 5 x 5 pixel patch around a design point.
    static Rgb patch(const engine::Image& image, float x, float y) {
        return flows::meanPatch(image, static_cast<int>(x * kScale), static_cast<int>((1280.0f - y) * kScale));
    }
};

// Seed 9 deals a fixed board and queue. The scripted shots (aim points in
// design units, pulled from above the launcher) are: one off the right wall
// that lands beside two bubbles of its kind in row 3 and removes them, one to
// the far left that lands in the emptied cell without a match, and one that
// removes a group of three of its kind plus itself.
struct ScriptedShot {
    int x, y;
    int32_t score, leftCount;
    std::vector<std::array<int, 2>> emptied;  // cells holding a bubble before, empty after
};
const std::vector<ScriptedShot>& scriptedShots() {
    static const std::vector<ScriptedShot> shots = {
        {700, 420, 45, 5, {{3, 0}, {3, 1}}},            // wall bounce, group of 3: 5 + 15 + 25
        {60, 700, 45, 4, {}},                           // no match: one miss counted
        {480, 700, 125, 4, {{1, 9}, {2, 9}, {3, 8}}},   // group of 4: + 5 + 15 + 25 + 35
    };
    return shots;
}

std::string classicScript(std::size_t shotCount) {
    std::ostringstream s;
    s << "wait 3\nexpect-node mainmenulayer\ntap-node btnclassic\nwait 2\nexpect-node classiclayer\n";
    for (std::size_t i = 0; i < shotCount; ++i) {
        const ScriptedShot& shot = scriptedShots()[i];
        s << "press 360 600\nmove " << shot.x << ' ' << shot.y << "\nrelease " << shot.x << ' ' << shot.y << "\nwait 2\n";
    }
    return s.str();
}

TEST_F(ClassicFlow, ScriptedShotsScoreAndEmptyTheExpectedCells) {
    // One run per prefix of the shots, each paused so the game is stored.
    std::vector<int32_t> previous;
    for (std::size_t n = 1; n <= scriptedShots().size(); ++n) {
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        const auto r = run("--size 180x320 --seed 9", classicScript(n) + "tap-node btnpause\nwait 0.5\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Saved saved = readStore();
        ASSERT_EQ(saved.record.size(), 12u);
        ASSERT_EQ(saved.cells.size(), static_cast<std::size_t>(kRows * kCols));
        const ScriptedShot& shot = scriptedShots()[n - 1];
        EXPECT_EQ(saved.record[0], shot.score) << "score after shot " << n;
        EXPECT_EQ(saved.record[3], shot.leftCount) << "misses left after shot " << n;
        for (const auto& [row, col] : shot.emptied) {
            EXPECT_EQ(saved.cells[row * kCols + col], -1) << "shot " << n << " cell " << row << "," << col;
            if (!previous.empty()) {
                EXPECT_NE(previous[row * kCols + col], -1) << "shot " << n << " cell " << row << "," << col;
            }
        }
        previous = saved.cells;
    }
}

TEST_F(ClassicFlow, PlayPauseLeaveResumeLoseAndPlayAgain) {
    const std::string first = classicScript(scriptedShots().size()) + R"(shot before.png
tap-node btnpause
wait 0.5
expect-node btncontinue
tap-node btnhome
wait 1
expect-node mainmenulayer
tap-node btnclassic
wait 1
expect-node classiclayer
shot resumed.png
background
foreground
quit
)";
    const auto a = run("--size 225x400 --seed 9", first);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err.find("has no widget"), std::string::npos) << a.err;

    // The pause saved the game: the dealt four rows less the five removed
    // bubbles, plus the one shot that stayed (row 3, column 1, kind 1).
    Saved saved = readStore();
    ASSERT_EQ(saved.record.size(), 12u);
    ASSERT_EQ(saved.cells.size(), static_cast<std::size_t>(kRows * kCols));
    int occupied = 0;
    for (int32_t cell : saved.cells) {
        EXPECT_TRUE(cell == -1 || (cell >= 1 && cell <= 7)) << cell;
        occupied += cell != -1;
    }
    EXPECT_EQ(occupied, 44 - 5 + 1);
    EXPECT_EQ(saved.cells[3 * kCols + 0], -1);
    EXPECT_EQ(saved.cells[3 * kCols + 1], 1) << "the unmatched shot";
    for (const auto& cell : scriptedShots().back().emptied) EXPECT_EQ(saved.cells[cell[0] * kCols + cell[1]], -1);
    for (int i = 4 * kCols; i < kRows * kCols; ++i) EXPECT_EQ(saved.cells[i], -1) << "nothing below row 3";
    const int32_t score = saved.record[0];
    EXPECT_EQ(score, scriptedShots().back().score);
    EXPECT_EQ(saved.record[1], score) << "the first game's score is the best so far";
    EXPECT_EQ(saved.record[2], 0) << "no new row after three shots";
    EXPECT_EQ(saved.record[3], 4) << "misses left";
    EXPECT_EQ(saved.record[4], 1) << "ready type";
    EXPECT_EQ(saved.record[5], 3) << "wait type";
    EXPECT_EQ(saved.record[6], 5) << "row interval";

    // The resumed screen draws the same board, cell for cell, and bubbles
    // of one kind look alike while different kinds do not.
    const engine::Image before = picture("before.png"), resumed = picture("resumed.png");
    std::map<int, std::vector<Rgb>> byKind;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const auto [x, y] = cellCentre(r, c);
            const Rgb was = patch(before, x, y), is = patch(resumed, x, y);
            EXPECT_LT(distance(was, is), 15.0f) << "cell " << r << "," << c;
            const int kind = saved.cells[r * kCols + c];
            // A kind's colour is read from the body beside the outlined symbol.
            if (kind != -1 && r > 0) byKind[kind].push_back(patch(resumed, x + 20, y));
        }
    for (const auto& [kind, colours] : byKind)
        for (const Rgb& c : colours) EXPECT_LT(distance(c, colours.front()), 60.0f) << "kind " << kind;
    for (const auto& [k1, c1] : byKind)
        for (const auto& [k2, c2] : byKind)
            if (k1 < k2) {
                EXPECT_GT(distance(c1.front(), c2.front()), 40.0f) << "kinds " << k1 << " and " << k2;
            }

    // Second run on the same data: the saved game again, played until a
    // bubble stays in the last row, then a new game from the result popup.
    std::ostringstream second;
    second << "wait 3\ntap-node btnclassic\nwait 1\nexpect-node classiclayer\n";
    for (int i = 0; i < 80; ++i) second << "tap " << 330 + (i % 3) * 30 << " 700\nwait 1\n";
    second << "wait 3\nexpect-node gameoverlayer\nexpect-node btnrestart\ntap-node btnrestart\nwait 2\n"
              "expect-node classiclayer\nbackground\nforeground\nquit\n";
    const auto b = run("--size 180x320 --seed 9", second.str());
    ASSERT_EQ(b.exitCode, 0) << b.err;

    // The lost game was discarded and the new one had no landed shot: no
    // board is saved, the record is a new game's, and the best score stays.
    saved = readStore();
    ASSERT_EQ(saved.record.size(), 12u);
    for (int32_t cell : saved.cells) ASSERT_EQ(cell, -1);
    EXPECT_EQ(saved.record[0], 0) << "current score";
    EXPECT_GE(saved.record[1], score) << "best score";
    EXPECT_EQ(saved.record[1] % 5, 0);
    EXPECT_EQ(saved.record[2], 0) << "addNum";
    EXPECT_EQ(saved.record[3], 5) << "misses allowed";
    EXPECT_EQ(saved.record[4], 0) << "no queue saved";
}

// Closing the program mid-game (the window's close button and the quit
// question both end the engine's loop, as the script's quit does) keeps the
// game of the last settled shot: no pause and no trip to the background.
TEST_F(ClassicFlow, ClosingMidGameKeepsTheLastSettledShotForTheNextLaunch) {
    const auto a = run("--size 225x400 --seed 9", classicScript(scriptedShots().size()) + "shot before.png\nquit\n");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const Saved closed = readStore();
    ASSERT_EQ(closed.record.size(), 12u);
    ASSERT_EQ(closed.cells.size(), static_cast<std::size_t>(kRows * kCols));
    const int32_t score = scriptedShots().back().score;
    EXPECT_EQ(closed.record[0], score) << "score";
    EXPECT_EQ(closed.record[1], score) << "best score";
    EXPECT_EQ(closed.record[3], scriptedShots().back().leftCount) << "misses left";
    EXPECT_EQ(closed.cells[3 * kCols + 1], 1) << "the unmatched shot";
    for (const auto& cell : scriptedShots().back().emptied) EXPECT_EQ(closed.cells[cell[0] * kCols + cell[1]], -1);

    // The next launch on the same data folder continues that game, and
    // closing it again without a shot leaves the store as it was.
    const auto b = run("--size 225x400 --seed 1",
                       "wait 3\ntap-node btnclassic\nwait 1\nexpect-node classiclayer\nshot resumed.png\nquit\n");
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const Saved again = readStore();
    EXPECT_EQ(again.cells, closed.cells);
    EXPECT_EQ(again.record[0], score);
    EXPECT_EQ(again.record[1], score);
    const engine::Image before = picture("before.png"), resumed = picture("resumed.png");
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const auto [x, y] = cellCentre(r, c);
            EXPECT_LT(distance(patch(before, x, y), patch(resumed, x, y)), 15.0f) << "cell " << r << "," << c;
        }
}

}  // namespace
