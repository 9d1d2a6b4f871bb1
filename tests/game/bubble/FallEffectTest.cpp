// Stones hold up everything connected to them on the story board.
#include "game/bubble/Bubble.h"
#include "game/bubble/FallEffect.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingStoryScreen.h"

#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;
using game_testing::RecordingStoryScreen;

class FallEffectTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // The proxies and the fill reach the board through this global pointer, so it has to be
        // set before a test places or checks bubbles.
        gEnv->pStoryLayer = &story;
    }
    // Rows of a map: 'o' a bubble, 'S' a stone, 'p' a bubble already held up, '.' empty.
    void build(const std::vector<std::string>& map) {
        // A row may be shorter than the board and there may be fewer rows; cells that the map does
        // not mention are simply not filled.
        for (int r = 0; r < static_cast<int>(map.size()); ++r)
            for (int c = 0; c < static_cast<int>(map[r].size()); ++c) {
                const char k = map[r][c];
                if (k == '.') continue;
                Bubble* b = story.put(k == 'S' ? ShiTou : HongSe, r, c);
                if (k == 'p') b->setIsPass(true);
            }
    }
    // The same rows with held-up bubbles as '#'.
    std::vector<std::string> heldUp(int rows) {
        std::vector<std::string> out;
        for (int r = 0; r < rows; ++r) {
            std::string line;
            // Reads the full board width whatever the map's width was, so expected rows need
            // eleven characters: "oo." comes back as "oo.........". A held-up stone also shows as
            // '#', and one that is not held as 'o'.
            for (int c = 0; c < kStoryBoardCols; ++c) {
                Bubble* b = story.getBubbleAt(r, c);
                line += !b ? '.' : b->getIsPass() ? '#' : 'o';
            }
            out.push_back(line);
        }
        return out;
    }
    // Every board bubble's end-of-fall-check hook, as the story screen runs them.
    void runFallableHooks(int rows) {
        // The hook runs on ordinary bubbles too, so the tests also show that those do not start a
        // fill of their own.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kStoryBoardCols; ++c)
                if (Bubble* b = story.getBubbleAt(r, c)) b->getProxy()->calcFallable();
    }
    RecordingStoryScreen story;
};

TEST_F(FallEffectTest, AStoneHoldsUpItsConnectedGroupOnly) {
    // Odd rows are shifted right: (3, 4) touches (2, 4), (2, 5), (4, 4) and (4, 5).
    build({
        "...........",
        "...........",
        "....oo.....",
        "...oSo.....",
        "....o.o....",
        "........o..",
        "..o........",
    });
    // The stone at (3, 4) reaches (2, 4), (2, 5), (3, 3), (3, 5) and (4, 4) directly, and (4, 6)
    // through (3, 5). The bubbles at (5, 8) and (6, 2) have no chain of neighbours to it and stay
    // unheld.
    runFallableHooks(7);
    EXPECT_EQ(heldUp(7), (std::vector<std::string>{
                             "...........",
                             "...........",
                             "....##.....",
                             "...###.....",
                             "....#.#....",
                             "........o..",
                             "..o........",
                         }));
}

TEST_F(FallEffectTest, TheFillFollowsEachRowsShift) {
    // Even rows are not shifted: (2, 4) touches (1, 3), (1, 4), (3, 3) and (3, 4);
    // (1, 3) in a shifted row then reaches its left neighbour (1, 2).
    build({
        "...........",
        "..oo.o.....",
        "....S......",
        "..o.o......",
    });
    // If row 2 were treated as shifted, the stone at (2, 4) would touch (1, 5) and hold it up.
    // That bubble and (3, 2) are there to show the wrong shift.
    runFallableHooks(4);
    EXPECT_EQ(heldUp(4), (std::vector<std::string>{
                             "...........",
                             "..##.o.....",
                             "....#......",
                             "..o.#......",
                         }));
}

TEST_F(FallEffectTest, BubblesAlreadyHeldUpStopTheFill) {
    build({
        "ppp........",
        "oSo........",
        ".....o.....",
    });
    // Calls the fill directly on the stone instead of running all hooks. It marks (1, 0) and (1,
    // 2), and the row above is held already, so the fill has to end there without going round in
    // circles.
    calcFallEffect(story.getBubbleAt(1, 1));
    EXPECT_EQ(heldUp(3), (std::vector<std::string>{"###........", "###........", ".....o....."}));
}

TEST_F(FallEffectTest, ABubbleOffTheBoardOrAnEmptyCellHoldsNothing) {
    build({"oo.", "oo."});
    Bubble* stray = Bubble::initWithType(ShiTou);
    // Covers one step past each edge: row -1, row 35 after the last row 34, column -1 and column
    // 11 after the last column 10. The last pair, (0, 2), is on the board but empty. The stray is
    // a stone, so its kind alone would not prevent a fill.
    for (auto [r, c] : {std::pair{-1, 0}, {35, 0}, {0, -1}, {0, 11}, {0, 2}}) {
        stray->row = r;
        stray->col = c;
        calcFallEffect(stray);
    }
    EXPECT_EQ(heldUp(2), (std::vector<std::string>{"oo.........", "oo........."}));
}

TEST_F(FallEffectTest, AFullBoardIsFilledWhole) {
    for (int r = 0; r < kStoryBoardRows; ++r)
        for (int c = 0; c < kStoryBoardCols; ++c)
            if (!(r % 2 == 1 && c == 10)) story.put(r == 34 && c == 0 ? ShiTou : HongSe, r, c);
    // The single stone sits in the bottom left corner, so the fill has to climb through all 35
    // rows.
    calcFallEffect(story.getBubbleAt(34, 0));
    int held = 0;
    for (int r = 0; r < kStoryBoardRows; ++r)
        for (int c = 0; c < kStoryBoardCols; ++c)
            if (Bubble* b = story.getBubbleAt(r, c)) held += b->getIsPass();
    // Even rows 0 to 34 are 18 rows of 11 cells and odd rows are 17 of 10, as column 10 is skipped
    // there. That makes 198 + 170 = 368 bubbles, the stone included.
    EXPECT_EQ(held, 18 * 11 + 17 * 10);
}

}  // namespace
