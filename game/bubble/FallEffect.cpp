#include "game/bubble/FallEffect.h"

#include "game/state/GameEnvironment.h"

#include "game/bubble/Bubble.h"
#include "game/bubble/StoryScreen.h"

#include <vector>

namespace {

struct Cell {
    int row, col;
};

bool onBoard(int row, int col) { return row >= 0 && row < kStoryBoardRows && col >= 0 && col < kStoryBoardCols; }

// The six neighbours of a cell in the board's order (upper-left,
// upper-right, lower-left, lower-right, left, right); `flag` is the Flag of
// the bubble in the cell (true: the row is not shifted).
void neighbours(int r, int c, bool flag, Cell out[6]) {
    const int s = flag ? 0 : 1;
    out[0] = {r - 1, c - 1 + s};
    out[1] = {r - 1, c + s};
    out[2] = {r + 1, c - 1 + s};
    out[3] = {r + 1, c + s};
    out[4] = {r, c - 1};
    out[5] = {r, c + 1};
}

}  // namespace

void calcFallEffect(StoryScreen& screen, Bubble* bubble) {
    if (!bubble || !onBoard(bubble->row, bubble->col)) return;
    // An explicit stack instead of recursion: a full board is 385 cells deep.
    std::vector<Cell> todo{{bubble->row, bubble->col}};
    while (!todo.empty()) {
        const Cell cell = todo.back();
        todo.pop_back();
        Bubble* b = screen.getBubbleAt(cell.row, cell.col);
        if (!b || b->getIsPass()) continue;
        b->setIsPass(true);
        Cell next[6];
        neighbours(cell.row, cell.col, b->getFlag(), next);
        // Pushed in reverse so the cells are visited in the board's order.
        for (int i = 5; i >= 0; --i)
            if (onBoard(next[i].row, next[i].col)) todo.push_back(next[i]);
    }
}

void calcFallEffect(Bubble* bubble) {
    if (StoryScreen* screen = gEnv->pStoryLayer) calcFallEffect(*screen, bubble);
}
