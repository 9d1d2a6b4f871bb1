#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"

#include <vector>

/// Push of the landing cell's bubble; each ring further out gets `kRippleFalloff` less.
constexpr float kRippleStart = 16.0f;
constexpr float kRippleFalloff = 5.0f;

/// One bubble's part of the impact ripple.
struct RippleMove {
    BoardCell cell;
    /// How far it is pushed.
    float distance = 0.0f;
    /// The push: `distance` along the line from the impact point to the cell's
    /// centre (zero when they coincide). The bubble moves by it and back.
    engine::Vec2 offset;
};

/// The ripple around a shot that landed in `landing` after stopping at
/// `impact` (board space): the landing cell gets `start`, its neighbours
/// `start − 5`, the next ring `start − 10`, and so on while the push is above
/// 1. It spreads through occupied cells only (the landing cell counts as
/// occupied), each cell once, ring by ring, neighbours in the board's order.
std::vector<RippleMove> rippleAround(const BoardConfig& config, const BoardModel& board, BoardCell landing,
                                     engine::Vec2 impact, float start = kRippleStart);
