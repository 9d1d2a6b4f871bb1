#include "game/board/BoardNeighbours.h"

BoardNeighbours neighboursOf(const BoardGeometry& geometry, BoardCell cell, bool flag) {
    // A shifted row sits half a cell to the right, so its diagonal neighbours
    // in the rows above and below are one column further right.
    const int s = flag ? 0 : 1;
    const int r = cell.row;
    const int c = cell.col;
    BoardNeighbours n;
    n.cells = {BoardCell{r - 1, c - 1 + s}, BoardCell{r - 1, c + s}, BoardCell{r + 1, c - 1 + s},
               BoardCell{r + 1, c + s},     BoardCell{r, c - 1},     BoardCell{r, c + 1}};
    for (int i = 0; i < kNeighbourCount; ++i) n.exists[i] = geometry.contains(n.cells[i]);
    return n;
}
