// The special bubbles' pure rules: the bomb's blast set and delays, the
// lightning's timing along its row, the halo's reading order and the germ's
// choice of cell.
#include "engine/base/Math.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardModel.h"
#include "game/story/StoryRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Exercises the StoryRules functions on boards filled by hand, without a screen, so the expected
// cells and delays can be written out exactly. storyGeometry supplies the neighbour relations of a
// 720 by 1280 layout, and fullField a board on which no cell of the top ten rows is free. The
// lightning and halo functions return their victims in order, each with a delay, and hand back the
// latest delay through a reference argument. A predicate passed by the test decides which cells
// they may take.
BoardGeometry storyGeometry() { return BoardGeometry::story(engine::Size(720, 1280)); }

// Every cell of rows 0..9 holds a red bubble (odd rows have no column 10).
BoardModel fullField() {
    BoardModel board(35, 11);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 11; ++c)
            if (!(r % 2 == 1 && c == 10)) board.set(r, c, 1);
    return board;
}

TEST(StorySpecialRules, ABombInAFullFieldTakesNineteenInThreeWaves) {
    const BoardGeometry geometry = storyGeometry();
    // One centre in an odd row and one in an even row, because the columns of the cells above and
    // below shift with the row's parity.
    for (const BoardCell centre : {BoardCell{5, 5}, BoardCell{4, 5}}) {
        SCOPED_TRACE(centre.row);
        const auto set = StoryRules::bombBlastSet(geometry, fullField(), centre);
        // The blast reaches two rings: 1 + 6 + 12 = 19 cells.
        ASSERT_EQ(set.size(), 19u);
        EXPECT_NE(std::find(set.begin(), set.end(), centre), set.end()) << "the bomb is in its own set";
        int waves[3] = {0, 0, 0};
        for (const BoardCell& cell : set) {
            if (cell == centre) continue;
            const int d = std::abs(cell.row - centre.row) + std::abs(cell.col - centre.col);
            const float delay = StoryRules::bombDelay(d);
            // The exact comparison relies on bombDelay returning these same constants; any other
            // value is counted in the last wave.
            waves[delay == 0.1f ? 0 : delay == 0.15f ? 1 : 2]++;
        }
        EXPECT_GT(waves[0], 0);
        EXPECT_GT(waves[1], 0);
        EXPECT_GT(waves[2], 0);
        EXPECT_EQ(waves[0] + waves[1] + waves[2], 18);
    }
    EXPECT_FLOAT_EQ(StoryRules::bombDelay(1), 0.1f);
    EXPECT_FLOAT_EQ(StoryRules::bombDelay(2), 0.15f);
    EXPECT_FLOAT_EQ(StoryRules::bombDelay(3), 0.25f);
    // Distance zero falls into the last case too, so a caller has to time the bomb itself
    // separately.
    EXPECT_FLOAT_EQ(StoryRules::bombDelay(0), 0.25f);

    // At the corner the set shrinks to what is on the field; empty cells do not count.
    BoardModel sparse(35, 11);
    sparse.set(0, 0, 44);
    sparse.set(0, 1, 1);
    sparse.set(0, 3, 1);
    const auto corner = StoryRules::bombBlastSet(geometry, sparse, {0, 0});
    // The bubble at (0, 3) is three columns away and out of reach. The order is part of the check:
    // the bomb comes last.
    EXPECT_EQ(corner, (std::vector<BoardCell>{{0, 1}, {0, 0}}));
}

TEST(StorySpecialRules, LightningGoesOutBothWaysSkippingStones) {
    BoardModel board = fullField();
    // The value 36 marks the one cell that the predicate below refuses.
    board.set(2, 8, 36);
    float last = 0.0f;
    const auto victims =
        StoryRules::lightningVictims(board, {2, 5}, [&board](BoardCell c) { return board.at(c) != 36; }, last);
    struct Expect {
        int col;
        float delay;
    };
    // The right side is listed first, then the left, each starting at 0.075 s and growing by 0.05
    // s. The refused column 8 uses up no time: column 7 goes at 0.125 s and column 9 at 0.175 s.
    const Expect expected[] = {{6, 0.075f}, {7, 0.125f}, {9, 0.175f}, {10, 0.225f}, {4, 0.075f},
                               {3, 0.125f}, {2, 0.175f}, {1, 0.225f}, {0, 0.275f}};
    ASSERT_EQ(victims.size(), std::size(expected));
    for (size_t i = 0; i < victims.size(); ++i) {
        EXPECT_EQ(victims[i].cell, (BoardCell{2, expected[i].col})) << i;
        EXPECT_NEAR(victims[i].delay, expected[i].delay, 1e-5) << i;
    }
    // Five cells on the left end at 0.075 + 4 * 0.05 = 0.275 s, against 0.225 s for the four on
    // the right.
    EXPECT_NEAR(last, 0.275f, 1e-5) << "the fall check waits for the longer side";
}

