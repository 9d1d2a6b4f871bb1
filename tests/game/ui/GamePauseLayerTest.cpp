// The pause popup over the real classic screen: its frame (mask, swallowed
// touches, opening effect), continue, replay, back to the title with the
// game saved, the panel switch, exit to the level map, and a popup whose
// layout is missing.
#include "engine/scene/Sprite.h"
#include "game/ui/ClassicScreensFixture.h"
#include "game/ui/SelectMenu.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game_testing::ClassicScreensTest;

int clicks(const engine::RecordingAudioBackend& audio) {
    const std::vector<std::string> played = audio.effectsPlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), "button.mp3"));
}

TEST_F(ClassicScreensTest, ThePopupMasksTheGameTakesEveryTouchAndOpensWithItsEffect) {
    BubbleClassicLayer* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(settle(classic));
    GamePauseLayer* popup = pause(classic);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), classic);
    EXPECT_EQ(popup->getLocalZOrder(), BubbleClassicLayer::kPopupZOrder);
    EXPECT_EQ(popup->getOwner(), classic);
    EXPECT_FALSE(popup->isStoryMode());

    const float w = engine::Director::getInstance().getVisibleSize().width, h = 1280;
    engine::Sprite* mask = popup->getMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_FALSE(mask->isEmpty()) << "layermask.png";
    EXPECT_EQ(mask->getLocalZOrder(), 30);
    EXPECT_FLOAT_EQ(mask->getScale(), h / 128);
    EXPECT_FLOAT_EQ(mask->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(mask->getPositionY(), h / 2);

    // Opened one frame ago: growing from 0.8 of the target scale towards it,
    // there at 0.2 s, then settling at 0.98 of it 0.15 s later.
    engine::ui::Widget* layout = popup->getLayout();
    ASSERT_NE(layout, nullptr);
    const float k = h / 1366;
    EXPECT_EQ(layout->getLocalZOrder(), 40);
    EXPECT_FLOAT_EQ(layout->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(layout->getPositionY(), 0.568f * h);
    EXPECT_GT(layout->getScale(), 0.8f * k);
    EXPECT_LT(layout->getScale(), k);
    step(11);
    EXPECT_NEAR(layout->getScale(), k, 1e-4);
    step(9);
    EXPECT_NEAR(layout->getScale(), 0.98f * k, 1e-4);

    // A touch above the launcher would fire; under the popup it reaches nothing.
    const engine::Vec2 aim = classic->getReadyBubblePos() + engine::Vec2(0, 500);
    tapAt(aim);
    EXPECT_FALSE(classic->isShotFlying());

    // Continue closes the popup without a click, and the game takes touches again.
    audio->clear();
    tap(pauseWidget(popup, "btncontinue"));
    EXPECT_EQ(find<GamePauseLayer>(), nullptr);
    EXPECT_EQ(find<BubbleClassicLayer>(), classic);
    EXPECT_EQ(clicks(*audio), 0);
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.dispatchTouchBegan(0, aim);
    events.dispatchTouchEnded(0, aim);
    EXPECT_TRUE(classic->isShotFlying());
}

TEST_F(ClassicScreensTest, ReplayStartsANewGameInPlaceAndClosesThePopup) {
    BubbleClassicLayer* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    shootUp(classic);
    ASSERT_TRUE(classic->getBoardTouched());
    GamePauseLayer* popup = pause(classic);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(GameManage::validMatrixData()) << "pausing saved the board";
    audio->clear();

    tap(pauseWidget(popup, "btnreplay"));
    EXPECT_EQ(find<GamePauseLayer>(), nullptr);
    EXPECT_EQ(find<BubbleClassicLayer>(), classic) << "the same screen, a new game";
    EXPECT_FALSE(classic->getBoardTouched());
    EXPECT_EQ(classic->getScore(), 0);
    EXPECT_EQ(classic->getLeftCount(), 5);
    EXPECT_EQ(classic->getRowInterval(), 5);
    EXPECT_FALSE(GameManage::validMatrixData()) << "the saved game is discarded";
    EXPECT_EQ(clicks(*audio), 1);
}

// Back (either of the layout's two back buttons) saves the board and the
// record again, then the title screen comes, whose classic button resumes it.
TEST_F(ClassicScreensTest, BackSavesTheGameThenTheTitleResumesIt) {
    for (const char* button : {"btnhome", "btnback"}) {
        SCOPED_TRACE(button);
        freshStore();
        GameManage::resetMatrixData();
        BubbleClassicLayer* classic = openClassic();
        ASSERT_NE(classic, nullptr);
        shootUp(classic);
        shootUp(classic);
        GamePauseLayer* popup = pause(classic);
        ASSERT_NE(popup, nullptr);
        // Forget what opening the popup saved, so that what follows is back's own saving.
        const GameManage::Board shown = boardOf(classic);
        const int score = classic->getScore();
        GameManage::playerMatrixData = GameManage::Board();
        for (auto& row : GameManage::playerMatrixData) row.fill(-1);
        GameManage::nowPlayerData.curScore = -7;
        store().deleteValueForKey("playerdata");
        store().deleteValueForKey("bubbledata");
        audio->clear();

        tap(pauseWidget(popup, button));
        EXPECT_EQ(clicks(*audio), 1);
        EXPECT_EQ(GameManage::playerMatrixData, shown);
        EXPECT_EQ(GameManage::nowPlayerData.curScore, score);
        EXPECT_EQ(store().getDataForKey("bubbledata").size(), 616u);
        EXPECT_EQ(store().getDataForKey("playerdata").size(), 48u);
        MainMenuLayer* title = find<MainMenuLayer>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(find<BubbleClassicLayer>(), nullptr);

        // What was saved is what the next classic game shows.
        GameManage::loadData();
        tap(widget(title, "btnclassic"));
        step(1);
        BubbleClassicLayer* resumed = find<BubbleClassicLayer>();
        ASSERT_NE(resumed, nullptr);
        EXPECT_EQ(boardOf(resumed), shown);
        EXPECT_EQ(resumed->getScore(), score);
    }
}

TEST_F(ClassicScreensTest, CloseGoesBackFromTheExitPanelAndExitSavesThenLeavesForTheMap) {
    BubbleClassicLayer* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    shootUp(classic);
    GamePauseLayer* popup = pause(classic);
    ASSERT_NE(popup, nullptr);
    engine::ui::Widget* pausePanel = pauseWidget(popup, "pausepanel");
    engine::ui::Widget* exitPanel = pauseWidget(popup, "exitpanel");
    ASSERT_NE(exitPanel, nullptr);
    // A classic game never asks for the confirmation itself; shown here by hand.
    popup->getLayout()->getAnimations()->play("showexit", false);
    step(2);
    ASSERT_TRUE(exitPanel->isVisible());
    ASSERT_FALSE(pausePanel->isVisible());

    audio->clear();
    tap(pauseWidget(popup, "btnclose"));
    step(10);  // the whole timeline, so the next one has the panels to itself
    EXPECT_EQ(clicks(*audio), 1);
    EXPECT_TRUE(pausePanel->isVisible());
    EXPECT_FALSE(exitPanel->isVisible());
    EXPECT_EQ(find<GamePauseLayer>(), popup) << "close only switches the panels";

    // The exit button of a classic popup saves the game as back does, then
    // leaves for a new level map (not the title).
    popup->getLayout()->getAnimations()->play("showexit", false);
    step(2);
    ASSERT_TRUE(exitPanel->isVisible());
    const GameManage::Board shown = boardOf(classic);
    for (auto& row : GameManage::playerMatrixData) row.fill(-1);
    tap(pauseWidget(popup, "btnexit"));
    EXPECT_EQ(GameManage::playerMatrixData, shown);
    step(1);
    EXPECT_EQ(find<BubbleClassicLayer>(), nullptr);
    EXPECT_EQ(find<MainMenuLayer>(), nullptr);
    EXPECT_NE(dynamic_cast<SelectMenu*>(engine::Director::getInstance().getRunningScene()), nullptr);
}

TEST_F(ClassicScreensTest, TheBackKeyOpensThePauseClosesItAgainAndAMissingLayoutLeavesTheGamePlayable) {
    BubbleClassicLayer* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(settle(classic));
    auto popupCount = [classic] {
        int popups = 0;
        for (engine::Node* child : classic->getChildren())
            if (dynamic_cast<GamePauseLayer*>(child)) ++popups;
        return popups;
    };
    // Each back key opens the popup from the game and, inside it, is its continue button.
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Backspace, engine::KeyCode::PadB}) {
        SCOPED_TRACE(engine::keyCodeName(key));
        pressKey(key);
        ASSERT_EQ(popupCount(), 1);
        pressKey(key);
        EXPECT_EQ(popupCount(), 0);
        EXPECT_EQ(find<GamePauseLayer>(), nullptr);
    }

    // The popup opens (the game is saved, the click played), finds no layout and goes away.
    writeFile(GamePauseLayer::kLayoutFile, "[1, 2");
    audio->clear();
    testing::internal::CaptureStderr();
    GamePauseLayer* popup = pause(classic);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(popup, nullptr);
    EXPECT_NE(err.find("bubble_pause.json"), std::string::npos) << err;
    EXPECT_EQ(clicks(*audio), 1);
    EXPECT_FALSE(classic->hasPopup());
    const engine::Vec2 aim = classic->getReadyBubblePos() + engine::Vec2(0, 500);
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.dispatchTouchBegan(0, aim);
    events.dispatchTouchEnded(0, aim);
    EXPECT_TRUE(classic->isShotFlying());
}

