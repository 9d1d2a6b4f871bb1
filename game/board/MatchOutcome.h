#pragma once
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"

#include <vector>

/// A bubble taken off the board and the points it gives.
struct ScoredCell {
    BoardCell cell;
    int type = BoardModel::kEmpty;
    int points = 0;
};

/// What the match step does after a shot settled.
struct MatchOutcome {
    /// The group reached the minimum size and is removed.
    bool removed = false;
    /// Bubbles of the shot's connected group, the shot included.
    int groupSize = 0;
    /// The removed bubbles in removal order; empty on a miss.
    std::vector<ScoredCell> removals;
    /// The bubbles left without hold afterwards, in drop order (also on a miss).
    std::vector<ScoredCell> drops;
    /// Sum of all points.
    int score = 0;
};

/// Points of the k-th removed bubble of a group (k from 1).
int removalPoints(const BoardScoring& scoring, int k);

/// The match step for a shot that rests in `landing` of `board` (the shot is
/// on the board): its group searched for the kind in that cell; a group of
/// three or more removed in removal order; then every bubble no longer held
/// drops. Changes nothing; `applyOutcome` makes it happen on a board.
MatchOutcome resolveLanding(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                            BoardCell landing);

/// The bubbles left without hold on `board` as scored drops, in drop order.
std::vector<ScoredCell> findDrops(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds);

/// Empties every removed and dropped cell of `outcome` on `board`.
void applyOutcome(BoardModel& board, const MatchOutcome& outcome);
