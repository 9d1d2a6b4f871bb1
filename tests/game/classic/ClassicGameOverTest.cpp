// The end of a classic game: a bubble left in the last row, the best score,
// the saved game discarded, the board collapsing, then the result popup
// (or an advert first), and a new game from the popup or in the middle of
// a removal.
#include "game/classic/ClassicFixture.h"

#include "game/platform/PlatformCallbacks.h"

namespace {

using classic_testing::ClassicTest;

class ClassicGameOverTest : public ClassicTest {
protected:
    // Rows 0 to 12 full and three-coloured: a shot of a fourth colour
    // matches nothing and comes to rest in the last row.
    void openFullBoard(int score, int best) {
        saveGame([](int r, int c) { return r <= 12 ? threeColour(r, c) : -1; }, score, 5, 5, LvSe, HuangSe);
        GameManage::nowPlayerData.maxScore = best;
        open();
        ASSERT_TRUE(settle());
    }

    // Shoots straight up into the full board and waits for the end.
    void loseTheGame() {
        tap(touchAt(0));
        for (int f = 0; f < 120 && !layer->getGameOverFlag(); ++f) step(1);
        ASSERT_TRUE(layer->getGameOverFlag());
    }

    GameOverLayer* popup() const { return dynamic_cast<GameOverLayer*>(layer->getChildByName(GameOverLayer::kName)); }

    // Steps until the result popup is up (at most ten seconds).
    GameOverLayer* waitForPopup() {
        for (int f = 0; f < 600 && !popup(); ++f) step(1);
        return popup();
    }

    int calls(const std::string& name) const {
        const auto& all = platform->calls();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
};

TEST_F(ClassicGameOverTest, AMissLeftInTheLastRowEndsTheGameWithMissesStillToSpare) {
    openFullBoard(700, 0);
    loseTheGame();
    EXPECT_EQ(layer->getLeftCount(), 4) << "the allowance was not used up";
    EXPECT_EQ(played("failed.mp3"), 1);
    // The saved game is gone; the final score stays in the record.
    EXPECT_FALSE(GameManage::validMatrixData());
    EXPECT_EQ(GameManage::nowPlayerData.curScore, 700);
    EXPECT_EQ(GameManage::nowPlayerData.leftCount, 5);
    EXPECT_EQ(GameManage::nowPlayerData.readyType, 0);

    // The board collapses downward, the last row first.
    Bubble* topLeft = layer->getBubbleAt(0, 0);
    Bubble* bottom = nullptr;
    for (int c = 0; c < 11 && !bottom; ++c) bottom = layer->getBubbleAt(13, c);
    ASSERT_NE(bottom, nullptr);
    const float topY = topLeft->getPositionY(), bottomY = bottom->getPositionY();
    step(30);
    EXPECT_LT(bottom->getPositionY(), bottomY - 100) << "row 13 falls first";
    EXPECT_FLOAT_EQ(topLeft->getPositionY(), topY) << "row 0 waits its turn";

    // No interstitial loaded: the result popup opens by itself.
    GameOverLayer* result = waitForPopup();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getLocalZOrder(), BubbleClassicLayer::kPopupZOrder);
    EXPECT_EQ(result->getOwner(), layer);
    EXPECT_EQ(calls("showFullAd"), 0);
    // Further touches neither aim nor fire.
    tap(touchAt(10));
    EXPECT_FALSE(layer->isShotFlying());
}

struct BestCase {
    int best;
    int score;
    int bestAfter;
    bool reported;
};

const BestCase kBests[] = {{100, 150, 150, true}, {150, 150, 150, false}, {200, 150, 200, false}, {0, 0, 0, false}};

TEST_F(ClassicGameOverTest, OnlyAScoreAboveTheBestReplacesItAndGoesToTheLeaderboard) {
    for (const BestCase& c : kBests) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", score " << c.score);
        platform->clear();
        openFullBoard(c.score, c.best);
        loseTheGame();
        EXPECT_EQ(GameManage::nowPlayerData.maxScore, c.bestAfter);
        int reports = 0;
        for (const std::string& call : platform->calls()) reports += call.rfind("reportScore:", 0) == 0;
        EXPECT_EQ(reports, c.reported ? 1 : 0);
        // What is stored says the same.
        GameManage::nowPlayerData.maxScore = -1;
        GameManage::loadData();
        EXPECT_EQ(GameManage::nowPlayerData.maxScore, c.bestAfter);
        ASSERT_NE(waitForPopup(), nullptr);
    }
}

