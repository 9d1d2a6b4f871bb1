/*
 * Computes how far the bubbles around a landing cell are pushed by the impact. The search spreads
 * ring by ring through occupied neighbours, and the push drops by a fixed amount per ring until it
 * is no longer above 1.
 */
#include "game/board/Ripple.h"

#include "game/board/BoardNeighbours.h"

std::vector<RippleMove> rippleAround(const BoardConfig& config, const BoardModel& board, BoardCell landing,
                                     engine::Vec2 impact, float start) {
    std::vector<RippleMove> moves;
    const BoardGeometry& g = config.geometry;
    if (!board.contains(landing) || !(start > 1.0f)) return moves;
    CellMask reached(board);
    // Breadth first, so that every cell gets the push of its own ring, however
    // the rings are linked.
    std::vector<BoardCell> ring{landing};
    // The landing cell gets a move even when it is empty; only its neighbours are tested for a
    // bubble.
    reached.set(landing);
    float distance = start;
    while (!ring.empty() && distance > 1.0f) {
        std::vector<BoardCell> next;
        for (const BoardCell& cell : ring) {
            const engine::Vec2 centre = g.pointOf(cell);
            moves.push_back({cell, distance, (centre - impact).normalized() * distance});
            const BoardNeighbours around = neighboursOf(g, cell);
            for (int i = 0; i < kNeighbourCount; ++i) {
                const BoardCell n = around.cells[i];
                if (!around.exists[i] || reached.get(n) || !board.occupied(n)) continue;
                // Marking on discovery, not on visit, keeps a cell that touches two cells of this
                // ring from being queued twice.
                reached.set(n);
                next.push_back(n);
            }
        }
        ring.swap(next);
        distance -= kRippleFalloff;
    }
    return moves;
}