// Over a classic screen that a wide window centres (the screen's layer moves),
// the popup still covers the window's middle, and its buttons keep working.
TEST_F(ClassicScreensTest, AfterAResizeThePanelIsCentredOnTheWindowAndContinueStillWorks) {
    BubbleClassicLayer* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(settle(classic));
    GamePauseLayer* popup = pause(classic);
    ASSERT_NE(popup, nullptr);
    step(30);
    engine::Director& director = engine::Director::getInstance();
    for (const engine::Size frame : {engine::Size(1280, 720), engine::Size(400, 866)}) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        director.setFrameSize(frame);
        step(1);
        const engine::Size v = director.getVisibleSize();
        const engine::Vec2 panel = popup->convertToWorldSpace(popup->getLayout()->getPosition());
        EXPECT_NEAR(panel.x, v.width / 2, 0.5f);
        EXPECT_NEAR(panel.y, 0.568f * v.height, 0.5f);
        EXPECT_NEAR(popup->getLayout()->getScale(), 0.98f * v.height / 1366, 1e-4f);
        const engine::Vec2 mask = popup->convertToWorldSpace(popup->getMask()->getPosition());
        EXPECT_NEAR(mask.x, v.width / 2, 0.5f);
        EXPECT_NEAR(mask.y, v.height / 2, 0.5f);
    }
    tap(pauseWidget(popup, "btncontinue"));
    step(1);
    EXPECT_EQ(find<GamePauseLayer>(), nullptr) << "continue closed the popup";
}

}  // namespace
