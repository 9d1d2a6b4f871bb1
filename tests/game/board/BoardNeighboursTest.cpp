/*
 * Checks the neighbour lookup in two ways. A table of hand-written cells fixes the order of the
 * six results, the column shift the flag selects and which results count as missing at the edges.
 * A second test walks whole boards with the flag taken from the geometry. Only the table can catch
 * swapped directions, since being mutual and touching says nothing about order.
 */
#include "game/board/BoardGeometry.h"
#include "game/board/BoardNeighbours.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NeighbourCase {
    const char* name;
    bool story;
    BoardCell cell;
    // True picks columns col - 1 and col in the rows above and below, false picks col and col + 1.
    // So (4, 5) with true has (3, 4) and (3, 5) above it, while (5, 5) with false has (4, 5) and
    // (4, 6).
    bool flag;
    // upper-left, upper-right, lower-left, lower-right, left, right; a column
    // or row off the board is expected not to exist.
    BoardCell expected[kNeighbourCount];
};

class BoardNeighboursTable : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(BoardNeighboursTable, GivesTheSixCellsInOrderAndDropsThoseOffTheBoard) {
    const NeighbourCase& c = GetParam();
    const engine::Size visible{720, 1280};
    const BoardGeometry g = c.story ? BoardGeometry::story(visible) : BoardGeometry::classic(visible, 0);
    // The flag is passed by hand, so the table does not depend on how the geometry assigns shifts
    // to rows.
    const BoardNeighbours n = neighboursOf(g, c.cell, c.flag);
    for (int i = 0; i < kNeighbourCount; ++i) {
        // Coordinates are compared even off the board: (2, 0) with true must still report (1, -1)
        // and (3, -1).
        EXPECT_EQ(n.cells[i], c.expected[i]) << "direction " << i;
        // Worked out from the board's own size: (14, 3) is outside the 14 classic rows, while the
        // longer story board still has (21, 6).
        const bool onBoard = c.expected[i].row >= 0 && c.expected[i].row < g.rows && c.expected[i].col >= 0 &&
                             c.expected[i].col < g.cols;
        EXPECT_EQ(n.exists[i], onBoard) << "direction " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BoardNeighboursTable,
    ::testing::Values(
        NeighbourCase{"AlignedMiddle", false, {4, 5}, true, {{3, 4}, {3, 5}, {5, 4}, {5, 5}, {4, 4}, {4, 6}}},
        NeighbourCase{"ShiftedMiddle", false, {5, 5}, false, {{4, 5}, {4, 6}, {6, 5}, {6, 6}, {5, 4}, {5, 6}}},
        NeighbourCase{
            "ShiftedLastColumn", false, {1, 10}, false, {{0, 10}, {0, 11}, {2, 10}, {2, 11}, {1, 9}, {1, 11}}},
        NeighbourCase{"AlignedFirstColumn", false, {2, 0}, true, {{1, -1}, {1, 0}, {3, -1}, {3, 0}, {2, -1}, {2, 1}}},
        NeighbourCase{"ShiftedFirstColumn", false, {3, 0}, false, {{2, 0}, {2, 1}, {4, 0}, {4, 1}, {3, -1}, {3, 1}}},
        NeighbourCase{"AlignedLastColumn", false, {2, 10}, true, {{1, 9}, {1, 10}, {3, 9}, {3, 10}, {2, 9}, {2, 11}}},
        NeighbourCase{"TopRow", false, {0, 3}, true, {{-1, 2}, {-1, 3}, {1, 2}, {1, 3}, {0, 2}, {0, 4}}},
        NeighbourCase{"ClassicLastRow", false, {13, 3}, false, {{12, 3}, {12, 4}, {14, 3}, {14, 4}, {13, 2}, {13, 4}}},
        NeighbourCase{"StoryLastRow", true, {34, 3}, true, {{33, 2}, {33, 3}, {35, 2}, {35, 3}, {34, 2}, {34, 4}}},
        NeighbourCase{
            "StoryRowBeyondClassic", true, {20, 7}, true, {{19, 6}, {19, 7}, {21, 6}, {21, 7}, {20, 6}, {20, 8}}}),
    [](const ::testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

struct ParityCase {
    const char* name;
    bool story;
    int addNum;
};

class BoardNeighboursParity : public ::testing::TestWithParam<ParityCase> {};

// With the Flag each row carries, being neighbours goes both ways and the
// neighbours are the cells whose centres lie one bubble diameter away.
TEST_P(BoardNeighboursParity, NeighboursAreMutualAndTouch) {
    const ParityCase& c = GetParam();
    const engine::Size visible{720, 1280};
    const BoardGeometry g = c.story ? BoardGeometry::story(visible) : BoardGeometry::classic(visible, c.addNum);
    for (int r = 0; r < g.rows; ++r)
        for (int col = 0; col < g.cols; ++col) {
            const BoardCell cell{r, col};
            const BoardNeighbours n = neighboursOf(g, cell);
            for (int i = 0; i < kNeighbourCount; ++i) {
                // Has to come before the lookup below, which would otherwise be asked about a cell
                // outside the board.
                if (!n.exists[i]) continue;
                const BoardNeighbours back = neighboursOf(g, n.cells[i]);
                bool found = false;
                for (int j = 0; j < kNeighbourCount; ++j) found = found || (back.exists[j] && back.cells[j] == cell);
                EXPECT_TRUE(found) << r << ", " << col << " direction " << i;
                const float d = g.pointOf(cell).distance(g.pointOf(n.cells[i]));
                // Ten units of slack over the diameter allow for centre spacing that is not
                // exactly one diameter.
                EXPECT_LT(d, 2 * kBubbleRadius + 10) << r << ", " << col << " direction " << i;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Parities, BoardNeighboursParity,
                         ::testing::Values(ParityCase{"ClassicAddNum0", false, 0},
                                           ParityCase{"ClassicAddNum1", false, 1}, ParityCase{"Story", true, 0}),
                         [](const ::testing::TestParamInfo<ParityCase>& info) { return std::string(info.param.name); });

}  // namespace
