/*
 * Checks how board cells and screen points map onto each other for the classic and the story
 * board, and how the cell store treats positions off the board. One table runs general rules over
 * several screen widths and row counters, a second compares single cell centres with worked
 * offsets from the left and top edges. The row counter ties them together: its parity decides
 * which rows are shifted sideways, and it has to change whenever rows move down.
 */
#include "game/board/BoardConfig.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardModel.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// addNum counts for the classic board only; geometryFor() drops it for the story board.
struct GeometryCase {
    const char* name;
    bool story;
    engine::Size visible;
    int addNum;
};

BoardGeometry geometryFor(const GeometryCase& c) {
    return c.story ? BoardGeometry::story(c.visible) : BoardGeometry::classic(c.visible, c.addNum);
}

class BoardGeometryBoards : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(BoardGeometryBoards, EveryCellRoundTripsThroughItsCentre) {
    const BoardGeometry g = geometryFor(GetParam());
    int cells = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            const BoardCell back = g.cellAt(g.pointOf(r, c));
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(back, (BoardCell{r, c}));
            ++cells;
        }
    // Ties cellCount() to the loops: 14 * 11 = 154 cells on the classic board and 35 * 11 = 385 on
    // the story board.
    EXPECT_EQ(cells, g.cellCount());
}

TEST_P(BoardGeometryBoards, SizeAndEdgesFollowTheScreen) {
    const GeometryCase& c = GetParam();
    const BoardGeometry g = geometryFor(c);
    EXPECT_EQ(g.rows, c.story ? 35 : 14);
    EXPECT_EQ(g.cols, 11);
    EXPECT_FLOAT_EQ(g.pitch, c.story ? 64.0f : 62.0f);
    EXPECT_FLOAT_EQ(g.rowHeight, c.story ? 57.0f : 55.0f);
    // The board is placed from the middle of the screen, so its left edge moves with the width:
    // 0.5 at 720, 120.5 at 960 and -39.5 at 640, where it begins off the screen.
    EXPECT_FLOAT_EQ(g.left, c.visible.width / 2 - 359.5f);
    EXPECT_FLOAT_EQ(g.top, 0.88f * c.visible.height);
    // The classic 713 is eleven pitches of 62 plus the 31 by which a shifted row sticks out.
    EXPECT_FLOAT_EQ(g.right - g.left, c.story ? 723.5f : 713.0f);
}

TEST_P(BoardGeometryBoards, FlagFollowsTheRowParityRule) {
    const GeometryCase& c = GetParam();
    const BoardGeometry g = geometryFor(c);
    // In C++ the remainder of a negative number is negative, so 2 is added before the second
    // remainder: -3 gives -1, then 1, and row 1 is the aligned one.
    const int aligned = c.story ? 0 : ((c.addNum % 2) + 2) % 2;
    for (int r = 0; r < g.rows; ++r) {
        EXPECT_EQ(g.flagOf(r), r % 2 == aligned) << "row " << r;
        // A shifted row's centres sit 31 to the right of an aligned row's.
        const float expectedX = g.left + g.pitch / 2 + (g.flagOf(r) ? 0.0f : 31.0f);
        // The shift is 31 on both boards, although half the story pitch is 32.
        EXPECT_FLOAT_EQ(g.pointOf(r, 0).x, expectedX) << "row " << r;
    }
}

TEST_P(BoardGeometryBoards, PointsJustOutsideTheFirstRowAndColumnGiveZero) {
    const BoardGeometry g = geometryFor(GetParam());
    const engine::Vec2 first = g.pointOf(0, 0);
    // A point 10 above the top edge or 10 left of the left edge still counts for the first row or
    // column, so a small overshoot does not lose the cell.
    EXPECT_EQ(g.cellAt({first.x, g.top + 10.0f}).row, 0);
    EXPECT_EQ(g.cellAt({g.left - 10.0f, first.y}).col, 0);
}

TEST_P(BoardGeometryBoards, FarAndBrokenPointsLieOffTheBoard) {
    const BoardGeometry g = geometryFor(GetParam());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first point lies a full row height or more below the last row, the next two lie 200
    // beyond the side edges, more than three columns away. Converting NaN or 1e30 to int is
    // undefined in C++, so cellAt() has to deal with those before it forms a cell.
    const engine::Vec2 points[] = {{g.left + 100, g.top - g.rowHeight * (g.rows + 1)},
                                   {g.right + 200, g.top - 40},
                                   {g.left - 200, g.top - 40},
                                   {nan, nan},
                                   {1e30f, -1e30f}};
    for (const engine::Vec2& p : points) EXPECT_FALSE(g.contains(g.cellAt(p))) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardGeometryBoards,
                         ::testing::Values(GeometryCase{"ClassicAddNum0", false, {720, 1280}, 0},
                                           GeometryCase{"ClassicAddNum1", false, {720, 1280}, 1},
                                           GeometryCase{"ClassicWideAddNum1", false, {960, 1280}, 1},
                                           GeometryCase{"ClassicNarrowAddNum0", false, {640, 1280}, 0},
                                           GeometryCase{"ClassicNegativeAddNum", false, {720, 1280}, -3},
                                           GeometryCase{"Story", true, {720, 1280}, 0},
                                           GeometryCase{"StoryWide", true, {1024, 1280}, 0}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             return std::string(info.param.name);
                         });

