// The pause popup over the real story screen: before the first shot lands
// back and replay leave at once (nothing spent); once the level has taken its
// heart both ask first, close goes back to the pause panel and exit leaves,
// reopening the level's popup when the question came from replay.
#include "game/story/StoryResultFixture.h"
#include "game/ui/GamePauseLayer.h"

#include <algorithm>
#include <string>

namespace {

using game_testing::StoryResultTest;

class StoryPauseTest : public StoryResultTest {
protected:
    void SetUp() override {
        StoryResultTest::SetUp();
        setToday(2026, 12, 25);
        GameManage::writeSignInTime();
    }
    GamePauseLayer* pause(BubbleStoryLayer* story) {
        tap(widgetIn(story, "btnpause"));
        step(30);
        return childOf<GamePauseLayer>(story);
    }
    static engine::ui::Widget* pauseWidget(GamePauseLayer* popup, const char* name) {
        return engine::ui::Helper::seekWidgetByName(popup->getLayout(), name);
    }
    /// Taps a button of the popup and lets its timeline run out.
    void press(GamePauseLayer* popup, const char* name) {
        tap(pauseWidget(popup, name));
        step(25);
    }
    bool asking(GamePauseLayer* popup) {
        return pauseWidget(popup, "exitpanel")->isVisible() && !pauseWidget(popup, "pausepanel")->isVisible();
    }
};

TEST_F(StoryPauseTest, BeforeTheFirstShotLandsBackAndReplayLeaveAtOnceAndCostNothing) {
    const std::pair<const char*, bool> cases[] = {{"btnhome", false}, {"btnreplay", true}};
    for (const auto& [button, reopens] : cases) {
        SCOPED_TRACE(button);
        BubbleStoryLayer* story = openStory(3);
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(waitForShot(story));
        GamePauseLayer* popup = pause(story);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isStoryMode());
        EXPECT_EQ(popup->getStoryOwner(), story);
        EXPECT_EQ(popup->getLocalZOrder(), 1000);
        ASSERT_FALSE(story->getHeartTaken());
        const int energy = misc().GetEnergy();

        tap(pauseWidget(popup, button));
        SelectMenu* map = waitForMap();
        ASSERT_NE(map, nullptr) << "no question before a heart is spent";
        EXPECT_FALSE(map->getPendingNextLevel());
        step(30);
        EXPECT_EQ(find<ShowLayer>() != nullptr, reopens);
        EXPECT_EQ(misc().GetEnergy(), energy);
    }
}

TEST_F(StoryPauseTest, OnceTheHeartIsTakenLeavingAsksFirst) {
    struct Case {
        const char* button;
        bool reopens;
    };
    for (const Case& c : {Case{"btnhome", false}, Case{"btnreplay", true}}) {
        SCOPED_TRACE(c.button);
        BubbleStoryLayer* story = openStory(3);
        ASSERT_NE(story, nullptr);
        const int energy = misc().GetEnergy();
        ASSERT_TRUE(shootUp(story));
        ASSERT_TRUE(story->getHeartTaken());
        EXPECT_EQ(misc().GetEnergy(), energy - 1);
        GamePauseLayer* popup = pause(story);
        ASSERT_NE(popup, nullptr);

        press(popup, c.button);
        EXPECT_TRUE(asking(popup));
        EXPECT_EQ(find<BubbleStoryLayer>(), story) << "still in the level";
        EXPECT_EQ(popup->getRestartAfterExit(), c.reopens);

        // Close goes back to the pause panel; asking again keeps the way it was asked.
        press(popup, "btnclose");
        EXPECT_FALSE(asking(popup));
        EXPECT_EQ(find<BubbleStoryLayer>(), story);
        press(popup, c.button);
        ASSERT_TRUE(asking(popup));

        tap(pauseWidget(popup, "btnexit"));
        SelectMenu* map = waitForMap();
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->getPendingNextLevel());
        step(30);
        EXPECT_EQ(find<ShowLayer>() != nullptr, c.reopens);
        EXPECT_EQ(GameManage::selectLevel, 3);
        EXPECT_EQ(misc().GetEnergy(), energy - 1) << "the heart stays spent";
    }
}

TEST_F(StoryPauseTest, ContinueClosesThePopupAndTheLevelGoesOn) {
    BubbleStoryLayer* story = openStory(3);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitForShot(story));
    GamePauseLayer* popup = pause(story);
    ASSERT_NE(popup, nullptr);
    tap(pauseWidget(popup, "btncontinue"));
    EXPECT_EQ(childOf<GamePauseLayer>(story), nullptr);
    EXPECT_TRUE(shootUp(story));
}

}  // namespace
