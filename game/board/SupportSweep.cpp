/*
 * Finds which bubbles stay up and lists the rest. `findSupported` marks row 0, spreads the marks
 * downward in one pass over the rows, then lets holder bubbles add what is connected to them.
 * `dropOrder` takes the finished mask and collects the occupied cells it leaves out.
 */
#include "game/board/SupportSweep.h"

#include "game/board/BoardNeighbours.h"

namespace {

// The sweep passes columns -1 and `cols` at the row ends, so this relies on `occupied` being false
// for cells off the board.
void holdIfPresent(const BoardModel& board, CellMask& held, BoardCell cell) {
    if (board.occupied(cell)) held.set(cell);
}

void holdBelow(const BoardConfig& config, const BoardModel& board, CellMask& held, BoardCell cell) {
    if (cell.row >= board.rows() - 1) return;
    const BoardNeighbours around = neighboursOf(config.geometry, cell);
    holdIfPresent(board, held, around[NeighbourDir::LowerLeft]);
    holdIfPresent(board, held, around[NeighbourDir::LowerRight]);
}

// A holder's fill: it stops at empty cells and at bubbles already held, so a
// holder that the sweep already holds passes nothing on.
void holdConnected(const BoardConfig& config, const BoardModel& board, CellMask& held, BoardCell start) {
    std::vector<BoardCell> todo{start};
    while (!todo.empty()) {
        const BoardCell cell = todo.back();
        todo.pop_back();
        // A cell can be pushed by several neighbours before it is handled; the held test here
        // discards the repeats and ends the loop.
        if (!board.occupied(cell) || held.get(cell)) continue;
        held.set(cell);
        const BoardNeighbours around = neighboursOf(config.geometry, cell);
        // Pushed in reverse because the stack hands back the last one first, so neighbours are
        // taken in the board's order.
        for (int i = kNeighbourCount - 1; i >= 0; --i)
            if (around.exists[i]) todo.push_back(around.cells[i]);
    }
}

}  // namespace

CellMask findSupported(const BoardConfig& config, const BoardModel& board, const BubbleKinds* kinds) {
    CellMask held(board);
    const int rows = board.rows();
    const int cols = board.cols();
    if (rows == 0) return held;
    for (int c = 0; c < cols; ++c) holdIfPresent(board, held, {0, c});
    // The mask is read while it is being filled, which lets a hold run along a row within one
    // pass. In a full row of five with only column 2 held, the first pass adds 3 and 4, and the
    // second adds 1 and 0. A row must be finished before the next, since it marks cells there.
    for (int r = 0; r < rows; ++r) {
        bool anyHeld = false;
        for (int c = 0; c < cols; ++c) {
            if (!held.get({r, c})) continue;
            anyHeld = true;
            holdIfPresent(board, held, {r, c + 1});
            holdBelow(config, board, held, {r, c});
        }
        // `anyHeld` needs no update here: if the first pass met no held cell, this one meets none
        // either.
        for (int c = cols - 1; c >= 0; --c) {
            if (!held.get({r, c})) continue;
            holdIfPresent(board, held, {r, c - 1});
            holdBelow(config, board, held, {r, c});
        }
        // Only a held cell holds the row below it, so the sweep holds nothing further down.
        if (!anyHeld) break;
    }
    // Comes after the sweep, so the fill has only the cells still unheld to add; unlike the sweep
    // it can also climb.
    if (config.holdersHoldUp && kinds) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (board.occupied(r, c) && kinds->holdsUp(board.at(r, c))) holdConnected(config, board, held, {r, c});
    }
    return held;
}

std::vector<BoardCell> dropOrder(const BoardConfig& config, const BoardModel& board, const CellMask& supported) {
    std::vector<BoardCell> order;
    const int rows = board.rows();
    for (int i = 0; i < rows; ++i) {
        // With 5 rows, `i` = 0 is row 4 when dropping bottom up and row 0 otherwise.
        const int r = config.dropBottomUp ? rows - 1 - i : i;
        for (int c = 0; c < board.cols(); ++c)
            if (board.occupied(r, c) && !supported.get({r, c})) order.push_back({r, c});
    }
    return order;
}
