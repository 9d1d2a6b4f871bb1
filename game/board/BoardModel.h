#pragma once
#include "game/board/BoardCell.h"
#include "game/board/BoardGeometry.h"

#include <vector>

/// The contents of a board as numbers: each cell holds a bubble kind
/// (BubbleType value) or `kEmpty`. Reads off the board answer empty and writes
/// off the board are ignored, so no lookup can run past the array.
class BoardModel {
public:
    static constexpr int kEmpty = -1;

    BoardModel() = default;
    /// An empty board of the given size (negative sizes give 0).
    BoardModel(int rows, int cols);
    /// An empty board the size of `geometry`.
    explicit BoardModel(const BoardGeometry& geometry) : BoardModel(geometry.rows, geometry.cols) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    bool contains(BoardCell cell) const { return contains(cell.row, cell.col); }

    /// The kind in a cell; `kEmpty` for an empty cell or one off the board.
    int at(int row, int col) const { return contains(row, col) ? cells_[index(row, col)] : kEmpty; }
    int at(BoardCell cell) const { return at(cell.row, cell.col); }
    /// True when the cell is on the board and holds a bubble.
    bool occupied(int row, int col) const { return at(row, col) != kEmpty; }
    bool occupied(BoardCell cell) const { return occupied(cell.row, cell.col); }

    /// Puts a kind into a cell (any negative value empties it); false off the board.
    bool set(int row, int col, int type);
    bool set(BoardCell cell, int type) { return set(cell.row, cell.col, type); }
    /// Empties a cell; false off the board.
    bool clear(BoardCell cell) { return set(cell, kEmpty); }
    /// Empties every cell.
    void clearAll();

    /// Number of cells holding a bubble.
    int occupiedCount() const;
    /// Every cell, row-major.
    const std::vector<int>& cells() const { return cells_; }

    bool operator==(const BoardModel& o) const { return rows_ == o.rows_ && cols_ == o.cols_ && cells_ == o.cells_; }
    bool operator!=(const BoardModel& o) const { return !(*this == o); }

private:
    int index(int row, int col) const { return row * cols_ + col; }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<int> cells_;
};

/// One yes/no mark per cell (a group, the cells held up, ...). Off-board reads
/// answer false and off-board writes are ignored.
class CellMask {
public:
    CellMask() = default;
    CellMask(int rows, int cols);
    explicit CellMask(const BoardModel& board) : CellMask(board.rows(), board.cols()) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(BoardCell cell) const {
        return cell.row >= 0 && cell.row < rows_ && cell.col >= 0 && cell.col < cols_;
    }
    bool get(BoardCell cell) const { return contains(cell) && marks_[index(cell)] != 0; }
    void set(BoardCell cell, bool value = true) {
        if (contains(cell)) marks_[index(cell)] = value ? 1 : 0;
    }
    /// Number of marked cells.
    int count() const;
    /// Marked cells, rows top to bottom, each row left to right.
    std::vector<BoardCell> marked() const;

    bool operator==(const CellMask& o) const { return rows_ == o.rows_ && cols_ == o.cols_ && marks_ == o.marks_; }
    bool operator!=(const CellMask& o) const { return !(*this == o); }

private:
    int index(BoardCell cell) const { return cell.row * cols_ + cell.col; }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<char> marks_;
};
