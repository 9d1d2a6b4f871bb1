/*
 * Checks how far and in which direction bubbles are pushed around a landing. One test fills the
 * board, works out the ring of each cell from the neighbour lookup and compares it with the moves
 * returned. The other two use short rows to show that gaps stop the spread, that the landing cell
 * counts while still empty, and what happens at the limits of strength, position and direction.
 */
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BoardNeighbours.h"
#include "game/board/Ripple.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

const engine::Size kVisible{720, 1280};

bool areNeighbours(const BoardGeometry& g, BoardCell a, BoardCell b) {
    const BoardNeighbours n = neighboursOf(g, a);
    for (int i = 0; i < kNeighbourCount; ++i)
        if (n.exists[i] && n.cells[i] == b) return true;
    return false;
}

struct RingCase {
    const char* name;
    bool story;
    BoardCell landing;
};

class RippleRings : public ::testing::TestWithParam<RingCase> {};

TEST_P(RippleRings, EachRingGetsFiveLessThanTheOneInside) {
    const RingCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    const BoardGeometry& g = config.geometry;
    BoardModel board(g);
    // With no gaps, hops through bubbles equal hops on the grid, which is what the ring search
    // below measures.
    for (int r = 0; r < board.rows(); ++r)
        for (int col = 0; col < board.cols(); ++col) board.set(r, col, LvSe);
    // Off the cell's centre, so that the landing cell has a direction of its own too.
    const engine::Vec2 impact = g.pointOf(c.landing) + engine::Vec2{5, -20};
    const std::vector<RippleMove> moves = rippleAround(config, board, c.landing, impact);

    // Ring of each cell by hops from the landing cell, from the neighbour table.
    std::map<std::pair<int, int>, float> pushOf;
    for (const RippleMove& m : moves) {
        // emplace gives false in second for a key already present, so a cell that can be reached
        // by several paths must still appear once.
        EXPECT_TRUE(pushOf.emplace(std::make_pair(m.cell.row, m.cell.col), m.distance).second) << "moved twice";
        EXPECT_NEAR(m.offset.length(), m.distance, 1e-4);
        const engine::Vec2 dir = (g.pointOf(m.cell) - impact).normalized();
        EXPECT_NEAR(m.offset.x, dir.x * m.distance, 1e-4);
        EXPECT_NEAR(m.offset.y, dir.y * m.distance, 1e-4);
    }
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().cell, c.landing);
    EXPECT_FLOAT_EQ(moves.front().distance, kRippleStart);
    for (int r = 0; r < board.rows(); ++r)
        for (int col = 0; col < board.cols(); ++col) {
            const BoardCell cell{r, col};
            int ring = 3;  // 3 or more: not moved
            if (cell == c.landing) {
                ring = 0;
            } else if (areNeighbours(g, c.landing, cell)) {
                ring = 1;
            } else {
                // Two hops away means sharing a neighbour with the landing cell. The landing cell
                // and ring 1 would pass this test as well, so the branches above have to sort them
                // out first.
                const BoardNeighbours n = neighboursOf(g, cell);
                for (int i = 0; i < kNeighbourCount; ++i)
                    if (n.exists[i] && areNeighbours(g, c.landing, n.cells[i])) ring = 2;
            }
            const auto it = pushOf.find({r, col});
            if (ring >= 3) {
                EXPECT_EQ(it, pushOf.end()) << r << ", " << col;
            } else {
                ASSERT_NE(it, pushOf.end()) << r << ", " << col;
                // The push falls by 5 per ring: 16, 11, 6. A third ring would come to 1, which no
                // longer moves a bubble.
                EXPECT_FLOAT_EQ(it->second, kRippleStart - kRippleFalloff * ring) << r << ", " << col;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Boards, RippleRings,
                         ::testing::Values(RingCase{"ClassicMiddle", false, {6, 5}},
                                           RingCase{"ClassicCorner", false, {0, 0}},
                                           RingCase{"ClassicShiftedEdge", false, {7, 10}},
                                           RingCase{"StoryMiddle", true, {20, 4}}),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

TEST(Ripple, SpreadsThroughBubblesOnlyAndTheLandingCellCounts) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    // The landing cell (0, 0) is still empty in the model; (0, 2) is reached
    // through (0, 1) only, (0, 4) lies beyond a gap.
    const BoardModel board = board_testing::boardFromRows(14, 11, {".RR.R"});
    const std::vector<RippleMove> moves =
        rippleAround(config, board, {0, 0}, config.geometry.pointOf(0, 0) + engine::Vec2{0, -10});
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].cell, (BoardCell{0, 0}));
    EXPECT_EQ(moves[1].cell, (BoardCell{0, 1}));
    EXPECT_FLOAT_EQ(moves[1].distance, 11);
    EXPECT_EQ(moves[2].cell, (BoardCell{0, 2}));
    EXPECT_FLOAT_EQ(moves[2].distance, 6);
}

TEST(Ripple, NoPushAtOrBelowOneAndNoDirectionWithoutOffset) {
    const BoardConfig config = BoardConfig::classic(kVisible, 0);
    const BoardModel board = board_testing::boardFromRows(14, 11, {"RR"});
    // The last argument replaces the starting strength; exactly 1 is already too weak, even for
    // the landing cell.
    EXPECT_TRUE(rippleAround(config, board, {0, 0}, {0, 0}, 1.0f).empty());
    // Row 20 is outside the 14 rows, so nothing moves even at the default strength.
    EXPECT_TRUE(rippleAround(config, board, {20, 0}, {0, 0}).empty());
    const std::vector<RippleMove> moves = rippleAround(config, board, {0, 0}, config.geometry.pointOf(0, 0));
    ASSERT_FALSE(moves.empty());
    // With the impact exactly on the centre the direction has no length; the move is still listed,
    // but its offset must be zero and not NaN.
    EXPECT_EQ(moves[0].offset, engine::Vec2{});
}

}  // namespace
