// The saved classic game: written when the app goes to the background or
// the pause popup opens (the back key, the pause button), read back by the
// next screen. A game in which no shot landed is not saved.
#include "game/classic/ClassicFixture.h"

#include "game/state/IntRecord.h"

namespace {

using classic_testing::ClassicTest;

class ClassicSaveTest : public ClassicTest {
protected:
    struct Stored {
        int32_t record[12];
        int32_t cells[154];
    };
    Stored stored() {
        Stored s{};
        EXPECT_TRUE(store().hasKey("playerdata"));
        EXPECT_TRUE(store().hasKey("bubbledata"));
        IntRecord::decode(store().getDataForKey("playerdata"), s.record, 12);
        IntRecord::decode(store().getDataForKey("bubbledata"), s.cells, 154);
        return s;
    }
    // A new process: the game manager's state back to its start, then read from the store.
    static void relaunch() {
        GameManage::resetState();
        GameManage::loadData();
    }
    void goToBackgroundAndBack() {
        GameApplication app;
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
    }
    int popupCount() {
        int n = 0;
        for (engine::Node* child : layer->getChildren())
            n += child->getLocalZOrder() == BubbleClassicLayer::kPopupZOrder;
        return n;
    }
};

TEST_F(ClassicSaveTest, TheBackgroundSavesBoardScoreAndQueueAndTheNextScreenResumesThem) {
    open();
    ASSERT_TRUE(settle());
    // Six misses: a new row has come (the row parity and allowance changed) and one miss is used.
    for (int i = 0; i < 6; ++i) {
        const auto miss = findMiss();
        ASSERT_TRUE(miss);
        shootAndSettle(miss->touch);
    }
    // And a hit when there is one, so that the score is not 0.
    if (const auto hit = findAim([](const ShotPrediction& p) { return p.outcome.removed && p.landing.row < 9; }))
        shootAndSettle(hit->touch);
    const BoardModel board = layer->getBoardModel();
    const int score = layer->getScore(), left = layer->getLeftCount(), interval = layer->getRowInterval();
    const int ready = layer->getReadyBubble()->getType(), wait = layer->getWaitBubble()->getType();
    ASSERT_EQ(GameManage::addNum, 1);
    ASSERT_EQ(interval, 4);

    goToBackgroundAndBack();
    const Stored s = stored();
    EXPECT_EQ(s.record[0], score);
    EXPECT_EQ(s.record[2], 1) << "addNum";
    EXPECT_EQ(s.record[3], left);
    EXPECT_EQ(s.record[4], ready);
    EXPECT_EQ(s.record[5], wait);
    EXPECT_EQ(s.record[6], interval);
    for (int i = 0; i < 154; ++i) ASSERT_EQ(s.cells[i], board.cells()[i]) << "cell " << i;

    relaunch();
    ASSERT_TRUE(GameManage::validMatrixData());
    open();
    EXPECT_EQ(layer->getBoardModel(), board);
    EXPECT_EQ(layer->getScore(), score);
    EXPECT_EQ(layer->getLeftCount(), left);
    EXPECT_EQ(layer->getRowInterval(), interval);
    EXPECT_EQ(GameManage::addNum, 1);
    EXPECT_EQ(layer->getReadyBubble()->getType(), ready);
    EXPECT_EQ(layer->getWaitBubble()->getType(), wait);
    EXPECT_EQ(layer->visibleDotCount(), left);
    // The restored bubbles stand in their cells at once, rows aligned for the restored parity.
    const BoardGeometry& g = layer->getBoardConfig().geometry;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 11; ++c)
            if (Bubble* b = layer->getBubbleAt(r, c)) {
                EXPECT_EQ(b->getPosition(), g.pointOf(r, c));
                EXPECT_EQ(b->getFlag(), r % 2 == 1);
            }
    // It plays on from there: the next row comes after the remaining misses.
    ASSERT_TRUE(settle());
    for (int i = 0; i < left; ++i) {
        const auto miss = findMiss();
        ASSERT_TRUE(miss);
        shootAndSettle(miss->touch);
    }
    EXPECT_EQ(layer->getRowInterval(), 3);
    EXPECT_EQ(GameManage::addNum, 0);
}

// No pause and no background: a crash or power cut after any settled shot
// finds that shot's board, record and best score in the store.
TEST_F(ClassicSaveTest, EverySettledShotIsStoredAtOnce) {
    open();
    ASSERT_TRUE(settle());
    // Misses and hits, until at least one hit has scored.
    for (int i = 0; i < 8 && (i < 3 || layer->getScore() == 0); ++i) {
        std::optional<classic_testing::Aim> aim = findAim([](const ShotPrediction& p) { return p.outcome.removed; });
        if (!aim || i == 0) aim = findMiss();
        ASSERT_TRUE(aim) << "shot " << i;
        shootAndSettle(aim->touch);
        SCOPED_TRACE(testing::Message() << "after shot " << i);
        const Stored s = stored();
        EXPECT_EQ(s.record[0], layer->getScore());
        EXPECT_EQ(s.record[1], layer->getScore()) << "the first game's score is the best";
        EXPECT_EQ(s.record[3], layer->getLeftCount());
        EXPECT_EQ(s.record[4], layer->getReadyBubble()->getType());
        EXPECT_EQ(s.record[5], layer->getWaitBubble()->getType());
        for (int c = 0; c < 154; ++c) ASSERT_EQ(s.cells[c], layer->getBoardModel().cells()[c]) << "cell " << c;
    }
    EXPECT_GT(layer->getScore(), 0);
    const BoardModel board = layer->getBoardModel();
    const int score = layer->getScore();
    relaunch();
    open();
    EXPECT_EQ(layer->getBoardModel(), board);
    EXPECT_EQ(layer->getScore(), score);
    EXPECT_EQ(GameManage::nowPlayerData.maxScore, score);
}

