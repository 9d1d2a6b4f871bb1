// tessarine-levels: checks every story level there is and lets the level bot
// play each on a few seeds. Exits 1 on a broken or unwinnable level, 2 on a
// bad command line.
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/story/LevelData.h"
#include "game/story/LevelDataCheck.h"
#include "tools/levels/BotEnvironment.h"
#include "tools/levels/LevelBot.h"
#include "tools/levels/LevelJobs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The settings of a run, holding the defaults for options that are not given. An empty resources
// folder is replaced in main, and an empty pictures folder means undrawn plays.
struct Options {
    std::string resources;
    std::string levelsDir;
    int seeds = 3;
    long firstSeed = 1;
    int firstLevel = 1;
    int lastLevel = LevelData::kMaxLevel;
    bool perPlay = true;
    std::string pictures;
    int jobs = 1;
};

const char* kUsage =
    "usage: tessarine-levels [--resources DIR] [--levels-folder DIR] [--seeds N] [--first-seed S]\n"
    "                        [--levels A-B] [--pictures DIR] [--jobs N] [--quiet]\n"
    "  --resources DIR      the folder holding the nine resource folders (default: resources beside this program)\n"
    "  --levels-folder DIR  level files searched before the resources' (a level being made)\n"
    "  --seeds N            bot plays per level, seeds S..S+N-1 (default 3; 0 checks only)\n"
    "  --levels A-B         only these level numbers (default 1-340)\n"
    "  --pictures DIR       a picture of each play as its first shot comes\n"
    "  --jobs N             levels checked by N processes side by side (0: one per core; default 1)\n"
    "  --quiet              only the table, not a line per play\n";

// Accepts a decimal number only if strtol used the whole text: "12" passes, "12x" and "" do not.
// The output is written even on failure, so callers must look at the result first.
bool parseNumber(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0';
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves the loop's index past it. The
        // value is taken as it stands, so "--resources --quiet" names a folder called "--quiet".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        long n = 0;
        if (arg == "--resources") {
            if (!value(o.resources)) return false;
        } else if (arg == "--levels-folder") {
            if (!value(o.levelsDir)) return false;
        } else if (arg == "--seeds") {
            // The range is checked while the number is still a long, so the cast to int cannot cut
            // it.
            if (!value(text) || !parseNumber(text, n) || n < 0 || n > 1000) return false;
            o.seeds = static_cast<int>(n);
        } else if (arg == "--first-seed") {
            if (!value(text) || !parseNumber(text, o.firstSeed)) return false;
        } else if (arg == "--levels") {
            if (!value(text)) return false;
            // "10-20" gives 10 and 20; "7" has no dash and gives 7 for both ends. "-5" fails,
            // because the part before its dash is empty.
            const size_t dash = text.find('-');
            long a = 0, b = 0;
            if (!parseNumber(text.substr(0, dash), a)) return false;
            b = a;
            if (dash != std::string::npos && !parseNumber(text.substr(dash + 1), b)) return false;
            if (a < 0 || b > LevelData::kMaxLevel || a > b) return false;
            o.firstLevel = static_cast<int>(a);
            o.lastLevel = static_cast<int>(b);
        } else if (arg == "--pictures") {
            if (!value(o.pictures)) return false;
        } else if (arg == "--jobs") {
            if (!value(text) || !parseNumber(text, n) || n < 0 || n > 256) return false;
            // 0 stands for one job per core this process may use, looked up here so that the rest
            // of the program sees a real count.
            o.jobs = n == 0 ? availableCores() : static_cast<int>(n);
        } else if (arg == "--quiet") {
            o.perPlay = false;
        } else {
            return false;
        }
    }
    return true;
}

// Finds the program's own folder through /proc/self/exe, which also works when it was started
// through a link or the search path. If that cannot be read, the folder part of argv[0] is used.
std::string defaultResources(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path base = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
    return (base / "resources").string();
}

}  // namespace

