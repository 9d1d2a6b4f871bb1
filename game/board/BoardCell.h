#pragma once

/// One cell of a board: row 0 at the top, column 0 at the left. Values may lie
/// off the board (point lookups truncate); `BoardGeometry::contains` tells.
struct BoardCell {
    int row = 0;
    int col = 0;

    constexpr bool operator==(BoardCell o) const { return row == o.row && col == o.col; }
    constexpr bool operator!=(BoardCell o) const { return !(*this == o); }
};
