/*
 * Collects the connected cells that match a searched kind into a mask, and lists the cells of such
 * a mask. The search only reads the board; the mask is both its result and its record of visited
 * cells.
 */
#include "game/board/SameColorGroup.h"

#include "game/board/BoardNeighbours.h"

namespace {

struct GroupSearch {
    const BoardConfig& config;
    const BoardModel& board;
    const BubbleKinds& kinds;
    const CellMask* skip;
    CellMask group;

    // Recursion keeps the visiting order that decides which colour a joker
    // branch takes; it is at most one level per cell of the board deep.
    void visit(BoardCell cell, int type) {
        if (!board.occupied(cell) || group.get(cell)) return;
        if (skip && skip->get(cell)) return;
        const int own = board.at(cell);
        if (!kinds.isSameColor(own, type)) return;
        // Marked before the neighbours are visited; otherwise two adjacent matching cells would
        // call each other without end.
        group.set(cell);
        // `type` is this call's own copy, so the kind taken on here reaches the neighbours visited
        // below but not the caller's other branches. A joker with neighbours of kinds 3 and 5 can
        // thus collect both.
        if (config.jokerAdoptsColor && kinds.isJoker(type)) type = own;
        const BoardNeighbours around = neighboursOf(config.geometry, cell);
        for (int i = 0; i < kNeighbourCount; ++i)
            if (around.exists[i]) visit(around.cells[i], type);
    }
};

}  // namespace

CellMask findSameColorGroup(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                            BoardCell start, int searchedType, const CellMask* skip) {
    GroupSearch search{config, board, kinds, skip, CellMask(board)};
    search.visit(start, searchedType);
    return search.group;
}

std::vector<BoardCell> removalOrder(const CellMask& group) {
    std::vector<BoardCell> order;
    for (int r = group.rows() - 1; r >= 0; --r)
        for (int c = group.cols() - 1; c >= 0; --c)
            if (group.get({r, c})) order.push_back({r, c});
    return order;
}
