/*
 * Checks that a level row survives being turned into text and read back, and that spreading levels
 * over worker processes gives the same rows as running them with one job. The rows come from a
 * function of the level number alone, so a row that crossed a process boundary can be compared
 * field by field with one built here. The last test ends or breaks single workers to see that only
 * their own levels are affected.
 */
#include "tools/levels/LevelJobs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

LevelRow sampleRow(int level) {
    LevelRow row;
    row.level = level;
    row.goals = level % 4;
    row.stepLimit = 10 + level;
    row.threeStar = 1000u * static_cast<unsigned>(level);
    row.plays = 3;
    row.wins = level % 3;
    row.shots = 7 * level;
    row.score = 1234 * level;
    row.stars = 2;
    row.minScore = 100;
    row.maxScore = 900;
    // Levels divisible by five carry two faults, the second one empty, so the text form has to
    // keep both the count and an empty string.
    if (level % 5 == 0) row.faults = {"row 1 column 10: kind 49 has no behaviour", ""};
    row.playLines = {"  level " + std::to_string(level) + " seed    1: won  shots   3", "12: looks like a length"};
    return row;
}

void expectSame(const LevelRow& a, const LevelRow& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.goals, b.goals);
    EXPECT_EQ(a.stepLimit, b.stepLimit);
    EXPECT_EQ(a.threeStar, b.threeStar);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.plays, b.plays);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.stars, b.stars);
    EXPECT_EQ(a.minScore, b.minScore);
    EXPECT_EQ(a.maxScore, b.maxScore);
    EXPECT_EQ(a.faults, b.faults);
    EXPECT_EQ(a.playLines, b.playLines);
}

TEST(LevelRowTextTest, RowsSurviveTheTripAndCutTextIsRefused) {
    // Level 1 has no faults, 5 has them, and 300 has them along with zero goals and zero wins.
    for (int level : {1, 5, 300}) {
        const LevelRow row = sampleRow(level);
        const std::string text = formatLevelRow(row);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        LevelRow back;
        ASSERT_TRUE(parseLevelRow(text, back)) << text;
        expectSame(row, back);

        // Every shorter prefix is not a whole row and leaves the target untouched.
        for (size_t cut = 0; cut < text.size(); ++cut) {
            LevelRow untouched;
            untouched.level = -7;
            EXPECT_FALSE(parseLevelRow(text.substr(0, cut), untouched)) << "cut at " << cut << ": " << text;
            EXPECT_EQ(untouched.level, -7);
        }
    }
    LevelRow row;
    EXPECT_FALSE(parseLevelRow(formatLevelRow(sampleRow(2)) + " 4", row));
    // The twelfth number is beyond the range of a 32-bit integer, so the text must be refused.
    EXPECT_FALSE(parseLevelRow("1 2 3 4 5 6 7 8 9 10 11 99999999999 ", row));
}

TEST(RunLevelsTest, WorkersGiveTheRowsOfOneProcessInLevelOrder) {
    std::vector<int> levels;
    for (int level = 1; level <= 23; ++level) levels.push_back(level);
    const std::vector<LevelRow> alone = runLevels(levels, 1, sampleRow);
    // Neither 2 nor 3 divides the 23 levels evenly, and 40 jobs are more than there are levels.
    for (int jobs : {2, 3, 40}) {
        const std::vector<LevelRow> shared = runLevels(levels, jobs, sampleRow);
        ASSERT_EQ(shared.size(), alone.size()) << jobs << " jobs";
        for (size_t i = 0; i < alone.size(); ++i) expectSame(alone[i], shared[i]);
    }
    EXPECT_TRUE(runLevels({}, 4, sampleRow).empty());
}

TEST(RunLevelsTest, ALevelWhoseWorkerDiesOrThrowsIsReportedAndTheOthersAreStillChecked) {
    const std::vector<int> levels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<LevelRow> rows = runLevels(levels, 2, [](int level) {
        // SIGKILL cannot be caught, so the process running level 4 ends without handing back a
        // row. The test survives only because the check runs in a process other than its own.
        if (level == 4) std::raise(SIGKILL);
        if (level == 6) throw std::runtime_error("no such bubble");
        return sampleRow(level);
    });
    ASSERT_EQ(rows.size(), levels.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].level, levels[i]);
        if (levels[i] == 4) {
            ASSERT_EQ(rows[i].faults.size(), 1u);
            EXPECT_NE(rows[i].faults[0].find("never checked"), std::string::npos) << rows[i].faults[0];
            EXPECT_NE(rows[i].faults[0].find("signal 9"), std::string::npos) << rows[i].faults[0];
        } else if (levels[i] == 6) {
            EXPECT_EQ(rows[i].faults, std::vector<std::string>{"the check failed: no such bubble"});
            // sampleRow sets three plays, so zero shows that this row was not made by it.
            EXPECT_EQ(rows[i].plays, 0);
        } else {
            expectSame(sampleRow(levels[i]), rows[i]);
        }
    }
}

}  // namespace