TEST(StorySpecialRules, TheHaloTakesItsColourInReadingOrder) {
    BoardModel board(35, 11);
    board.set(3, 2, 8);
    board.set(0, 9, 1);
    board.set(0, 4, 2);
    board.set(7, 0, 51);
    board.set(3, 1, 22);
    float last = 0.0f;
    const auto victims = StoryRules::haloVictims(
        board, [&board](BoardCell c) { return board.at(c) != 2; }, last);
    // Rows come first, then columns, whatever order the cells were set in: (3, 1) precedes (3, 2).
    // The bubble at (0, 4) is refused by the predicate and takes no slot.
    const BoardCell order[] = {{0, 9}, {3, 1}, {3, 2}, {7, 0}};
    ASSERT_EQ(victims.size(), std::size(order));
    for (size_t i = 0; i < victims.size(); ++i) {
        EXPECT_EQ(victims[i].cell, order[i]) << i;
        EXPECT_NEAR(victims[i].delay, 0.075f + 0.05f * static_cast<float>(i), 1e-5) << i;
    }
    // Four victims: 0.075 + 3 * 0.05 = 0.225 s.
    EXPECT_NEAR(last, 0.225f, 1e-5);
}

TEST(StorySpecialRules, TheGermFillsTheFirstFreeCellBelowThenBesideThenAbove) {
    const BoardGeometry geometry = storyGeometry();
    // A germ at (4, 5) (even row): lower-left (5, 4), lower-right (5, 5), left (4, 4),
    // right (4, 6), upper-left (3, 4), upper-right (3, 5).
    const std::vector<BoardCell> around = {{5, 4}, {5, 5}, {4, 4}, {4, 6}, {3, 4}, {3, 5}};
    for (size_t taken = 0; taken < around.size(); ++taken) {
        SCOPED_TRACE(taken);
        BoardModel board(35, 11);
        board.set(4, 5, 46);
        // Fills the first cells of the preference list, so the next entry must be the one chosen.
        for (size_t i = 0; i < taken; ++i) board.set(around[i], 1);
        BoardCell target;
        ASSERT_TRUE(StoryRules::germTarget(geometry, board, {4, 5}, target));
        EXPECT_EQ(target, around[taken]);
    }
    BoardModel full = fullField();
    full.set(4, 5, 46);
    BoardCell target;
    EXPECT_FALSE(StoryRules::germTarget(geometry, full, {4, 5}, target)) << "no free cell: nothing";
    // The board has rows 0 to 34, so row 35 is just past the end.
    EXPECT_FALSE(StoryRules::germTarget(geometry, BoardModel(35, 11), {35, 5}, target)) << "off the grid";
    // A germ in the top row skips the cells above it.
    BoardModel top(35, 11);
    top.set(0, 0, 46);
    ASSERT_TRUE(StoryRules::germTarget(geometry, top, {0, 0}, target));
    // Row 0 is even, so the lower-left cell would be in column -1.
    EXPECT_EQ(target, (BoardCell{1, 0})) << "lower-left is off the grid, lower-right is free";
    top.set(1, 0, 1);
    top.set(0, 1, 1);
    EXPECT_FALSE(StoryRules::germTarget(geometry, top, {0, 0}, target)) << "the rest of its cells are off the grid";
}

TEST(StorySpecialRules, ThrowTargetsAndTrailTimes) {
    const engine::Size visible(720, 1280);
    const engine::Vec2 low = StoryRules::randPos(visible, 0.2f, 0.47f, 0.6f, 0.86f, 0, 0);
    EXPECT_FLOAT_EQ(low.x, 144.0f);
    EXPECT_FLOAT_EQ(low.y, 768.0f);
    // The width is int(338.4 - 144) = 194 and the height int(1100.8 - 768) = 332, so 199 and 339
    // wrap to 5 and 7.
    const engine::Vec2 wrapped = StoryRules::randPos(visible, 0.2f, 0.47f, 0.6f, 0.86f, 194 + 5, 332 + 7);
    EXPECT_FLOAT_EQ(wrapped.x, 144.0f + 5) << "x0 W + r mod int(x1 W - x0 W)";
    EXPECT_FLOAT_EQ(wrapped.y, 768.0f + 7);
    // The time grows far more slowly than the gap: 10 gives 0.3 s, 24 gives 0.4 s and 800 gives
    // 0.6 s.
    EXPECT_FLOAT_EQ(StoryRules::trailTime(400, 390), 0.3f);
    EXPECT_FLOAT_EQ(StoryRules::trailTime(124, 100), 0.4f);
    EXPECT_FLOAT_EQ(StoryRules::trailTime(900, 100), 0.6f);
}

TEST(StorySpecialRules, ScriptCodesAndTheReversedScript) {
    // Codes 0 to 6 map to the colour one higher, while 7 gives 0 and leaves the choice open.
    EXPECT_EQ(StoryRules::colourForCode(0), 1);
    EXPECT_EQ(StoryRules::colourForCode(6), 7);
    EXPECT_EQ(StoryRules::colourForCode(7), 0) << "random";
    StoryRules::DealScript script({3, 0, 7});
    std::vector<uint32_t> out;
    // Seven draws from three entries show that the script starts over at its end. It returns the
    // raw codes, so 7 comes back as 7 and still has to go through colourForCode.
    for (int i = 0; i < 7; ++i) out.push_back(script.next());
    EXPECT_EQ(out, (std::vector<uint32_t>{3, 0, 7, 3, 0, 7, 3}));
}

}  // namespace
