#pragma once
#include "game/story/LevelData.h"

#include <string>
#include <vector>

/// What a designer must get right in a level: checks of the loaded field and
/// of the settings of one level, each fault one readable line.
struct LevelFaults {
    std::vector<std::string> lines;
    bool ok() const { return lines.empty(); }
};

/// True for the kinds that hold a creature to free (the level's goals).
bool isRescueGoalType(int type);

/// Checks the field last loaded into `data` (rescue goals present, every cell
/// a kind with a behaviour, odd rows' column 10 empty, every bubble held by the
/// top row or a stone-like kind) and the settings of
/// `level` (shots and thresholds positive and ordered, ready codes 0..7).
LevelFaults checkLevel(const LevelData& data, int level);

/// Rescue goals in the field last loaded into `data` (odd rows' column 10 left out).
int countRescueGoals(const LevelData& data);
