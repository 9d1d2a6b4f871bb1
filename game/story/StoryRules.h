#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardModel.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The story screen's rules that need no screen: values, orders and timings
/// shared by the screen, its tests and the level bot.
namespace StoryRules {

/// Scripted launcher colours: the level's list is kept reversed and read from
/// its end, so the codes come out in the level file's order and start over.
struct DealScript {
    std::vector<uint32_t> reversed;
    int cursor = -1;

    explicit DealScript(const std::vector<uint32_t>& codes = {});
    bool empty() const { return reversed.empty(); }
    /// The next code (call only when not empty).
    uint32_t next();
};

/// The plain colour a script code gives (codes 0..6 → colours 1..7), or 0 for a random one.
int colourForCode(uint32_t code);

/// True for the kinds that hold a creature to rescue (the rescue colours and the starred kinds).
bool holdsCreature(int type);

/// The value of a group of `n` bubbles: 10 n + (n + 32)(n − 2).
int getScore(int n);
/// The pop-up of `n` bubbles that fell together: none for 1, 55 for 2, 2 × getScore(n) from 3.
int fallBonus(int n);
/// Points of each bonus bubble thrown after a win with `shotsLeft` shots; `current` when none are left.
int bonusPerShot(int shotsLeft, int current);
/// The progress bar in percent: min(100 × score / threeStar, 100); 0 without a positive `threeStar`.
float progressPercent(int score, uint32_t threeStar);

/// A cell the blast rules look at: its position and whether a blast may take it.
using CellTest = std::function<bool(BoardCell)>;

/// The six neighbour cells of `cell` on the 35 × 11 story grid, in the board's
/// order, only those on the grid.
std::vector<BoardCell> neighbourCells(const BoardGeometry& geometry, BoardCell cell);

/// One bubble a blast takes and when.
struct TimedCell {
    BoardCell cell;
    float delay = 0.0f;
};

/// The bomb's blast set around `centre` on `board` (discovery order, no
/// duplicates, the bomb itself included as a neighbour of its neighbours).
std::vector<BoardCell> bombBlastSet(const BoardGeometry& geometry, const BoardModel& board, BoardCell centre);
/// The delay of a bomb's victim at row-plus-column distance `d` from the bomb.
float bombDelay(int d);

/// The lightning's victims in row `centre.row`: right side then left side,
/// each side starting at 0.075 s and 0.05 s apart; cells that `blastable`
/// refuses are skipped. `lastDelay` gets the larger of the two sides' end times.
std::vector<TimedCell> lightningVictims(const BoardModel& board, BoardCell centre, const CellTest& blastable,
                                        float& lastDelay);

/// Every cell `matches` accepts, in reading order, 0.075 s, 0.125 s … apart (the halo).
std::vector<TimedCell> haloVictims(const BoardModel& board, const CellTest& matches, float& lastDelay);

/// The first empty grid cell around `cell` in the germ's order (lower-left,
/// lower-right, left, right, upper-left, upper-right); false when none is.
bool germTarget(const BoardGeometry& geometry, const BoardModel& board, BoardCell cell, BoardCell& out);

/// A bonus-throw target: x0 Wv + r1 mod int(x1 Wv − x0 Wv), same for y, with
/// two non-negative random values.
engine::Vec2 randPos(engine::Size visible, float x0, float x1, float y0, float y1, long r1, long r2);

/// How long a poison or bonus flight takes from height `startY` to `targetY`.
float trailTime(float startY, float targetY);

}  // namespace StoryRules
