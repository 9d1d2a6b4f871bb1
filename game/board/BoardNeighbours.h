#pragma once
#include "game/board/BoardCell.h"
#include "game/board/BoardGeometry.h"

#include <array>

/// The six directions around a cell, in the order every search and ripple visits them.
enum class NeighbourDir { UpperLeft = 0, UpperRight, LowerLeft, LowerRight, Left, Right };

constexpr int kNeighbourCount = 6;

/// The six neighbours of a cell in `NeighbourDir` order; `exists[i]` is false
/// for a neighbour off the board, whose cell is then only informative.
struct BoardNeighbours {
    std::array<BoardCell, kNeighbourCount> cells{};
    std::array<bool, kNeighbourCount> exists{};

    const BoardCell& operator[](NeighbourDir d) const { return cells[static_cast<int>(d)]; }
    bool has(NeighbourDir d) const { return exists[static_cast<int>(d)]; }
};

/// Neighbours of `cell` for a bubble whose Flag is `flag` (true: its row is not shifted).
BoardNeighbours neighboursOf(const BoardGeometry& geometry, BoardCell cell, bool flag);
/// Neighbours of `cell` with the Flag its row carries on this board.
inline BoardNeighbours neighboursOf(const BoardGeometry& geometry, BoardCell cell) {
    return neighboursOf(geometry, cell, geometry.flagOf(cell.row));
}
