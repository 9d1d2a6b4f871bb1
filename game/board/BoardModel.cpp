/*
 * Stores a board's bubble kinds and a set of cell marks as flat row-major arrays, sized at
 * construction, with single-cell writes checked against that size.
 */
#include "game/board/BoardModel.h"

#include <algorithm>

// Both sizes are clamped before they are multiplied, so a negative one gives an empty array.
BoardModel::BoardModel(int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), cells_(static_cast<size_t>(rows_) * cols_, kEmpty) {}

bool BoardModel::set(int row, int col, int type) {
    if (!contains(row, col)) return false;
    // Storing one value for every negative kind lets occupied and the equality operators compare
    // directly.
    cells_[index(row, col)] = type < 0 ? kEmpty : type;
    return true;
}

void BoardModel::clearAll() { std::fill(cells_.begin(), cells_.end(), kEmpty); }

int BoardModel::occupiedCount() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](int v) { return v != kEmpty; }));
}

CellMask::CellMask(int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), marks_(static_cast<size_t>(rows_) * cols_, 0) {}

// Counting ones is enough because set stores only 0 or 1.
int CellMask::count() const { return static_cast<int>(std::count(marks_.begin(), marks_.end(), 1)); }

std::vector<BoardCell> CellMask::marked() const {
    std::vector<BoardCell> out;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (marks_[index({r, c})]) out.push_back({r, c});
    return out;
}