struct PositionCase {
    const char* name;
    bool story;
    int addNum;
    BoardCell cell;
    float dx;  // from `left`
    float dy;  // below `top`
};

class BoardGeometryPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(BoardGeometryPositions, CellCentreSitsWhereTheGridPutsIt) {
    const PositionCase& c = GetParam();
    const engine::Size visible{720, 1280};
    const BoardGeometry g = c.story ? BoardGeometry::story(visible) : BoardGeometry::classic(visible, c.addNum);
    const engine::Vec2 p = g.pointOf(c.cell);
    EXPECT_FLOAT_EQ(p.x, g.left + c.dx);
    EXPECT_FLOAT_EQ(p.y, g.top - c.dy);
}

// A centre lies half a pitch from the left, plus 31 in a shifted row, plus one pitch a column: the
// end of classic row 1 is 31 + 31 + 10 * 62 = 682. Downwards both boards start at 31 and add one
// row height a row, so the last story row gives 31 + 34 * 57 = 1969.
INSTANTIATE_TEST_SUITE_P(Cells, BoardGeometryPositions,
                         ::testing::Values(PositionCase{"ClassicFirst", false, 0, {0, 0}, 31, 31},
                                           PositionCase{"ClassicShiftedRow", false, 0, {1, 0}, 62, 86},
                                           PositionCase{"ClassicShiftedRowEnd", false, 0, {1, 10}, 682, 86},
                                           PositionCase{"ClassicAddNum1ShiftsRow0", false, 1, {0, 0}, 62, 31},
                                           PositionCase{"ClassicAddNum1AlignsRow1", false, 1, {1, 0}, 31, 86},
                                           PositionCase{"ClassicLast", false, 0, {13, 10}, 682, 746},
                                           PositionCase{"StoryShiftedRow", true, 0, {1, 0}, 63, 88},
                                           PositionCase{"StoryRow2End", true, 0, {2, 10}, 672, 145},
                                           PositionCase{"StoryLast", true, 0, {34, 0}, 32, 1969}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(BoardGeometry, NewRowCounterKeepsBubblesInPlaceWhenRowsMoveDown) {
    // Pushing a row toggles the counter and moves every bubble one row down:
    // its x must not change.
    BoardGeometry before = BoardGeometry::classic({720, 1280}, 0);
    BoardGeometry after = before;
    // With the counter at 1 the aligned rows are the odd ones, so the bubbles of aligned row 0
    // land in aligned row 1 and keep their x.
    after.setAddNum(1);
    // The last row is left out because it has no row below to move into.
    for (int r = 0; r + 1 < before.rows; ++r)
        for (int c = 0; c < before.cols; ++c)
            EXPECT_FLOAT_EQ(after.pointOf(r + 1, c).x, before.pointOf(r, c).x) << r << ", " << c;
}

TEST(BoardModel, ReadsOffTheBoardAreEmptyAndWritesAreIgnored) {
    BoardModel board(14, 11);
    // One cell just past each of the four edges, and one far away.
    const BoardCell outside[] = {{-1, 0}, {0, -1}, {14, 0}, {0, 11}, {1000, 1000}};
    for (const BoardCell& cell : outside) {
        EXPECT_FALSE(board.set(cell, HongSe));
        EXPECT_EQ(board.at(cell), BoardModel::kEmpty);
        EXPECT_FALSE(board.occupied(cell));
    }
    // Guards against a rejected write landing in another cell: in a row-by-row array, column 11 of
    // row 0 would be the first cell of row 1.
    EXPECT_EQ(board.occupiedCount(), 0);
    EXPECT_TRUE(board.set(3, 4, LvSe));
    EXPECT_EQ(board.at(3, 4), LvSe);
    // A negative colour is stored as kEmpty. The result is still true, since it tells that the
    // cell is on the board and not that a bubble was placed.
    EXPECT_TRUE(board.set(3, 4, -7));
    EXPECT_EQ(board.at(3, 4), BoardModel::kEmpty);
}

}  // namespace
