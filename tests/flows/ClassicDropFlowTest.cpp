// A classic game resumed from a saved board built so that one straight shot
// makes a match and a drop: the score and the saved board must say exactly so.
#include "FlowSupport.h"
#include "engine/io/KeyValueStore.h"


namespace {

constexpr int kRows = 14, kCols = 11;
constexpr int kRed = 1, kPurple = 2, kDarkBlue = 3, kLightBlue = 4;

using testing_support::littleEndian;

class ClassicDropFlow : public flows::FlowTest {
protected:
    std::string storePath() const { return (dir / "data" / "tessarine.sqlite").string(); }
};

TEST_F(ClassicDropFlow, OneShotMatchesFourRedsAndDropsTheBubbleTheyHeld) {
    // Row 0 purple; a red chain hangs below it (row 1 col 5, row 2 cols 4-5)
    // and holds a dark blue (row 2 col 6) that touches nothing else.
    std::vector<int32_t> board(kRows * kCols, -1);
    for (int c = 0; c < kCols; ++c) board[c] = kPurple;
    board[1 * kCols + 5] = kRed;
    board[2 * kCols + 4] = kRed;
    board[2 * kCols + 5] = kRed;
    board[2 * kCols + 6] = kDarkBlue;
    // curScore, maxScore, addNum, leftCount, readyType, waitType, rowInterval, reserved.
    const std::vector<int32_t> record = {0, 0, 0, 5, kRed, kLightBlue, 5, 0, 0, 0, 0, 0};
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(storePath()));
        store.setDataForKey("playerdata", littleEndian(record));
        store.setDataForKey("bubbledata", littleEndian(board));
    }

    // Title, classic (resumes the board), one red shot straight up, pause.
    const auto r = run("--seed 3",
                       "wait 2\ntap-node btnclassic\nwait 1.5\nexpect-node btnpause\n"
                       "press 360 600\nmove 360 700\nrelease 360 700\nwait 2.5\n"
                       "tap-node btnpause\nwait 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    engine::KeyValueStore store;
    ASSERT_TRUE(store.open(storePath()));
    const std::vector<int32_t> saved = testing_support::decodeInts(store.getDataForKey("playerdata"));
    const std::vector<int32_t> cells = testing_support::decodeInts(store.getDataForKey("bubbledata"));
    ASSERT_EQ(saved.size(), 12u);
    ASSERT_EQ(cells.size(), static_cast<size_t>(kRows * kCols));
    // Four reds (5 + 15 + 25 + 35) and one dropped bubble (50).
    EXPECT_EQ(saved[0], 130);
    EXPECT_EQ(saved[1], 130);
    EXPECT_EQ(saved[3], 5) << "a hit is not a miss";
    EXPECT_EQ(saved[4], kLightBlue) << "the wait bubble moved into the launcher";
    for (int c = 0; c < kCols; ++c) EXPECT_EQ(cells[c], kPurple) << "row 0 col " << c;
    for (int i = kCols; i < kRows * kCols; ++i) EXPECT_EQ(cells[i], -1) << "row " << i / kCols << " col " << i % kCols;
}

}  // namespace
