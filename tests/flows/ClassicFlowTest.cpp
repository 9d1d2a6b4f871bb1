// The classic mode through the real executable, headless: launch, loading
// and title, a classic game with a straight shot, a side shot and one off
// the right wall, pause and back to the title (the game is saved), the
// classic button again (the saved game comes back as it was drawn), then in
// a second run played on until it is lost, and a new game from the result
// popup. Checked on the stored records and on the pictures.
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

struct Saved {
    std::vector<int32_t> record;
    std::vector<int32_t> cells;
};

std::vector<int32_t> decodeInts(const std::vector<uint8_t>& bytes) {
    std::vector<int32_t> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int32_t>(
            static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
            static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
    return out;
}

// Centre of a classic cell on the design screen for row parity 0.
std::array<float, 2> cellCentre(int row, int col) {
    const float left = 720.0f / 2 - 359.5f, top = 0.88f * 1280.0f;
    const float shift = row % 2 != 0 ? 31.0f : 0.0f;
    return {left + (2 * col + 1) * 31.0f + shift, top - 55.0f * row - 31.0f};
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

class ClassicFlow : public flows::FlowTest {
protected:
    Saved readStore() {
        engine::KeyValueStore store;
        Saved saved;
        if (!store.open((dir / "data" / "tessarine.sqlite").string())) {
            ADD_FAILURE() << "no store was written";
            return saved;
        }
        saved.record = decodeInts(store.getDataForKey("playerdata"));
        saved.cells = decodeInts(store.getDataForKey("bubbledata"));
        store.close();
        return saved;
    }

    // Mean colour of a 5 x 5 pixel patch around a design point.
    static Rgb patch(const engine::Image& image, float x, float y) {
        Rgb sum;
        const int cx = static_cast<int>(x * kScale), cy = static_cast<int>((1280.0f - y) * kScale);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const uint8_t* p = image.pixel(cx + dx, cy + dy);
                sum.r += p[0] / 25.0f, sum.g += p[1] / 25.0f, sum.b += p[2] / 25.0f;
            }
        return sum;
    }
    static float distance(Rgb a, Rgb b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
};

TEST_F(ClassicFlow, PlayPauseLeaveResumeLoseAndPlayAgain) {
    const std::string first = R"(wait 3
expect-node mainmenulayer
tap-node btnclassic
wait 2
expect-node classiclayer
tap 360 700
wait 1.5
tap 150 700
wait 1.5
press 360 600
move 700 420
release 700 420
wait 2
shot before.png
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
    const auto a = run("--size 225x400 --seed 7", first);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.err.find("has no widget"), std::string::npos) << a.err;

    // The pause saved the game: a board of plain colours with the four
    // first rows' bubbles (less what was removed) and the shots.
    Saved saved = readStore();
    ASSERT_EQ(saved.record.size(), 12u);
    ASSERT_EQ(saved.cells.size(), static_cast<std::size_t>(kRows * kCols));
    int occupied = 0;
    for (int32_t cell : saved.cells) {
        EXPECT_TRUE(cell == -1 || (cell >= 1 && cell <= 7)) << cell;
        occupied += cell != -1;
    }
    EXPECT_GE(occupied, 20);
    EXPECT_LE(occupied, 44 + 3);
    const int32_t score = saved.record[0], best = saved.record[1], addNum = saved.record[2], left = saved.record[3];
    EXPECT_EQ(score % 5, 0) << "points come in fives";
    EXPECT_EQ(best, score) << "the first game's score is the best so far";
    EXPECT_EQ(addNum, 0) << "no new row after three shots";
    EXPECT_GE(left, 2);
    EXPECT_LE(left, 5);
    EXPECT_GE(saved.record[4], 1) << "ready type";
    EXPECT_LE(saved.record[4], 7);
    EXPECT_GE(saved.record[5], 1) << "wait type";
    EXPECT_LE(saved.record[5], 7);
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
            if (kind != -1 && r > 0) byKind[kind].push_back(is);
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
    const auto b = run("--size 180x320 --seed 7", second.str());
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

}  // namespace