TEST_F(ClassicSaveTest, AGameInWhichNoShotLandedIsNotSaved) {
    open();
    ASSERT_TRUE(settle());
    const BoardModel first = layer->getBoardModel();
    goToBackgroundAndBack();
    EXPECT_FALSE(GameManage::validMatrixData());
    relaunch();
    EXPECT_FALSE(GameManage::validMatrixData());
    open();
    EXPECT_EQ(boardCount(), 44) << "a new board";
    EXPECT_NEAR(layer->getBubbleAt(3, 10)->getPositionY(), 300.0f - 62.0f * 3, 40.0f) << "sliding in";
}

TEST_F(ClassicSaveTest, PausingRightAfterFiringSavesTheBoardButNotTheQueue) {
    open();
    ASSERT_TRUE(settle());
    const auto miss = findMiss();
    ASSERT_TRUE(miss);
    shootAndSettle(miss->touch);
    // The settled shot stored the queue as it stood then.
    const int32_t settledReady = stored().record[4], settledWait = stored().record[5];
    ASSERT_EQ(settledReady, layer->getReadyBubble()->getType());
    tap(touchAt(5));
    step(1);
    ASSERT_TRUE(layer->isShotFlying());
    // The queue in motion: the wait bubble of the pause would differ from the stored one.
    layer->getWaitBubble()->setType(static_cast<BubbleType>(settledWait % 7 + 1));
    dispatcher().dispatchKey(engine::KeyCode::Escape, true);
    const Stored s = stored();
    EXPECT_EQ(s.record[4], settledReady) << "the queue is not saved while a shot flies";
    EXPECT_EQ(s.record[5], settledWait);
    for (int i = 0; i < 154; ++i) ASSERT_EQ(s.cells[i], layer->getBoardModel().cells()[i]);
    EXPECT_TRUE(GameManage::validMatrixData());
}

TEST_F(ClassicSaveTest, EachBackKeyOpensThePauseOnceAndSavesTheGame) {
    for (const engine::KeyCode key :
         {engine::KeyCode::Escape, engine::KeyCode::Back, engine::KeyCode::Backspace, engine::KeyCode::Return}) {
        SCOPED_TRACE(engine::keyCodeName(key));
        pauseOwners.clear();
        audio->clear();
        open();
        ASSERT_TRUE(settle());
        const auto miss = findMiss();
        ASSERT_TRUE(miss);
        shootAndSettle(miss->touch);
        store().deleteValueForKey("bubbledata");

        // Pressed while aiming: the line goes and the pause opens all the same.
        pressAt(touchAt(10));
        moveTo(touchAt(10));
        ASSERT_NE(layer->getChildByTag(BubbleClassicLayer::kAimLineTag), nullptr);
        dispatcher().dispatchKey(key, true);
        EXPECT_EQ(layer->getChildByTag(BubbleClassicLayer::kAimLineTag), nullptr);
        EXPECT_EQ(played("button.mp3"), 1);
        ASSERT_EQ(pauseOwners.size(), 1u);
        EXPECT_EQ(pauseOwners[0], layer);
        ASSERT_NE(layer->getChildByName("pause-stand-in"), nullptr);
        EXPECT_EQ(layer->getChildByName("pause-stand-in")->getLocalZOrder(), BubbleClassicLayer::kPopupZOrder);
        const Stored s = stored();
        for (int i = 0; i < 154; ++i) ASSERT_EQ(s.cells[i], layer->getBoardModel().cells()[i]);
        EXPECT_EQ(s.record[4], layer->getReadyBubble()->getType());

        // Pressed again while the popup is up: nothing more.
        dispatcher().dispatchKey(key, true);
        EXPECT_EQ(pauseOwners.size(), 1u);
        EXPECT_EQ(popupCount(), 1);
        releaseAt(touchAt(10));
        EXPECT_FALSE(layer->isShotFlying()) << "no shot under the popup";
    }
}

TEST_F(ClassicSaveTest, ThePauseButtonOpensThePauseAndAFinishedGameHasNone) {
    open();
    ASSERT_TRUE(settle());
    engine::ui::Widget* pause = engine::ui::Helper::seekWidgetByName(layer, "btnpause");
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->getPositionX(), engine::Director::getInstance().getVisibleSize().width / 2);
    tapWidget(pause);
    EXPECT_EQ(pauseOwners.size(), 1u);
    layer->removeChildByName("pause-stand-in");

    layer->gameOver(true);
    dispatcher().dispatchKey(engine::KeyCode::Escape, true);
    tapWidget(pause);
    EXPECT_EQ(pauseOwners.size(), 1u) << "no pause after the end";
}

}  // namespace
