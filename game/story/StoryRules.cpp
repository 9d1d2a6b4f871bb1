/*
 * Calculates the story mode's scores, blast victims, targets and timings from the arguments alone.
 * The board is only read: blast functions return cells with delays, and the caller applies them.
 * DealScript is the one part that keeps state, a cursor that moves with each code dealt. Orders
 * matter throughout, since they decide which cell is taken first or when.
 */
#include "game/story/StoryRules.h"

#include "game/board/BoardNeighbours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace StoryRules {

// Codes {3, 5} are stored as {5, 3} with the cursor at 1, so next() gives 3, 5, then 3 again.
DealScript::DealScript(const std::vector<uint32_t>& codes) : reversed(codes.rbegin(), codes.rend()) {
    cursor = static_cast<int>(reversed.size()) - 1;
}

uint32_t DealScript::next() {
    if (cursor < 0) cursor = static_cast<int>(reversed.size()) - 1;
    return reversed[static_cast<size_t>(cursor--)];
}

int colourForCode(uint32_t code) { return code <= 6 ? static_cast<int>(code) + 1 : 0; }

// Kinds 15 to 18 lie between the two ranges and hold none.
bool holdsCreature(int type) { return (type >= 8 && type <= 14) || (type >= 19 && type <= 21); }

int getScore(int n) { return 10 * n + (n + 32) * (n - 2); }

int fallBonus(int n) {
    if (n < 2) return 0;
    if (n == 2) return 55;
    // Three bubbles score 30 + 35 × 1 = 65, so their fall gives 130.
    return 2 * getScore(n);
}

int bonusPerShot(int shotsLeft, int current) {
    if (shotsLeft <= 0) return current;
    if (shotsLeft <= 2) return 50;
    const float s = static_cast<float>(shotsLeft);
    // Three shots left give 5 × 65 / 3 = 108.33, floored to 108. One or two shots use the fixed 50
    // above.
    return static_cast<int>(std::floor(5.0f * static_cast<float>(getScore(shotsLeft)) / s));
}

float progressPercent(int score, uint32_t threeStar) {
    if (threeStar == 0) return 0.0f;
    return std::min(100.0f * static_cast<float>(score) / static_cast<float>(threeStar), 100.0f);
}

std::vector<BoardCell> neighbourCells(const BoardGeometry& geometry, BoardCell cell) {
    std::vector<BoardCell> out;
    const BoardNeighbours around = neighboursOf(geometry, cell);
    for (int i = 0; i < kNeighbourCount; ++i)
        if (around.exists[static_cast<size_t>(i)]) out.push_back(around.cells[static_cast<size_t>(i)]);
    return out;
}

std::vector<BoardCell> bombBlastSet(const BoardGeometry& geometry, const BoardModel& board, BoardCell centre) {
    std::vector<BoardCell> set;
    auto add = [&set](BoardCell c) {
        // The linear search keeps discovery order, which a sorted set would lose.
        if (std::find(set.begin(), set.end(), c) == set.end()) set.push_back(c);
    };
    for (BoardCell n : neighbourCells(geometry, centre)) {
        // An empty neighbour is not expanded, so a bubble two cells away is reached only through
        // an occupied cell.
        if (!board.occupied(n)) continue;
        add(n);
        for (BoardCell m : neighbourCells(geometry, n))
            if (board.occupied(m)) add(m);
    }
    return set;
}

float bombDelay(int d) {
    if (d == 1) return 0.1f;
    if (d == 2) return 0.15f;
    // Distance 0, the bomb itself, also gets this longest delay.
    return 0.25f;
}

std::vector<TimedCell> lightningVictims(const BoardModel& board, BoardCell centre, const CellTest& blastable,
                                        float& lastDelay) {
    std::vector<TimedCell> out;
    // Each side has its own clock, so both spread at once. Skipped cells add no time, and without
    // victims lastDelay is 0.025.
    float right = 0.025f, left = 0.025f;
    for (int c = centre.col + 1; c < board.cols(); ++c) {
        const BoardCell cell{centre.row, c};
        if (!board.occupied(cell) || !blastable(cell)) continue;
        right += 0.05f;
        out.push_back({cell, right});
    }
    for (int c = centre.col - 1; c >= 0; --c) {
        const BoardCell cell{centre.row, c};
        if (!board.occupied(cell) || !blastable(cell)) continue;
        left += 0.05f;
        out.push_back({cell, left});
    }
    lastDelay = std::max(right, left);
    return out;
}

std::vector<TimedCell> haloVictims(const BoardModel& board, const CellTest& matches, float& lastDelay) {
    std::vector<TimedCell> out;
    float t = 0.025f;
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            const BoardCell cell{r, c};
            if (!board.occupied(cell) || !matches(cell)) continue;
            t += 0.05f;
            out.push_back({cell, t});
        }
    lastDelay = t;
    return out;
}

bool germTarget(const BoardGeometry& geometry, const BoardModel& board, BoardCell cell, BoardCell& out) {
    // Whenever the result is false, `out` keeps its old value.
    if (!geometry.contains(cell)) return false;
    const BoardNeighbours around = neighboursOf(geometry, cell);
    static constexpr NeighbourDir kOrder[] = {NeighbourDir::LowerLeft, NeighbourDir::LowerRight, NeighbourDir::Left,
                                              NeighbourDir::Right,     NeighbourDir::UpperLeft,  NeighbourDir::UpperRight};
    for (NeighbourDir d : kOrder) {
        if (!around.has(d)) continue;
        const BoardCell target = around[d];
        if (board.occupied(target)) continue;
        out = target;
        return true;
    }
    return false;
}

engine::Vec2 randPos(engine::Size visible, float x0, float x1, float y0, float y1, long r1, long r2) {
    // With width 800 and x from 0.25 to 0.75 the span is 400, so r1 = 1234 gives 200 + 34 = 234. A
    // span below 1 skips the modulo, which would divide by zero.
    const long spanX = static_cast<long>(x1 * visible.width - x0 * visible.width);
    const long spanY = static_cast<long>(y1 * visible.height - y0 * visible.height);
    const float x = x0 * visible.width + static_cast<float>(spanX > 0 ? std::labs(r1) % spanX : 0);
    const float y = y0 * visible.height + static_cast<float>(spanY > 0 ? std::labs(r2) % spanY : 0);
    return {x, y};
}

float trailTime(float startY, float targetY) {
    const float t = (startY - targetY) / 60.0f;
    // A drop of 24 takes 0.4 s; an upward flight gives a negative time, raised to 0.3.
    return std::clamp(t, 0.3f, 0.6f);
}

}  // namespace StoryRules
