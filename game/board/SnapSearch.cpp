#include "game/board/SnapSearch.h"

#include <algorithm>
#include <limits>

namespace {

// Nearest empty cell in rows r0..r1 and columns c0..c1 (inclusive, clipped to
// the board), rows outer and columns inner, keeping the first of equals.
SnapResult nearestEmpty(const BoardConfig& config, const BoardModel& board, engine::Vec2 p, int r0, int r1, int c0,
                        int c1) {
    SnapResult best;
    float bestDistance = std::numeric_limits<float>::max();
    r0 = std::max(r0, 0);
    c0 = std::max(c0, 0);
    r1 = std::min(r1, board.rows() - 1);
    c1 = std::min(c1, board.cols() - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            if (board.occupied(r, c)) continue;
            const float d = config.geometry.pointOf(r, c).distance(p);
            if (d < bestDistance) {
                bestDistance = d;
                best.found = true;
                best.cell = {r, c};
            }
        }
    return best;
}

}  // namespace

SnapResult findSnapCell(const BoardConfig& config, const BoardModel& board, engine::Vec2 boardPoint) {
    const BoardCell under = config.geometry.cellAt(boardPoint);
    if (config.failWithoutCell && under.row >= board.rows()) return {};
    // The window is kept on the board so that a point beyond an edge still
    // searches the cells next to it.
    const int r0 = std::clamp(under.row - 1, 0, std::max(board.rows() - 1, 0));
    const int c0 = std::clamp(under.col - 1, 0, std::max(board.cols() - 1, 0));
    SnapResult result = nearestEmpty(config, board, boardPoint, r0, r0 + 3, c0, c0 + 3);
    if (result.found || config.failWithoutCell) return result;
    return nearestEmpty(config, board, boardPoint, 0, board.rows() - 1, 0, board.cols() - 1);
}
