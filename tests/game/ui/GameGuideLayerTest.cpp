// The tutorial card over the real story screen with the real tutorial table:
// its pictures, touches before one second swallowed, a touch after it starting
// the level and counting the showing, and no card from the fourth visit on.
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "game/story/StoryResultFixture.h"
#include "game/ui/GameGuideLayer.h"
#include "game/ui/GamePauseLayer.h"
#include "engine/core/KeyCode.h"

#include <string>

namespace {

using game_testing::StoryResultTest;

// Adds the tutorial table to the story screen's set-up, so that opening a level can bring up its
// card.
class GuideCardTest : public StoryResultTest {
protected:
    void SetUp() override {
        StoryResultTest::SetUp();
        useGuideTable();
    }
    // Answers "(missing)" when no such image is found, so a changed layout fails with a readable
    // comparison and not on a null pointer.
    static std::string pictureOf(GameGuideLayer* card, const char* name) {
        auto* image = engine::ui::Helper::seek<engine::ui::ImageView>(card->getCard(), name);
        return image ? image->getTextureName() : "(missing)";
    }
};

TEST_F(GuideCardTest, TheCardShowsTheLevelsLessonAndWaitsASecondForItsTouch) {
    BubbleStoryLayer* story = openStory(1);
    ASSERT_NE(story, nullptr);
    GameGuideLayer* card = childOf<GameGuideLayer>(story);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), 5000);
    EXPECT_EQ(card->getOwner(), story);
    ASSERT_NE(card->getCard(), nullptr);
    EXPECT_EQ(pictureOf(card, "bubbleimg"), "guide_bubble_shoot.png");
    EXPECT_EQ(pictureOf(card, "guide_text"), "guide_text_shoot.png");
    EXPECT_TRUE(card->getMask()->isVisible());

    // 0.5 s: the touch is swallowed and changes nothing.
    step(29);
    ASSERT_FALSE(card->isReady());
    // Aimed 400 above the ready bubble, so a touch that got through to the story screen could show
    // up as a flying shot.
    tapAt(story->getReadyBubblePos() + engine::Vec2(0, 400));
    EXPECT_EQ(childOf<GameGuideLayer>(story), card);
    EXPECT_FALSE(story->isShotFlying());
    EXPECT_EQ(store().getIntegerForKey(GameGuideLayer::countKey(1), 0), 0);
    // These 90 frames carry the card past its one-second gate: time alone makes it ready but must
    // not dismiss it or start the level.
    step(90);
    EXPECT_FALSE(story->getCanShoot()) << "the level waits for the card";

    // Later: the level starts and the showing is counted.
    ASSERT_TRUE(card->isReady());
    tapAt(story->getReadyBubblePos() + engine::Vec2(0, 400));
    EXPECT_EQ(childOf<GameGuideLayer>(story), nullptr);
    // The key is spelled out here, unlike the countKey call above, which pins the name under which
    // showings are stored.
    EXPECT_EQ(store().getIntegerForKey("guide_1", 0), 1);
    EXPECT_FALSE(story->isShotFlying()) << "the dismissing touch fires nothing";
    EXPECT_TRUE(waitForShot(story)) << "the ready-go ran";
}

TEST_F(GuideCardTest, TheCardIsReadyAtOneSecondAndShowsOnTheFirstThreeVisitsOnly) {
    // The visits build on each other: each dismissal raises the stored count, from 1 to 3, and
    // that count keeps the card away on visit 4.
    for (int visit = 1; visit <= 4; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        BubbleStoryLayer* story = openStory(2);
        ASSERT_NE(story, nullptr);
        GameGuideLayer* card = childOf<GameGuideLayer>(story);
        if (visit == 4) {
            EXPECT_EQ(card, nullptr);
            EXPECT_TRUE(waitForShot(story)) << "without a card the level starts by itself";
            break;
        }
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(pictureOf(card, "bubbleimg"), "guide_bubble_rescue.png");
        // At 60 frames a second, 58 frames fall just short of one second and two more reach it;
        // frame 59 is left unchecked.
        step(58);
        EXPECT_FALSE(card->isReady());
        step(2);
        EXPECT_TRUE(card->isReady());
        step(12);  // 1.2 s
        tapAt(story->getReadyBubblePos() + engine::Vec2(0, 400));
        EXPECT_EQ(childOf<GameGuideLayer>(story), nullptr);
        EXPECT_EQ(store().getIntegerForKey("guide_2", 0), visit);
    }
}

TEST_F(GuideCardTest, AnyKeyOrPadButtonDismissesTheCardAfterItsGate) {
    // Each key uses up one showing of level 1, and the card comes only three times, so a fourth
    // key here would find no card unless the count were reset.
    for (engine::KeyCode key : {engine::KeyCode::Space, engine::KeyCode::Z, engine::KeyCode::PadB}) {
        SCOPED_TRACE(engine::keyCodeName(key));
        BubbleStoryLayer* story = openStory(1);
        ASSERT_NE(story, nullptr);
        GameGuideLayer* card = childOf<GameGuideLayer>(story);
        ASSERT_NE(card, nullptr);
        pressKey(key);
        EXPECT_EQ(childOf<GameGuideLayer>(story), card) << "before the gate the key is swallowed";
        // A key passing through the card to the story screen could open the pause popup.
        EXPECT_EQ(childOf<GamePauseLayer>(story), nullptr);
        // 70 frames take the card past its gate, so the same key that was swallowed before must
        // now dismiss it.
        step(70);
        ASSERT_TRUE(card->isReady());
        pressKey(key);
        EXPECT_EQ(childOf<GameGuideLayer>(story), nullptr);
        EXPECT_EQ(childOf<GamePauseLayer>(story), nullptr) << "the dismissing key does nothing else";
        EXPECT_FALSE(story->isShotFlying());
        EXPECT_TRUE(waitForShot(story)) << "the ready-go ran";
    }
}

}  // namespace
