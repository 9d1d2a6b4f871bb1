// Countdown clocks and germs: what they show and do after each shot.
#include "engine/scene/LabelAtlas.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleArtFactory.h"
#include "game/bubble/StepProxies.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingScreens.h"
#include "game/support/RecordingStoryScreen.h"

#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;
using game_testing::NamingArtFactory;
using game_testing::RecordingStoryScreen;

class StepProxyTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        gEnv->pStoryLayer = &story;
        // Set before any bubble is placed, because the clock animation is made through the factory
        // during setup of the bubble.
        BubbleArtFactory::setInstance(&art);
    }
    void TearDown() override {
        // Clears the global pointer while the factory member still exists, so nothing later can
        // reach it after the test object is gone.
        BubbleArtFactory::setInstance(nullptr);
        GameStateTest::TearDown();
    }
    BubbleProxy_DaoJiShi* placeClock(BubbleType type) {
        Bubble* b = story.put(type, 5, 3);
        // The size has to be known before postInit, which puts the label in the middle: half of 60
        // by 60 is the (30, 30) that the test expects.
        b->setContentSize(engine::Size(60, 60));
        b->getProxy()->postInit();
        return static_cast<BubbleProxy_DaoJiShi*>(b->getProxy());
    }
    RecordingStoryScreen story;
    NamingArtFactory art;
};

TEST_F(StepProxyTest, ACountdownShowsItsStepsAndRingsForTheLastTwo) {
    BubbleProxy_DaoJiShi* clock = placeClock(DaoJiShi4);
    ASSERT_NE(clock->label, nullptr);
    ASSERT_NE(clock->clock, nullptr);
    EXPECT_EQ(clock->clock->getName(), "armature:daoju_naozhong:Animation1:loop");
    EXPECT_EQ(clock->label->getParent(), clock->owner);
    EXPECT_EQ(clock->clock->getParent(), clock->owner);
    EXPECT_EQ(clock->label->getPosition(), engine::Vec2(30, 30));
    EXPECT_EQ(clock->label->getLocalZOrder(), 2);
    // The clock lies one layer below the label, so the number stays readable while the clock
    // shows.
    EXPECT_EQ(clock->clock->getLocalZOrder(), 1);
    EXPECT_EQ(clock->label->getItemWidth(), 22);
    EXPECT_EQ(clock->label->getItemHeight(), 32);
    EXPECT_EQ(clock->label->getStartCharMap(), '0');
    EXPECT_EQ(story.listeners.size(), 1u);

    struct After {
        const char* shown;
        bool ringing;
    };
    // The clock node exists from the start and is just hidden until two steps are left.
    const After steps[] = {{"4", false}, {"3", false}, {"2", true}, {"1", true}};
    // Each pass checks first and steps afterwards. The first pass thus sees the untouched count,
    // and the fourth step, from 1 to 0, comes after the last check.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(clock->label->getString(), steps[i].shown) << "after " << i << " steps";
        EXPECT_EQ(clock->clock->isVisible(), steps[i].ringing) << "after " << i << " steps";
        story.step();
    }
    // The fourth step ran it out.
    const engine::Vec2 cell = story.getPointByRowAndCol(5, 3);
    EXPECT_EQ(story.log.back(), "pendingCrush");
    // The log is read from its end: the crush is last, and the effect is two entries before it.
    // Earlier entries do not matter.
    EXPECT_EQ(story.log[story.log.size() - 3], "effect:daoju_siwang:daojusiwang:board:1.00@" +
                                                   std::to_string(static_cast<int>(cell.x)) + "," +
                                                   std::to_string(static_cast<int>(cell.y)));
    EXPECT_TRUE(story.effectPending);
    EXPECT_TRUE(clock->owner->isPendingCrush);

    // Until it is crushed, later shots do nothing more.
    story.log.clear();
    story.step();
    EXPECT_TRUE(story.log.empty());
    // The count stops at 0 and does not go negative, so the clock cannot run out a second time.
    EXPECT_EQ(clock->count, 0);
}

TEST_F(StepProxyTest, EachCountdownKindStartsAtItsCount) {
    EXPECT_EQ(placeClock(DaoJiShi15)->label->getString(), "15");
    EXPECT_EQ(placeClock(DaoJiShi36)->label->getString(), "36");
}

TEST_F(StepProxyTest, ATakenCountdownStopsCounting) {
    BubbleProxy_DaoJiShi* clock = placeClock(DaoJiShi4);
    // The flag is set by hand without a pop event, so the clock is still registered and has to
    // check the flag itself. Five steps are more than its count of four, so a clock that kept
    // running would have run out.
    clock->owner->isRemoving = true;
    for (int i = 0; i < 5; ++i) story.step();
    EXPECT_EQ(clock->count, 4);
    EXPECT_EQ(clock->label->getString(), "4");
}

TEST_F(StepProxyTest, PoppedOrDroppedStepBubblesUnregister) {
    for (BubbleType type : {DaoJiShi4, FenLie})
        for (int kind : {BubbleEvent::kPopped, BubbleEvent::kFell}) {
            Bubble* b = story.put(type, 1, 1);
            b->getProxy()->postInit();
            // Exactly one listener proves that postInit registered this bubble and also that the
            // previous pass left none behind.
            ASSERT_EQ(story.listeners.size(), 1u);
            BubbleEvent e(kind);
            b->getProxy()->processBubbleEvent(e);
            EXPECT_TRUE(story.listeners.empty()) << "type " << type << ", kind " << kind;
        }
}

TEST_F(StepProxyTest, AGermSpawnsAfterEveryShotUntilItIsTaken) {
    Bubble* germ = story.put(FenLie, 7, 2);
    germ->getProxy()->postInit();
    // Drops what placing and postInit logged, so the log below holds just the two shots.
    story.log.clear();
    story.step();
    story.step();
    const engine::Vec2 cell = story.getPointByRowAndCol(7, 2);
    const std::string effect = "effect:daoju_xijun:Animation1:board:1.00@" + std::to_string(static_cast<int>(cell.x)) +
                               "," + std::to_string(static_cast<int>(cell.y));
    // Two shots give two pairs, and in each the effect comes before the spawning.
    EXPECT_EQ(story.log, (std::vector<std::string>{effect, "spawnAround", effect, "spawnAround"}));
    germ->isRemoving = true;
    story.step();
    // Still the four entries from before, so the third shot added neither an effect nor a spawn
    // once the germ was being removed.
    EXPECT_EQ(story.log.size(), 4u);
}

TEST_F(StepProxyTest, WithoutTheClockAnimationTheCountStillShows) {
    // Taken away before the clock is placed, since placing it is what creates the animation.
    BubbleArtFactory::setInstance(nullptr);
    BubbleProxy_DaoJiShi* clock = placeClock(DaoJiShi4);
    EXPECT_EQ(clock->clock, nullptr);
    // Three steps pass through counts 3, 2 and 1. From 2 on the clock would be shown, so this also
    // covers the ringing steps with a null clock.
    for (int i = 0; i < 3; ++i) story.step();
    EXPECT_EQ(clock->label->getString(), "1");
}

}  // namespace
