#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"

#include <functional>

class Bubble;
struct BoardConfig;
class BoardModel;

/// The impact ripple both game screens play when a shot lands in `landing`
/// after stopping at `impact`: every bubble `bubbleAt` answers around it
/// (none, or one being removed, is passed over) is pushed out and back to its
/// cell's centre, 0.1 s each way. Answers the landing cell's own push, which
/// the shot takes once it has slid into its cell.
engine::Vec2 runBubbleRipple(const BoardConfig& config, const BoardModel& board, BoardCell landing, engine::Vec2 impact,
                             const std::function<Bubble*(BoardCell)>& bubbleAt);
