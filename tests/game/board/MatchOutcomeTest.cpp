/*
 * Resolves landings on boards drawn as text and checks what is removed, what drops and what both
 * score. Each table case goes through resolveLanding, and applyOutcome then plays the result onto
 * a copy of the board, so the two steps are checked against each other as well. The last test
 * calls the colour search directly to cover its skip mask and starts that find nothing.
 */
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/MatchOutcome.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/SameColorGroup.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const engine::Size kVisible{720, 1280};

struct MatchCase {
    const char* name;
    // Besides the board size, this selects the scoring and joker rules. With RjDG and the joker
    // shot at (0, 1), the story board takes R, j and D but leaves G, which differs from the colour
    // of D's branch; the classic board takes all four.
    bool story;
    // The board with the shot already in its landing cell.
    std::vector<std::string> picture;
    BoardCell landing;
    // Counts the landing bubble itself and is given for misses too: a pair has size 2, a lone
    // bubble 1.
    int groupSize;
    // Compared with its order: bottom row first, and right to left within a row.
    std::vector<BoardCell> removals;
    // Runs parallel to removals. Classic points start at 5 and grow by 10 per cell, so four cells
    // give 5, 15, 25 and 35; story cells give a flat 10.
    std::vector<int> removalPoints;
    std::vector<BoardCell> drops;
    int dropPoints;
};

class MatchOutcomeTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchOutcomeTable, RemovesGroupsOfThreeInOrderAndScoresRemovalsAndDrops) {
    const MatchCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    const BoardModel board = board_testing::boardFromRows(config.geometry.rows, config.geometry.cols, c.picture);
    const MatchOutcome outcome = resolveLanding(config, board, kinds, c.landing);

    EXPECT_EQ(outcome.groupSize, c.groupSize);
    // Drops do not set this flag, as a miss can still drop bubbles that hang free.
    EXPECT_EQ(outcome.removed, c.groupSize >= 3);
    std::vector<BoardCell> removed, dropped;
    std::vector<int> points;
    int expectedScore = 0;
    for (const ScoredCell& s : outcome.removals) {
        removed.push_back(s.cell);
        points.push_back(s.points);
        // The board is unchanged at this point, so it still holds the kind that was there before
        // removal.
        EXPECT_EQ(s.type, board.at(s.cell));
    }
    for (const ScoredCell& s : outcome.drops) {
        dropped.push_back(s.cell);
        EXPECT_EQ(s.points, c.dropPoints);
        EXPECT_EQ(s.type, board.at(s.cell));
    }
    // For RRRG over D.Y with the shot at (0, 2) this gives 5 + 15 + 25 = 45, and the one drop
    // brings the score to 95.
    for (int p : c.removalPoints) expectedScore += p;
    expectedScore += c.dropPoints * static_cast<int>(c.drops.size());
    EXPECT_EQ(removed, c.removals);
    EXPECT_EQ(points, c.removalPoints);
    EXPECT_EQ(dropped, c.drops);
    EXPECT_EQ(outcome.score, expectedScore);

    BoardModel after = board;
    applyOutcome(after, outcome);
    // A cell listed both as removed and as dropped would make the counts disagree. In the RRRG
    // example six bubbles become two: D hung on the removed (0, 0) and (0, 1), while Y still
    // touches G at (0, 3).
    EXPECT_EQ(after.occupiedCount(), board.occupiedCount() - static_cast<int>(c.removals.size() + c.drops.size()));
    for (const BoardCell& cell : c.removals) EXPECT_FALSE(after.occupied(cell));
    for (const BoardCell& cell : c.drops) EXPECT_FALSE(after.occupied(cell));
}

using board_testing::cellsOf;

// Classic rows: row 0 aligned, row 1 shifted right (its cell c touches (0, c) and (0, c + 1)).
INSTANTIATE_TEST_SUITE_P(
    Boards, MatchOutcomeTable,
    ::testing::Values(
        MatchCase{"PairIsAMiss", false, {"RR"}, {0, 1}, 2, {}, {}, {}, 50},
        MatchCase{"ThreeScoreAndTheirHangerDrops",
                  false,
                  {"RRRG", "D.Y"},
                  {0, 2},
                  3,
                  cellsOf({{0, 2}, {0, 1}, {0, 0}}),
                  {5, 15, 25},
                  cellsOf({{1, 0}}),
                  50},
        MatchCase{"FourRemovedBottomRowFirstRightToLeft",
                  false,
                  {"RR", "RR"},
                  {1, 1},
                  4,
                  cellsOf({{1, 1}, {1, 0}, {0, 1}, {0, 0}}),
                  {5, 15, 25, 35},
                  {},
                  50},
        MatchCase{"PoisonOfTheColourJoins",
                  false,
                  {"oOO"},
                  {0, 2},
                  3,
                  cellsOf({{0, 2}, {0, 1}, {0, 0}}),
                  {5, 15, 25},
                  {},
                  50},
        MatchCase{"PoisonOfAnotherColourDoesNot", false, {"yOO"}, {0, 2}, 2, {}, {}, {}, 50},
        MatchCase{"WoodMatchesNothing", false, {"WRR"}, {0, 2}, 2, {}, {}, {}, 50},
        MatchCase{"AMissStillDropsWhatHangsFree", false, {"R", "", "..D"}, {2, 2}, 1, {}, {}, cellsOf({{2, 2}}), 50},
        MatchCase{"JokerOnTheBoardCarriesTheShotColour",
                  true,
                  {"RjD", "R"},
                  {1, 0},
                  3,
                  cellsOf({{1, 0}, {0, 1}, {0, 0}}),
                  {10, 10, 10},
                  {},
                  10},
        MatchCase{"JokerShotTakesTheColourOfEachBranch",
                  true,
                  {"RjDG"},
                  {0, 1},
                  3,
                  cellsOf({{0, 2}, {0, 1}, {0, 0}}),
                  {10, 10, 10},
                  {},
                  10},
        MatchCase{"JokerShotWithoutTheBranchRuleTakesAll",
                  false,
                  {"RjDG"},
                  {0, 1},
                  4,
                  cellsOf({{0, 3}, {0, 2}, {0, 1}, {0, 0}}),
                  {5, 15, 25, 35},
                  {},
                  50},
        MatchCase{"StoryRemovalsAndDropsScoreTen",
                  true,
                  {"RRR", "D"},
                  {0, 2},
                  3,
                  cellsOf({{0, 2}, {0, 1}, {0, 0}}),
                  {10, 10, 10},
                  cellsOf({{1, 0}}),
                  10}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST(SameColorGroup, SkippedCellsStayOutAndEmptyStartsFindNothing) {
    const BoardConfig config = BoardConfig::story(kVisible);
    const ProxyBubbleKinds kinds;
    const BoardModel board = board_testing::boardFromRows(35, 11, {"RRRR"});
    CellMask skip(board);
    // Cuts the one link between (0, 0) and the two bubbles further right, so they stay out as well
    // although they are not masked.
    skip.set({0, 1});
    EXPECT_EQ(findSameColorGroup(config, board, kinds, {0, 0}, HongSe, &skip).marked(), cellsOf({{0, 0}}));
    EXPECT_EQ(findSameColorGroup(config, board, kinds, {0, 0}, HongSe).count(), 4);
    // The picture fills columns 0 to 3, so this start is an empty cell; the next one is off the
    // board.
    EXPECT_EQ(findSameColorGroup(config, board, kinds, {0, 5}, HongSe).count(), 0);
    EXPECT_EQ(findSameColorGroup(config, board, kinds, {-1, 40}, HongSe).count(), 0);
}

}  // namespace
