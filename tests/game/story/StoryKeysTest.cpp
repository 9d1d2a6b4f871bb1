// The story screen by keys, a controller and the hovering mouse: a key shot
// lands where a touch released at the same angle lands, with the same score;
// the key aim stays inside the touch's angles and does nothing under a
// popup; the items and pause are reached by keys.
#include "game/story/StoryLayerFixture.h"

#include "engine/core/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Helper.h"
#include "game/input/KeyAim.h"
#include "game/support/RecordingScreens.h"
#include "game/ui/GamePauseLayer.h"
#include "game/ui/StoryPopupLinks.h"

#include <cmath>

namespace {

using engine::KeyCode;
using story_testing::StoryLayerTest;

// Three mixed rows over a stone row: shots at different angles land in
// different cells and some of them match.
int mixedRows(int r, int c) {
    if (r > 3) return 0;
    if (r == 0) return c == 5 ? HongSe_JieJiu : ShiTou;
    static const int colours[] = {HongSe, LvSe, HuangSe, ChengSe};
    return colours[(r * 3 + c) % 4];
}

class StoryKeysTest : public StoryLayerTest {
protected:
    engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }
    void hold(KeyCode key, int frames) {
        dispatcher().dispatchKey(key, true);
        step(frames);
        dispatcher().dispatchKey(key, false);
        step(1);
    }
    bool hasAimLine() const { return layer->getChildByTag(BubbleStoryLayer::kAimLineTag) != nullptr; }
    /// A fresh screen on the same seed, so the same bubbles are dealt.
    void reopen() {
        srand48(story_testing::kSeed);
        setLevel(mixedRows, 10, {0});
        ASSERT_TRUE(open());
    }
};

TEST_F(StoryKeysTest, AKeyShotLandsWhereATouchAtItsAngleLandsWithTheSameScore) {
    struct Case {
        const char* name;
        KeyCode turn;
        int frames;
    };
    const Case cases[] = {
        {"straight up", KeyCode::None, 0},
        {"a little left", KeyCode::Left, 25},
        {"right by the pad", KeyCode::PadRight, 50},
        {"as far left as it goes", KeyCode::A, 400},
    };
    std::vector<BoardModel> boards;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        if (c.turn != KeyCode::None) hold(c.turn, c.frames);
        const float degrees = layer->getKeyAimRotation();
        if (c.frames == 400) EXPECT_FLOAT_EQ(degrees, -KeyAim::limit());
        EXPECT_TRUE(isAimAccepted(directionForRotation(degrees)));
        const ShotPrediction predicted = predict(touchAt(degrees));
        pressKey(KeyCode::Space);
        ASSERT_TRUE(layer->isShotFlying());
        ASSERT_TRUE(settle());
        const BoardModel keyBoard = layer->getBoardModel();
        const int keyScore = layer->getLevelScore();
        const int keyShots = layer->getLeftBubbleCount();

        reopen();
        release(touchAt(degrees));
        ASSERT_TRUE(layer->isShotFlying());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(layer->getBoardModel() == keyBoard) << "the same cells, the same groups gone";
        EXPECT_EQ(layer->getLevelScore(), keyScore);
        EXPECT_EQ(layer->getLeftBubbleCount(), keyShots);
        ASSERT_TRUE(predicted.landed);
        if (!predicted.outcome.removed) EXPECT_TRUE(keyBoard.occupied(predicted.landing));
        boards.push_back(keyBoard);
    }
    // The angles lead to different fields, so the comparison above means something.
    EXPECT_FALSE(boards[0] == boards[1] && boards[1] == boards[2] && boards[2] == boards[3]);
}

TEST_F(StoryKeysTest, KeysAimWithTheLineSwapAndStopUnderThePausePopup) {
    installStoryPopupLinks();
    reopen();
    EXPECT_FALSE(hasAimLine());
    hold(KeyCode::Right, 20);
    ASSERT_TRUE(hasAimLine()) << "the line shows as during a drag";
    const float turned = layer->getKeyAimRotation();
    EXPECT_GT(turned, 0.0f);

    Bubble* ready = layer->getReadyBubble();
    Bubble* waiting = layer->getWaitBubble();
    pressKey(KeyCode::PadLeftShoulder);
    EXPECT_EQ(layer->getReadyBubble(), waiting);
    EXPECT_EQ(layer->getWaitBubble(), ready);
    step(30);

    pressKey(KeyCode::Escape);
    ASSERT_NE(find<GamePauseLayer>(), nullptr);
    hold(KeyCode::Left, 20);
    EXPECT_FLOAT_EQ(layer->getKeyAimRotation(), turned) << "the popup's focus moves, the aim does not";
    dispatcher().dispatchMouseMoved(touchAt(-30));
    EXPECT_FLOAT_EQ(layer->getKeyAimRotation(), turned);
    pressKey(KeyCode::PadB);
    EXPECT_FALSE(layer->isShotFlying()) << "pad B is continue, nothing fires";
    step(30);
    EXPECT_EQ(find<GamePauseLayer>(), nullptr);

    // The hovering mouse takes the aim over; a touch began hands it to the finger too.
    dispatcher().dispatchMouseMoved(touchAt(-30));
    step(1);
    EXPECT_FALSE(layer->isKeyAiming());
    ASSERT_TRUE(hasAimLine());
    pressKey(KeyCode::Up);
    EXPECT_NEAR(layer->getKeyAimRotation(), -30.0f, 0.5f) << "keys carry on from where the mouse pointed";
    EXPECT_TRUE(layer->isShotFlying());
}

TEST_F(StoryKeysTest, TheItemsAndPauseAreReachedByKeys) {
    installStoryPopupLinks();
    reopen();
    misc().AddCoin(100 - misc().GetCoin());
    // 1, 2 and 3 press the line, bomb and joker buttons.
    pressKey(KeyCode::Num1);
    EXPECT_TRUE(layer->getAimLineBought());
    pressKey(KeyCode::Num2);
    EXPECT_EQ(layer->getReadyBubble()->getType(), Bomb);
    EXPECT_EQ(misc().GetCoin(), 80);

    // Q (pad Y) puts the focus on the items, again moves it on; fire presses it.
    pressKey(KeyCode::PadY);
    ASSERT_TRUE(layer->isChoosingButton());
    engine::ui::Widget* joker = engine::ui::Helper::seekWidgetByName(
        engine::Director::getInstance().getRunningScene(), "btncaihong");
    ASSERT_NE(joker, nullptr);
    pressKey(KeyCode::Q);
    pressKey(KeyCode::Q);
    EXPECT_EQ(layer->getFocusRing()->getFocused(), joker);
    pressKey(KeyCode::Space);
    EXPECT_FALSE(layer->isChoosingButton());
    EXPECT_FALSE(layer->isShotFlying());
    EXPECT_EQ(layer->getReadyBubble()->getType(), AnyColor);
    EXPECT_EQ(misc().GetCoin(), 70);
    EXPECT_EQ(layer->getFocusRing()->getFocused(), nullptr) << "aiming shows no focus frame";

    // A turn key leaves the choice without pressing anything; pause is the last button.
    pressKey(KeyCode::Q);
    pressKey(KeyCode::Left);
    EXPECT_FALSE(layer->isChoosingButton());
    for (int i = 0; i < 4; ++i) pressKey(KeyCode::Q);
    pressKey(KeyCode::PadA);
    EXPECT_NE(find<GamePauseLayer>(), nullptr);
    EXPECT_FALSE(layer->isShotFlying());
    EXPECT_EQ(misc().GetCoin(), 70);
}

}  // namespace