struct AdvertCase {
    bool received;
    bool prepared;
    bool advertFirst;
};

const AdvertCase kAdverts[] = {{false, false, false}, {true, true, true}, {false, true, false}, {true, false, false}};

TEST_F(ClassicGameOverTest, AnAdvertClosingDuringAGameOpensNoResultPopup) {
    open();
    ASSERT_TRUE(settle());
    PlatformCallbacks::onFullAdEvent(1);
    step(1);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ClassicGameOverTest, ALoadedAdvertComesFirstAndItsCloseOpensThePopupOnce) {
    for (const AdvertCase& c : kAdverts) {
        SCOPED_TRACE(testing::Message() << "received " << c.received << ", prepared " << c.prepared);
        openFullBoard(40, 0);
        platform->clear();
        GameManage::bReceiveInterstitialAds = c.received;
        GameManage::PreparedFullAd = c.prepared;
        loseTheGame();
        // Whichever comes first, the advert or the popup (which asks for one itself later).
        for (int f = 0; f < 600 && !popup() && calls("showFullAd") == 0; ++f) step(1);
        EXPECT_EQ(calls("showFullAd"), c.advertFirst ? 1 : 0);
        EXPECT_EQ(popup() != nullptr, !c.advertFirst);
        // The advert closes (or a stray close arrives): one popup, never two.
        PlatformCallbacks::onFullAdEvent(1);
        PlatformCallbacks::onFullAdEvent(1);
        int popups = 0;
        for (engine::Node* child : layer->getChildren()) popups += child->getName() == GameOverLayer::kName;
        EXPECT_EQ(popups, 1);
    }
}

TEST_F(ClassicGameOverTest, PlayAgainFromTheResultPopupStartsAFreshGameInPlace) {
    openFullBoard(300, 0);
    loseTheGame();
    GameOverLayer* result = waitForPopup();
    ASSERT_NE(result, nullptr);
    step(30);
    platform->clear();
    tapWidget(engine::ui::Helper::seekWidgetByName(result, "btnrestart"));
    EXPECT_EQ(popup(), nullptr) << "the popup is gone at once";
    EXPECT_FALSE(layer->getGameOverFlag());
    EXPECT_FALSE(layer->getBoardTouched());
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(layer->getLeftCount(), 5);
    EXPECT_EQ(layer->getRowInterval(), 5);
    EXPECT_EQ(GameManage::addNum, 0);
    EXPECT_EQ(boardCount(), 44);
    EXPECT_EQ(played("button.mp3"), 1);
    EXPECT_EQ(calls("prepareFullAd"), 1);
    EXPECT_FALSE(GameManage::validMatrixData());
    EXPECT_EQ(layer->visibleDotCount(), 5);
    // Only the new game's bubbles are left: the collapsed ones went with the old game.
    int bubbles = 0;
    for (engine::Node* child : layer->getChildren()) bubbles += dynamic_cast<Bubble*>(child) != nullptr;
    EXPECT_EQ(bubbles, 44 + 2);
    ASSERT_TRUE(settle());
    tap(touchAt(-20));
    EXPECT_TRUE(layer->isShotFlying()) << "the new game plays";
}

TEST_F(ClassicGameOverTest, ARestartDuringARemovalKeepsTheOldGroupOutOfTheNewGame) {
    saveGame(
        [](int r, int c) {
            if (r == 0) return 1 + threeColour(r, c);
            return (r == 1 && (c == 4 || c == 5)) ? static_cast<int>(HongSe) : -1;
        },
        0, 5, 5, HongSe, ZiSe);
    open();
    ASSERT_TRUE(settle());
    const std::optional<classic_testing::Aim> hit = findAim([](const ShotPrediction& p) { return p.outcome.removed; });
    ASSERT_TRUE(hit);
    tap(hit->touch);
    for (int f = 0; f < 120 && layer->getPendingRemovals() == 0; ++f) step(1);
    ASSERT_GT(layer->getPendingRemovals(), 0);
    layer->restart();
    Bubble* ready = layer->getReadyBubble();
    Bubble* wait = layer->getWaitBubble();
    step(120);
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(boardCount(), 44);
    EXPECT_EQ(layer->getReadyBubble(), ready) << "the old shot does not advance the new launcher";
    EXPECT_EQ(layer->getWaitBubble(), wait);
    EXPECT_TRUE(layer->getCanShoot());
}

}  // namespace
