// The classic result popup: the count from 0 to the final score, the best
// score, the advert asked for after the count, and its four buttons.
#include "game/classic/ClassicFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "game/state/IntRecord.h"

namespace {

using classic_testing::ClassicTest;

class GameOverLayerTest : public ClassicTest {
protected:
    // A classic screen with the result popup for `score` and `best` added
    // over it, as the screen adds it.
    GameOverLayer* openPopup(int score, int best) {
        // A screen is opened only when there is none. Tests that need a fresh one for each case
        // set layer to nullptr first.
        if (!layer) open();
        // The scores reach the popup through this shared record and not as arguments, so they have
        // to be set before create().
        GameManage::nowPlayerData.curScore = score;
        GameManage::nowPlayerData.maxScore = best;
        GameOverLayer* popup = GameOverLayer::create();
        popup->setOwner(layer);
        layer->addChild(popup, BubbleClassicLayer::kPopupZOrder);
        return popup;
    }
    static std::string text(engine::Node* root, const char* name) {
        auto* label = engine::ui::Helper::seek<engine::ui::TextAtlas>(root, name);
        // A missing label gives a text that no score can equal, so the comparison fails with a
        // readable message instead of a null pointer being used.
        return label ? label->getString() : "(missing)";
    }
    static engine::ui::Widget* button(GameOverLayer* popup, const char* name) {
        return engine::ui::Helper::seekWidgetByName(popup, name);
    }
};

// One score and the count it should produce. Here frames is the number of frames on which the
// shown number changed, and lastIncrement is the size of the final change. For 449, 449 / 50 is 8,
// which is not above 8, so the step is 6: 74 steps reach 444 and the 75th frame adds 5. For 450
// the quotient is 9, so 50 steps of 9 end exactly.
struct CountCase {
    int score;
    int step;
    int frames;
    int lastIncrement;
};

// The step is score / 50 when that is above 8, else 6; the last frame adds what is left.
const CountCase kCounts[] = {
    {300, 6, 50, 6}, {1000, 20, 50, 20}, {1001, 20, 51, 1}, {450, 9, 50, 9},
    {449, 6, 75, 5}, {7, 6, 2, 1},       {0, 6, 0, 0},
};

TEST_F(GameOverLayerTest, TheScoreCountsUpOneStepAFrameAndEndsExactlyOnTheFinalScore) {
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        // Forgetting the screen makes openPopup() build a new one, so no case starts with the
        // popup of the case before.
        layer = nullptr;
        GameOverLayer* popup = openPopup(c.score, 5000);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getStep(), c.step);
        EXPECT_EQ(text(popup, "curscore"), "0");
        EXPECT_EQ(text(popup, "bestscore"), "5000");
        int frames = 0, last = 0, shown = 0;
        // The limit of 200 frames turns a count that never ends into a failure instead of a hang;
        // the longest case needs 75.
        while (!popup->isCountFinished() && frames < 200) {
            step(1);
            // Frames that leave the number unchanged are not counted, so a delay before the count
            // starts does not disturb the result. With a score of 0 nothing ever changes, and both
            // frames and last stay 0.
            if (popup->getShownScore() != shown) {
                ++frames;
                last = popup->getShownScore() - shown;
                shown = popup->getShownScore();
                EXPECT_EQ(text(popup, "curscore"), std::to_string(shown));
            }
        }
        EXPECT_TRUE(popup->isCountFinished());
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(last, c.lastIncrement);
        EXPECT_EQ(shown, c.score);
        step(60);
        auto* label = engine::ui::Helper::seek<engine::ui::TextAtlas>(popup, "curscore");
        EXPECT_FLOAT_EQ(label->getScaleX(), 1.3f) << "the pulse ends at the layout's size";
    }
}

TEST_F(GameOverLayerTest, ThePopupGrowsInOverAMaskThatTakesEveryTouch) {
    open();
    ASSERT_TRUE(settle());
    GameOverLayer* popup = openPopup(60, 90);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(played("jiesuan_score.mp3"), 1);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    ASSERT_NE(popup->getMask(), nullptr);
    EXPECT_TRUE(popup->getMask()->isVisible());
    EXPECT_FLOAT_EQ(popup->getMask()->getScale(), visible.height / 128.0f);
    EXPECT_EQ(popup->getMask()->getLocalZOrder(), 30);
    ASSERT_NE(popup->getLayout(), nullptr);
    // The layout lies above the mask, 40 over 30, so its buttons can still be reached while the
    // mask covers the game.
    EXPECT_EQ(popup->getLayout()->getLocalZOrder(), 40);
    EXPECT_FLOAT_EQ(popup->getLayout()->getScale(), 0.8f);
    EXPECT_EQ(popup->getLayout()->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2));
    // At 60 frames a second, 12 frames are 0.2 s and the 9 after them make 0.35 s. The popup
    // overshoots on purpose: it grows from 0.8 to 1.0 and then shrinks to 0.98.
    step(12);
    EXPECT_FLOAT_EQ(popup->getLayout()->getScale(), 1.0f) << "full size after 0.2 s";
    step(9);
    EXPECT_FLOAT_EQ(popup->getLayout()->getScale(), 0.98f) << "settled after 0.35 s";

    // The game below hears nothing.
    ASSERT_TRUE(layer->getCanShoot());
    // The launcher was just seen to be free, so a tap that fires nothing was held back by the
    // popup and not by a busy launcher.
    tap(touchAt(0));
    EXPECT_FALSE(layer->isShotFlying());
}

