/*
 * Checks which cell findSnapCell picks for a point: the nearest free one, with ties going to the
 * lower row and then the lower column, or none at all. Each case fills some rows, lays a small
 * picture over them and asks for one point. exactConfig moves the board's edges to whole numbers
 * so that the ties are exact.
 */
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/SnapSearch.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SnapCase {
    const char* name;
    bool story;
    std::vector<std::string> picture;
    int fullRows;  // rows filled completely before the picture is applied (-1: the whole board)
    engine::Vec2 point;
    bool found;
    // Compared only when found is true; the failing cases leave it at its default.
    BoardCell cell;
};

// Edges at whole numbers, so that points halfway between two centres are exactly halfway.
BoardConfig exactConfig(bool story) {
    BoardConfig config = story ? BoardConfig::story({720, 1280}) : BoardConfig::classic({720, 1280}, 0);
    // The width has to be read before left is overwritten, since the new right edge is built from
    // it. Keeping it keeps the column spacing.
    const float width = config.geometry.right - config.geometry.left;
    config.geometry.left = 0;
    config.geometry.top = 1000;
    config.geometry.right = width;
    return config;
}

class SnapSearchTable : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapSearchTable, TakesTheNearestFreeCellAndTheFirstOfEquals) {
    const SnapCase& c = GetParam();
    const BoardConfig config = exactConfig(c.story);
    BoardModel board(config.geometry);
    const int fullRows = c.fullRows < 0 ? board.rows() : c.fullRows;
    for (int r = 0; r < fullRows; ++r)
        for (int col = 0; col < board.cols(); ++col) board.set(r, col, HongSe);
    const BoardModel picture = board_testing::boardFromRows(board.rows(), board.cols(), c.picture);
    // Blanks in the picture leave the filled rows alone; it can add or replace bubbles but not
    // remove them.
    for (int r = 0; r < board.rows(); ++r)
        for (int col = 0; col < board.cols(); ++col)
            if (picture.occupied(r, col)) board.set(r, col, picture.at(r, col));
    // For (46.5, 941.5) the centres of (0, 0) at (31, 969) and (1, 0) at (62, 914) are both 15.5
    // across and 27.5 up or down, so row 0 wins. For (93, 914) columns 0 and 1 of row 1 are both
    // 31 away, and column 0 wins.
    const SnapResult snap = findSnapCell(config, board, c.point);
    EXPECT_EQ(snap.found, c.found);
    if (c.found) {
        EXPECT_EQ(snap.cell, c.cell);
    }
}

// Classic centres with these edges: aligned rows x = 62 c + 31, shifted rows
// x = 62 c + 62, y = 969 − 55 r (row 0 aligned).
INSTANTIATE_TEST_SUITE_P(
    Points, SnapSearchTable,
    ::testing::Values(SnapCase{"RowsTieLowerRowWins", false, {}, 0, {46.5f, 941.5f}, true, {0, 0}},
                      SnapCase{"ColumnsTieLowerColumnWins", false, {}, 0, {93, 914}, true, {1, 0}},
                      SnapCase{"RowsTieAroundFilledCells", false, {"", "RR"}, 0, {93, 914}, true, {0, 1}},
                      SnapCase{"NearestFreeCellNotTheOneUnder", false, {"", "", ".R"}, 0, {100, 870}, true, {1, 1}},
                      SnapCase{"LeftOfTheBoard", false, {}, 0, {-30, 969}, true, {0, 0}},
                      SnapCase{"RightOfTheBoard", false, {}, 0, {740, 914}, true, {1, 10}},
                      SnapCase{"ClassicFullWindowTakesNearestFreeCell", false, {}, 6, {341, 969}, true, {6, 5}},
                      SnapCase{"ClassicFullBoard", false, {}, -1, {341, 969}, false, {}},
                      SnapCase{"StoryColumnsTie", true, {}, 0, {64, 969}, true, {0, 0}},
                      SnapCase{"StoryBelowTheLastRow", true, {}, 0, {300, 1000 - 57 * 35 - 10}, false, {}},
                      SnapCase{"StoryFullWindowFails", true, {}, 5, {352, 969}, false, {}}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

}  // namespace
