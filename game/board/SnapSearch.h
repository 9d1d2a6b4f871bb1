#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"

/// Where a stopped shot comes to rest.
struct SnapResult {
    /// False when no cell could take the shot (story: the shot fails).
    bool found = false;
    BoardCell cell;
};

/// The free cell a shot stopped at `boardPoint` (board space) snaps into: the
/// strictly nearest empty cell of the 4 × 4 window that starts one row and one
/// column before the cell under the point; on equal distances the first in
/// scan order wins (lower row, then lower column). A point below the last row
/// fails when the config says so. With a full window the classic board takes
/// the nearest empty cell anywhere (same tie rule); the story board fails.
SnapResult findSnapCell(const BoardConfig& config, const BoardModel& board, engine::Vec2 boardPoint);
