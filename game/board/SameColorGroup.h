#pragma once
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"

#include <vector>

/// Smallest group a landing shot removes; a smaller one is a miss.
constexpr int kMinGroupSize = 3;

/// The group of `start`: a depth-first fill from `start` through the
/// neighbours in the board's order, taking every occupied cell whose kind
/// counts as `searchedType` (`kinds.isSameColor`). With the config's joker
/// rule a search for the joker kind takes on the kind of each bubble it
/// enters, so every branch leaving a joker follows the colour of the first
/// bubble it reaches. Cells marked in `skip` are left out.
CellMask findSameColorGroup(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                            BoardCell start, int searchedType, const CellMask* skip = nullptr);

/// The cells of a group in removal order: bottom row first, each row right to left.
std::vector<BoardCell> removalOrder(const CellMask& group);