TEST_F(GameOverLayerTest, TheAdvertIsAskedForOnceAFifthOfASecondAfterTheCount) {
    // The advert is asked for only when one is prepared. Showing it uses the flag up, as the last
    // check confirms.
    GameManage::PreparedFullAd = true;
    GameOverLayer* popup = openPopup(30, 0);
    ASSERT_NE(popup, nullptr);
    // Starting at -1 makes the frame on which the count is first seen finished number 0, so the
    // value is the number of frames that passed after it.
    int framesAfterCount = -1;
    for (int f = 0; f < 120; ++f) {
        step(1);
        const auto& calls = platform->calls();
        const bool shown = std::find(calls.begin(), calls.end(), "showFullAd") != calls.end();
        // This is counted before the loop can break, so the frame that brings the advert is
        // included.
        if (popup->isCountFinished()) ++framesAfterCount;
        if (shown) break;
    }
    // 0.36 s is 21.6 frames.
    EXPECT_GE(framesAfterCount, 21);
    EXPECT_LE(framesAfterCount, 23);
    // Two more seconds give a repeated request time to show up before the calls are counted.
    step(120);
    const auto& calls = platform->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showFullAd"), 1);
    EXPECT_FALSE(GameManage::PreparedFullAd);
}

TEST_F(GameOverLayerTest, TheLeaderboardButtonKeepsThePopupAndCanBePressedAgain) {
    GameOverLayer* popup = openPopup(60, 90);
    step(30);
    tapWidget(button(popup, "btnleaderboard"));
    tapWidget(button(popup, "btnleaderboard"));
    const auto& calls = platform->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showLeaderboards"), 2);
    EXPECT_EQ(played("button.mp3"), 2);
    // Comparing with the same pointer shows that the popup stayed in place and was not closed and
    // built again.
    EXPECT_EQ(layer->getChildByName(GameOverLayer::kName), popup);
}

TEST_F(GameOverLayerTest, PlayAgainDuringTheCountStartsANewGameAtOnce) {
    GameOverLayer* popup = openPopup(5000, 90);
    // 5000 counts in steps of 100 and needs 50 frames, so after 25 it is still running. The ASSERT
    // below keeps the test from passing on a count that had already ended.
    step(25);
    ASSERT_FALSE(popup->isCountFinished());
    tapWidget(button(popup, "btnrestart"));
    EXPECT_EQ(layer->getChildByName(GameOverLayer::kName), nullptr);
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(boardCount(), 44);
}

TEST_F(GameOverLayerTest, CloseDiscardsTheSavedGameAndHomeSavesNothingBothGoToTheTitle) {
    // One way out of the popup, by a button or by a key, and whether it overwrites the saved game.
    struct Exit {
        const char* button;  // or, when null, the key
        engine::KeyCode key;
        bool discards;
    };
    // The back keys are the close button.
    const Exit exits[] = {{"btnclose", engine::KeyCode::None, true},
                          {"btnhome", engine::KeyCode::None, false},
                          {nullptr, engine::KeyCode::Escape, true},
                          {nullptr, engine::KeyCode::PadB, true}};
    for (const Exit e : exits) {
        SCOPED_TRACE(e.button ? e.button : engine::keyCodeName(e.key));
        layer = nullptr;
        GameOverLayer* popup = openPopup(60, 90);
        // Thirty frames are enough for the popup to settle, which takes 21, and for the count to
        // 60, which takes ten steps of 6.
        step(30);
        // A board in memory that was never saved: only close writes (an empty one).
        GameManage::playerMatrixData[0][0] = HongSe;
        // With the key removed, finding it again after the exit proves that the exit itself wrote
        // it.
        store().deleteValueForKey("bubbledata");
        if (e.button) {
            tapWidget(button(popup, e.button));
        } else {
            dispatcher().dispatchKey(e.key, true);
            dispatcher().dispatchKey(e.key, false);
        }
        step(1);
        EXPECT_EQ(engine::Director::getInstance().getRunningScene()->getName(), "title-stand-in");
        EXPECT_EQ(store().hasKey("bubbledata"), e.discards);
        // Close also empties the board in memory, while home leaves the bubble placed above
        // untouched, so the board still counts as valid.
        EXPECT_EQ(GameManage::validMatrixData(), !e.discards);
        if (e.discards) {
            int32_t cells[154];
            IntRecord::decode(store().getDataForKey("bubbledata"), cells, 154);
            // The first cell was filled in memory, so -1 here shows that an empty board was stored
            // and not the one in memory.
            EXPECT_EQ(cells[0], -1);
        }
    }
}

TEST_F(GameOverLayerTest, KeysMoveTheFocusFromPlayAgainAndPressTheFocusedButton) {
    GameOverLayer* popup = openPopup(60, 90);
    step(30);
    auto key = [this](engine::KeyCode code) {
        dispatcher().dispatchKey(code, true);
        dispatcher().dispatchKey(code, false);
        step(1);
    };
    // Earlier calls are dropped so that the whole list can be compared below: the leaderboard must
    // be the one and only call.
    platform->clear();
    // Play again holds the focus; right of it is the leaderboard.
    key(engine::KeyCode::Right);
    // The second Right leaves the focus on the leaderboard, so Return presses that button and a
    // single Left further down is enough to get back to play again.
    key(engine::KeyCode::Right);
    key(engine::KeyCode::Return);
    EXPECT_EQ(platform->calls(), std::vector<std::string>{"showLeaderboards"});
    ASSERT_EQ(layer->getChildByName(GameOverLayer::kName), popup) << "the leaderboard keeps the popup";
    // Space is the classic screen's fire key: under the popup it reaches nothing.
    key(engine::KeyCode::Space);
    EXPECT_FALSE(layer->isShotFlying());
    key(engine::KeyCode::Left);
    // PadA presses the focused button just as Return does.
    key(engine::KeyCode::PadA);
    EXPECT_EQ(layer->getChildByName(GameOverLayer::kName), nullptr) << "play again";
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(boardCount(), 44);
}

}  // namespace
