/*
 * Sets the measurements of the two grids and turns a point into the cell whose row band and column
 * it falls in, a coarse inverse of pointOf.
 */
#include "game/board/BoardGeometry.h"

#include <cmath>

namespace {

// Truncation toward zero that stays defined for huge or NaN inputs: those
// give indices far off the board instead of undefined behaviour.
int truncateIndex(float value) {
    constexpr float kLimit = 1.0e6f;
    // NaN has to be caught here: it fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return -static_cast<int>(kLimit);
    if (value > kLimit) return static_cast<int>(kLimit);
    if (value < -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(value);
}

}  // namespace

BoardGeometry BoardGeometry::classic(engine::Size visible, int addNum) {
    BoardGeometry g;
    g.rows = 14;
    g.cols = 11;
    g.pitch = 62.0f;
    g.rowHeight = 55.0f;
    g.shift = 31.0f;
    g.left = visible.width / 2.0f - 359.5f;
    g.top = 0.88f * visible.height;
    g.right = g.left + 713.0f;
    g.setAddNum(addNum);
    return g;
}

BoardGeometry BoardGeometry::story(engine::Size visible) {
    BoardGeometry g;
    g.rows = 35;
    g.cols = 11;
    g.pitch = 64.0f;
    g.rowHeight = 57.0f;
    g.shift = 31.0f;
    g.left = static_cast<float>(static_cast<double>(visible.width) / 2.0 - 356.5 - 3.0);
    g.top = 0.88f * visible.height;
    g.right = g.left + 723.5f;
    g.alignedParity = 0;
    return g;
}

BoardCell BoardGeometry::cellAt(engine::Vec2 point) const {
    // The row comes first because its shift moves the column origin. With left 0.5, top 1126.4 and
    // the classic sizes for row counter 0, the point (100, 1060) gives 66.4 / 55, so row 1, which
    // is shifted, then 68.5 / 62, so column 1.
    const int row = truncateIndex((top - point.y) / rowHeight);
    const float s = isShifted(row) ? shift : 0.0f;
    const int col = truncateIndex((point.x - (left + s)) / pitch);
    return {row, col};
}