// Runs in stages: read the options, set up the world, find the levels, check and play them, then
// print the table. Exit code 1 also covers a range in which no level was found.
int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (o.resources.empty()) o.resources = defaultResources(argv[0]);
    // The search folders are taken relative to the resource folder otherwise.
    if (!o.levelsDir.empty()) o.levelsDir = std::filesystem::absolute(o.levelsDir).string();
    if (!std::filesystem::is_directory(o.resources)) {
        engine::logError("no resource folder at '%s'", o.resources.c_str());
        return 2;
    }

    if (!o.pictures.empty()) std::filesystem::create_directories(o.pictures);
    // The world is complete before runLevels forks, so each worker starts with its own copy. It is
    // drawn only when pictures were asked for.
    BotEnvironment world(o.resources, o.levelsDir, !o.pictures.empty());
    LevelData& levels = world.levels();
    engine::FileUtils& files = engine::FileUtils::getInstance();

    std::vector<int> found;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        const bool hasMap = !files.fullPathForFilename(std::to_string(level) + ".tmx").empty();
        const StageData* stage = levels.getStageData(level);
        // An entry counts only if it carries the very number asked for. Level 0 therefore needs a
        // map to be listed.
        const bool hasEntry = stage && stage->levelId == level && level > 0;
        // Either half is enough, so a level with settings but no map is listed and reported
        // instead of being passed over.
        if (hasMap || hasEntry) found.push_back(level);
    }
    // May run in a forked worker, where changes to captured objects stay in that process. Whatever
    // the parent needs must be in the returned row.
    auto checkOne = [&](int level) {
        LevelRow row;
        row.level = level;
        if (files.fullPathForFilename(std::to_string(level) + ".tmx").empty()) {
            row.faults.push_back("settings but no map " + std::to_string(level) + ".tmx");
        } else {
            levels.loadLevelData(level);
            row.goals = countRescueGoals(levels);
            row.faults = checkLevel(levels, level).lines;
        }
        if (const StageData* stage = levels.getStageData(level)) {
            row.stepLimit = stage->stepLimit;
            row.threeStar = stage->threeStar;
        }
        // Only a level without faults is played; a broken one keeps 0 plays and shows its faults.
        if (row.faults.empty()) {
            LevelBot bot(levels, o.pictures);
            for (int i = 0; i < o.seeds; ++i) {
                world.refillPlayer();
                // Seeds follow each other from the first: with a first seed of 10 and 3 plays they
                // are 10, 11 and 12.
                const BotResult r = bot.play(level, o.firstSeed + i);
                ++row.plays;
                char line[512];
                // snprintf cuts the line at 511 characters, so a long problem text is shortened
                // here but stays whole in the fault below.
                std::snprintf(line, sizeof line, "  level %3d seed %4ld: %-4s shots %3d score %6d stars %d%s%s", level,
                              r.seed, r.won ? "won" : "lost", r.shots, r.score, r.stars, r.problem.empty() ? "" : "  ",
                              r.problem.c_str());
                row.playLines.push_back(line);
                // One process prints as it goes; workers' lines come back with their rows.
                if (o.perPlay && o.jobs <= 1) std::printf("%s\n", line);
                // A play that stopped early marks the level as faulty even if other seeds win it.
                if (!r.problem.empty()) row.faults.push_back("seed " + std::to_string(r.seed) + ": " + r.problem);
                // The sums and the score range below are of won plays only.
                if (!r.won) continue;
                // The first win sets both ends of the range, as the initial 0 would otherwise stay
                // the minimum. Wins of 900 and then 700 give 900-900 and then 700-900. The win is
                // counted only after these tests, which rely on the old count.
                if (row.wins == 0 || r.score < row.minScore) row.minScore = r.score;
                if (row.wins == 0 || r.score > row.maxScore) row.maxScore = r.score;
                ++row.wins;
                row.shots += r.shots;
                row.score += r.score;
                row.stars += r.stars;
            }
            // Needs at least one play, so a run with 0 seeds does not report every level as
            // unwinnable.
            if (row.plays > 0 && row.wins == 0) row.faults.push_back("the bot never won it");
        }
        return row;
    };
    const std::vector<LevelRow> rows = runLevels(found, o.jobs, checkOne);
    // Tests the jobs asked for, just as the printing in checkOne does, so the lines appear once
    // even if runLevels fell back to a single process.
    if (o.perPlay && o.jobs > 1)
        for (const LevelRow& row : rows)
            for (const std::string& line : row.playLines) std::printf("%s\n", line.c_str());
    if (rows.empty()) {
        engine::logError("no levels found in %d..%d", o.firstLevel, o.lastLevel);
        return 1;
    }

    std::printf("%5s %5s %5s %6s %5s %5s %7s %7s %7s %6s  %s\n", "level", "shots", "goals", "three", "wins", "plays",
                "used", "score", "range", "stars", "faults");
    int broken = 0;
    for (const LevelRow& row : rows) {
        // Divides the sums into averages per win: 50 shots over 3 wins print as 16.7. Without a
        // win the divisor is 1, so the averages show as 0 instead of dividing by zero.
        const double wins = row.wins ? row.wins : 1;
        char range[32];
        std::snprintf(range, sizeof range, "%d-%d", row.minScore, row.maxScore);
        std::printf("%5d %5d %5d %6u %5d %5d %7.1f %7.0f %7s %6.2f  %s\n", row.level, row.stepLimit, row.goals,
                    row.threeStar, row.wins, row.plays, row.shots / wins, row.score / wins, row.wins ? range : "-",
                    row.stars / wins, row.faults.empty() ? "ok" : row.faults.front().c_str());
        // The first fault stands in the level's own row; the others follow on lines of their own.
        for (size_t i = 1; i < row.faults.size(); ++i) std::printf("%*s  %s\n", 70, "", row.faults[i].c_str());
        // Counts levels, not faults: one with three faults adds 1.
        if (!row.faults.empty()) ++broken;
    }
    std::printf("%zu levels, %d with faults\n", rows.size(), broken);
    return broken ? 1 : 0;
}
