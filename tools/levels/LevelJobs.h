#pragma once
#include <functional>
#include <string>
#include <vector>

/// What the checker found for one level and how the bot did on it.
struct LevelRow {
    int level = 0;
    int goals = 0;
    int stepLimit = 0;
    unsigned threeStar = 0;
    std::vector<std::string> faults;
    /// The lines printed for each play, in order.
    std::vector<std::string> playLines;
    int wins = 0, plays = 0, shots = 0, score = 0, stars = 0, minScore = 0, maxScore = 0;
};

/// One row as a line of text and back (the workers' answers to the parent).
/// Strings are length-prefixed, so any text survives. `parseLevelRow` is
/// false on text that is not a whole row.
std::string formatLevelRow(const LevelRow& row);
bool parseLevelRow(const std::string& text, LevelRow& row);

/// Runs `check` for every level of `levels` and returns the rows in the order
/// of `levels`. With `jobs` > 1 the work is shared by that many forked worker
/// processes (the engine is single-threaded and made of singletons, so each
/// worker has its own copy of the world set up before the call), each taking
/// the next level not yet taken. A worker that dies leaves its levels with a
/// fault naming it; the other levels are still checked.
std::vector<LevelRow> runLevels(const std::vector<int>& levels, int jobs,
                                const std::function<LevelRow(int level)>& check);

/// The number of cores this process may run on (at least 1).
int availableCores();
