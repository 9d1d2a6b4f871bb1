/*
 * Checks which bubbles stay up and which fall, and in what order. findSupported marks the held
 * cells, dropOrder lists the remaining bubbles, and the table compares that list with the expected
 * one. The cases cover chains, detours, loose islands and stones, which hold their island in story
 * mode but not in classic.
 */
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/SupportSweep.h"

#include "BoardPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const engine::Size kVisible{720, 1280};

struct SweepCase {
    const char* name;
    bool story;
    std::vector<std::string> picture;
    std::vector<BoardCell> falling;  // in drop order
};

class SupportSweepTable : public ::testing::TestWithParam<SweepCase> {};

// Support passes down and sideways, never up. In LongerDetourFalls, (2, 3) and (2, 4) rest on (3,
// 2) and (3, 3), which are held through (2, 0) and (3, 0), yet both fall because their hold would
// have to come from below.
TEST_P(SupportSweepTable, HoldsFromTheTopDownAndSidewaysOnly) {
    const SweepCase& c = GetParam();
    const BoardConfig config = c.story ? BoardConfig::story(kVisible) : BoardConfig::classic(kVisible, 0);
    const ProxyBubbleKinds kinds;
    const BoardModel board = board_testing::boardFromRows(config.geometry.rows, config.geometry.cols, c.picture);
    const CellMask held = findSupported(config, board, &kinds);
    const std::vector<BoardCell> falling = dropOrder(config, board, held);
    // The lists are compared in order, so the right bubbles in the wrong sequence also fail.
    EXPECT_EQ(falling, c.falling);
    // Held and falling split the bubbles exactly.
    EXPECT_EQ(held.count() + static_cast<int>(falling.size()), board.occupiedCount());
    // The sum above could still match if an empty cell were marked as held in place of a missing
    // bubble; this loop rules that out.
    for (const BoardCell& cell : held.marked()) EXPECT_TRUE(board.occupied(cell));
}

using board_testing::cellsOf;

// Rows 0, 2, 4, ... are aligned and odd rows shifted right on both boards here.
INSTANTIATE_TEST_SUITE_P(
    Boards, SupportSweepTable,
    ::testing::Values(SweepCase{"ChainHangsBelow", false, {"R", "D", "G"}, {}},
                      SweepCase{"RunIsHeldBothWays", false, {"...R", "DDDDDD"}, {}},
                      // (1, 2) touches only (2, 2), which is held through (1, 0) and (2, 1):
                      // its hold would have to climb back up.
                      SweepCase{"DetourThatClimbsBackFalls", false, {"R", "D.G", ".YY"}, cellsOf({{1, 2}})},
                      SweepCase{"LongerDetourFalls", false, {"R", "D", "G..LL", "GGGG"}, cellsOf({{2, 3}, {2, 4}})},
                      SweepCase{"IslandFalls", false, {"R", "", "..DD"}, cellsOf({{2, 2}, {2, 3}})},
                      SweepCase{"StoneIslandFallsInClassic",
                                false,
                                {"R", "", "...Y", "...S", "...D"},
                                cellsOf({{2, 3}, {3, 3}, {4, 3}})},
                      SweepCase{"StoneHoldsItsIslandInStory", true, {"R", "", "...Y", "...S", "...D"}, {}},
                      // A stone the sweep already holds passes nothing on.
                      SweepCase{"HeldStoneHoldsNothingMore", true, {"R", "D.Y", ".GS"}, cellsOf({{1, 2}})},
                      SweepCase{"StoryDropsFromTheBottomUp", true, {"R", "", "D", "G"}, cellsOf({{3, 0}, {2, 0}})}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// Without the kinds the sweep can't tell that (3, 3) is a stone, so the island that stays up in
// StoneHoldsItsIslandInStory falls here, from row 4 up to row 2.
TEST(SupportSweep, WithoutKindsNoBubbleHoldsExceptTheTopRow) {
    const BoardConfig config = BoardConfig::story(kVisible);
    const BoardModel board = board_testing::boardFromRows(35, 11, {"R", "", "...Y", "...S", "...D"});
    EXPECT_EQ(dropOrder(config, board, findSupported(config, board)), cellsOf({{4, 3}, {3, 3}, {2, 3}}));
    // Being in the top row is not enough: only bubbles are held, so an empty board gives no held
    // cells.
    const BoardModel empty(config.geometry);
    EXPECT_EQ(findSupported(config, empty).count(), 0);
}

}  // namespace
