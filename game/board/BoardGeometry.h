#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"

/// Radius of every bubble for collisions, and the vertical distance from the top
/// edge to the centre of row 0.
constexpr float kBubbleRadius = 31.0f;

/// The hexagonal grid of one game screen: rows of cells, every other row shifted
/// right by `shift`. All lookups are pure functions of these fields.
struct BoardGeometry {
    int rows = 14;
    int cols = 11;
    /// Horizontal distance between two cell centres of a row.
    float pitch = 62.0f;
    /// Vertical distance between two rows.
    float rowHeight = 55.0f;
    /// Extra x of a shifted row.
    float shift = 31.0f;
    /// Edges of the board in its coordinate space.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    /// Rows whose parity equals this one are not shifted (classic: the parity of
    /// the row counter `addNum`; story: 0, so odd rows are shifted).
    int alignedParity = 0;

    /// The 14 × 11 classic board on a screen of `visible` size for row counter `addNum`.
    static BoardGeometry classic(engine::Size visible, int addNum);
    /// The 35 × 11 story board (in its scrolling board node's space).
    static BoardGeometry story(engine::Size visible);

    /// Parity (0 or 1) of any integer, negative ones included.
    static int parityOf(int value) { return ((value % 2) + 2) % 2; }
    /// Re-aligns the rows for a new classic row counter.
    void setAddNum(int addNum) { alignedParity = parityOf(addNum); }

    int cellCount() const { return rows * cols; }
    bool contains(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
    bool contains(BoardCell cell) const { return contains(cell.row, cell.col); }
    /// True when the row is drawn `shift` to the right.
    bool isShifted(int row) const { return parityOf(row) != alignedParity; }
    /// The Flag a bubble in this row carries: true when the row is not shifted.
    bool flagOf(int row) const { return !isShifted(row); }

    /// Centre of a cell (defined for any row and column, on the board or not).
    engine::Vec2 pointOf(int row, int col) const {
        const float s = isShifted(row) ? shift : 0.0f;
        const float x = left + static_cast<float>(2 * col + 1) * (pitch / 2.0f) + s;
        const float y = top - rowHeight * static_cast<float>(row) - kBubbleRadius;
        return {x, y};
    }
    engine::Vec2 pointOf(BoardCell cell) const { return pointOf(cell.row, cell.col); }
    /// The cell under a point, each index truncated toward zero; points just above
    /// row 0 or left of column 0 give 0. The result may lie off the board.
    BoardCell cellAt(engine::Vec2 point) const;
};
