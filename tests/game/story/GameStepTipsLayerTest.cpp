// The lost-level popup over the real story screen: the goals freed, ten more
// shots for ten coins (exactly ten is enough, nine is not) with the level
// going on over the same field and the offer coming back at the next loss,
// and the two ways to the map, neither of which gives the heart back.
#include "engine/ui/TextAtlas.h"
#include "game/story/GameStepTipsLayer.h"
#include "game/story/StoryResultFixture.h"

#include <algorithm>
#include <string>

namespace {

using game_testing::StoryResultTest;

class StepTipsTest : public StoryResultTest {
protected:
    void SetUp() override {
        StoryResultTest::SetUp();
        setToday(2026, 12, 25);
        GameManage::writeSignInTime();
    }
    /// The level's shots run out: the screen's own loss path ends in the popup.
    GameStepTipsLayer* runOutOfShots(BubbleStoryLayer* story) {
        story->addLeftBubbleCount(-story->getLeftBubbleCount());
        stepUntil([story] { return childOf<GameStepTipsLayer>(story) != nullptr; }, 240);
        step(30);
        return childOf<GameStepTipsLayer>(story);
    }
    static int clicks(const engine::RecordingAudioBackend& audio) {
        const std::vector<std::string> played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), "button.mp3"));
    }
    static std::string labelText(GameStepTipsLayer* popup, const char* name) {
        auto* label = engine::ui::Helper::seek<engine::ui::TextAtlas>(popup->getLayout(), name);
        return label ? label->getString() : "(missing)";
    }
};

TEST_F(StepTipsTest, ALossShowsTheGoalsFreedOverTheLevel) {
    BubbleStoryLayer* story = openStory(3);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitForShot(story));
    const int all = story->getAllJieJiuCount();
    ASSERT_GT(all, 0);
    story->setPendingJieJiuCount(all - 1);
    GameStepTipsLayer* popup = runOutOfShots(story);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getOwner(), story);
    EXPECT_EQ(popup->getLocalZOrder(), 350);
    EXPECT_TRUE(story->getIsGameOver());
    EXPECT_EQ(labelText(popup, "curjiejiucount"), "1");
    EXPECT_EQ(labelText(popup, "alljiejiucount"), std::to_string(all));
}

TEST_F(StepTipsTest, TenCoinsBuyTenShotsOverTheSameFieldAndTheNextLossOffersItAgain) {
    BubbleStoryLayer* story = openStory(3);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(shootUp(story));
    misc().AddCoin(10 - misc().GetCoin());
    const int energy = misc().GetEnergy();
    GameStepTipsLayer* popup = runOutOfShots(story);
    ASSERT_NE(popup, nullptr);
    const BoardModel field = story->getBoardModel();

    tap(widgetIn(popup->getLayout(), "btnaddstep"));
    EXPECT_EQ(misc().GetCoin(), 0);
    EXPECT_EQ(childOf<GameStepTipsLayer>(story), nullptr);
    EXPECT_EQ(find<BubbleStoryLayer>(), story) << "the level goes on";
    EXPECT_EQ(story->getLeftBubbleCount(), 10);
    EXPECT_FALSE(story->getIsGameOver());
    EXPECT_TRUE(story->getBoardModel() == field);
    EXPECT_NE(story->getReadyBubble(), nullptr);
    EXPECT_NE(story->getWaitBubble(), nullptr);
    ASSERT_TRUE(shootUp(story)) << "the launcher takes shots again";
    EXPECT_EQ(story->getLeftBubbleCount(), 9);
    EXPECT_EQ(misc().GetEnergy(), energy);

    // With nine coins the offer does nothing but click; the popup stays.
    misc().AddCoin(9);
    popup = runOutOfShots(story);
    ASSERT_NE(popup, nullptr) << "the next loss offers the shots again";
    audio->clear();
    tap(widgetIn(popup->getLayout(), "btnaddstep"));
    EXPECT_EQ(clicks(*audio), 1);
    EXPECT_EQ(misc().GetCoin(), 9);
    EXPECT_EQ(childOf<GameStepTipsLayer>(story), popup);
    EXPECT_EQ(story->getLeftBubbleCount(), 0);
    EXPECT_TRUE(story->getIsGameOver());
}

TEST_F(StepTipsTest, ReplayReopensTheLevelOnTheMapAndCloseJustGoesThereWithoutTheHeart) {
    const std::pair<const char*, bool> cases[] = {{"btnrestart", true}, {"btnclose", false}};
    for (const auto& [button, reopens] : cases) {
        SCOPED_TRACE(button);
        BubbleStoryLayer* story = openStory(3);
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(shootUp(story));
        ASSERT_TRUE(story->getHeartTaken());
        const int energy = misc().GetEnergy();
        GameStepTipsLayer* popup = runOutOfShots(story);
        ASSERT_NE(popup, nullptr);
        audio->clear();
        tap(widgetIn(popup->getLayout(), button));
        EXPECT_EQ(clicks(*audio), 1);
        SelectMenu* map = waitForMap();
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->getPendingNextLevel());
        step(30);
        EXPECT_EQ(find<ShowLayer>() != nullptr, reopens);
        EXPECT_EQ(GameManage::selectLevel, 3);
        EXPECT_EQ(misc().GetEnergy(), energy) << "a lost level's heart stays spent";
        EXPECT_EQ(map->getPendingRewardCount(), 0);
    }
}

// A broken layout cannot show the buttons: the popup says so once and the
// lost level goes back to the map instead of leaving the player stuck.
TEST_F(StepTipsTest, ABrokenLayoutGoesBackToTheMap) {
    writeFile(GameStepTipsLayer::kLayoutFile, "{\"root\": [1, 2");
    BubbleStoryLayer* story = openStory(3);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitForShot(story));
    testing::internal::CaptureStderr();
    story->addLeftBubbleCount(-story->getLeftBubbleCount());
    SelectMenu* map = nullptr;
    stepUntil([&] { return (map = runningMap()) != nullptr; }, 240);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(err.find("steptips.json"), std::string::npos) << err;
    EXPECT_FALSE(map->getPendingNextLevel());
}

}  // namespace
