// The title's classic button: a new game, or the saved one resumed, and an
// advert requested afterwards either way.
#include "game/ui/ClassicScreensFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game_testing::ClassicScreensTest;

// Both cases share one body, and GameManage's static data lives on from one pass to the next, so
// each pass resets the board and the advert flag before it builds a title.
TEST_F(ClassicScreensTest, TheClassicButtonStartsANewGameOrResumesTheSavedOne) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved board" : "no saved board");
        freshStore();
        GameManage::resetMatrixData();
        // The first pass ends with this flag true; unless it is lowered here, the second pass
        // could meet the last check without any advert being requested.
        GameManage::PreparedFullAd = false;
        if (saved) {
            // Two bubbles, a score and a queue, as pausing a game leaves them.
            GameManage::playerMatrixData[0][3] = 2;
            // The indices are the ones getBubbleAt takes below, so [1][4] = 5 must come back as
            // type 5 at (1, 4).
            GameManage::playerMatrixData[1][4] = 5;
            GameManage::nowPlayerData.curScore = 85;
            GameManage::nowPlayerData.leftCount = 3;
            GameManage::nowPlayerData.rowInterval = 4;
            GameManage::nowPlayerData.readyType = 1;
            GameManage::nowPlayerData.waitType = 6;
        }
        MainMenuLayer* title = showTitle();
        ASSERT_NE(title, nullptr);
        // Drops what was recorded while the title came up, so that front(), back() and the count
        // below speak of the tap and what followed it.
        platform->clear();
        audio->clear();
        tap(widget(title, "btnclassic"));
        step(1);

        BubbleClassicLayer* classic = find<BubbleClassicLayer>();
        ASSERT_NE(classic, nullptr);
        EXPECT_EQ(find<MainMenuLayer>(), nullptr);
        EXPECT_EQ(audio->effectsPlayed().front(), "button.mp3");
        if (saved) {
            ASSERT_NE(classic->getBubbleAt(0, 3), nullptr);
            EXPECT_EQ(classic->getBubbleAt(0, 3)->getType(), 2);
            EXPECT_EQ(classic->getBubbleAt(1, 4)->getType(), 5);
            EXPECT_EQ(classic->getBoardModel().occupiedCount(), 2);
            EXPECT_EQ(classic->getScore(), 85);
            EXPECT_EQ(classic->getLeftCount(), 3);
            EXPECT_EQ(classic->getRowInterval(), 4);
            EXPECT_EQ(classic->getReadyBubble()->getType(), 1);
            EXPECT_EQ(classic->getWaitBubble()->getType(), 6);
        } else {
            // A resumed board would hold 2 bubbles, so 44, an average of 11 a row, also tells the
            // two cases apart.
            EXPECT_EQ(classic->getBoardModel().occupiedCount(), 44) << "four new rows";
            EXPECT_EQ(classic->getScore(), 0);
        }
        // The advert is asked for after the classic screen was built.
        const std::vector<std::string>& calls = platform->calls();
        // An ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "prepareFullAd");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "playAd:true"), 1) << "the classic screen's banner";
        EXPECT_TRUE(GameManage::PreparedFullAd);
    }
}

}  // namespace
