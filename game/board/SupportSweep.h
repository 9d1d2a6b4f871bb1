#pragma once
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"

#include <vector>

/// The bubbles held up, by a sweep rather than a full fill: every bubble of
/// row 0 is held; then row by row from the top, a held bubble holds its right
/// neighbour (left to right), its left neighbour (right to left) and, in both
/// passes, its two lower neighbours. Support therefore spreads down and
/// sideways only: a bubble joined to the top only through a path that climbs
/// back up is not held. With the config's holder rule, each bubble of a
/// holding kind (`kinds.holdsUp`) that is not yet held then holds every not
/// yet held bubble connected to it. `kinds` may be null when no kind holds.
CellMask findSupported(const BoardConfig& config, const BoardModel& board, const BubbleKinds* kinds = nullptr);

/// The bubbles that are not held, in the order they drop: rows top down
/// (story: bottom up), each row left to right.
std::vector<BoardCell> dropOrder(const BoardConfig& config, const BoardModel& board, const CellMask& supported);
