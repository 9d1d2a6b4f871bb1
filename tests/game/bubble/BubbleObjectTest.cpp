// A bubble's fields, its proxy's life, and the rescue counts across type
// changes.
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleProxy.h"
#include "game/bubble/BubbleProxy_Factory.h"
#include "game/bubble/StepProxies.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingStoryScreen.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace {

using game_testing::GameStateTest;
using game_testing::RecordingStoryScreen;

// The kinds that count as a rescue goal: 8 to 14 and 19 to 21, ten in all, the total that
// CreatingRescueTargetsCountsThemAsGoals expects.
bool holdsRescueTarget(int t) { return (t >= 8 && t <= 14) || t == 19 || t == 20 || t == 21; }

// Leaves out 0 and the kinds 48 to 50, which make a bubble without a proxy and have their own test
// below.
bool hasProxy(int t) { return (t >= 1 && t <= 47) || t == 51; }

class BubbleObjectTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        gEnv->pStoryLayer = &story;
    }
    // Belongs to the fixture, which GoogleTest builds anew for each test, so goal counts and step
    // listeners don't carry over from one test to the next.
    RecordingStoryScreen story;
};

TEST_F(BubbleObjectTest, ANewBubbleStartsClearWithItsProxyAttached) {
    for (int t = 1; t < kBubbleTypeCount; ++t) {
        if (!hasProxy(t)) continue;
        Bubble* b = Bubble::initWithType(static_cast<BubbleType>(t));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getType(), t);
        EXPECT_FALSE(b->getIsSame() || b->getIsPass() || b->getFlag() || b->getIsMove() || b->getIsDie()) << t;
        EXPECT_FALSE(b->isRemoving || b->isSwallowed || b->isPendingCrush) << t;
        EXPECT_EQ(b->score, 0);
        EXPECT_EQ(b->row, 0);
        EXPECT_EQ(b->col, 0);
        ASSERT_NE(b->getProxy(), nullptr) << t;
        EXPECT_EQ(b->getProxy()->owner, b) << t;
    }
}

TEST_F(BubbleObjectTest, CreatingRescueTargetsCountsThemAsGoals) {
    int targets = 0;
    for (int t = 1; t < kBubbleTypeCount; ++t) {
        if (!hasProxy(t)) continue;
        // Creating the bubble is enough to count it; it need not be placed. The running total
        // reaches 1 at type 8, 7 at type 14 and 10 at type 21.
        Bubble::initWithType(static_cast<BubbleType>(t));
        if (holdsRescueTarget(t)) ++targets;
        EXPECT_EQ(story.pending, targets) << "after type " << t;
        EXPECT_EQ(story.all, targets) << "after type " << t;
    }
    EXPECT_EQ(targets, 10);
    // Nothing registers for steps before the screen places the bubble.
    EXPECT_TRUE(story.listeners.empty());
}

TEST_F(BubbleObjectTest, ChangingTypeKeepsTheRescueCountsConsistent) {
    for (int from = 1; from < kBubbleTypeCount; ++from) {
        if (!hasProxy(from)) continue;
        for (int to = 1; to < kBubbleTypeCount; ++to) {
            if (!hasProxy(to)) continue;
            // Creation counts too, so both totals start from zero for each pair. From 8 to 1 they
            // go to 1 and must come back to 0; from 8 to 9 they must end at 1, not 2.
            story.pending = story.all = 0;
            Bubble* b = Bubble::initWithType(static_cast<BubbleType>(from));
            b->setNewType(static_cast<BubbleType>(to));
            const int goals = holdsRescueTarget(to) ? 1 : 0;
            EXPECT_EQ(story.pending, goals) << from << " -> " << to;
            EXPECT_EQ(story.all, goals) << from << " -> " << to;
            EXPECT_EQ(b->getType(), to);
            ASSERT_NE(b->getProxy(), nullptr);
            EXPECT_EQ(b->getProxy()->owner, b);
            // createProxy hands over a raw pointer that the caller has to delete, hence the
            // unique_ptr.
            std::unique_ptr<BubbleProxy> fresh(BubbleProxy_Factory::createProxy(static_cast<BubbleType>(to)));
            // typeid on the dereferenced pointers compares the dynamic classes, so a bubble that
            // kept the proxy of its former kind is noticed.
            EXPECT_EQ(typeid(*b->getProxy()), typeid(*fresh)) << from << " -> " << to;
        }
    }
}

TEST_F(BubbleObjectTest, ChangingAPlacedCountdownStopsItsSteps) {
    Bubble* clock = story.put(DaoJiShi4, 2, 2);
    // postInit is what registers the countdown for steps; the assertion makes sure there is a
    // registration for the type change to undo.
    clock->getProxy()->postInit();
    ASSERT_EQ(story.listeners.size(), 1u);
    clock->setNewType(HongSe);
    EXPECT_TRUE(story.listeners.empty());
    story.step();  // nothing left to call
}

TEST_F(BubbleObjectTest, DestroyingABubbleDestroysItsProxyAndItsStepRegistration) {
    Bubble* germ = story.put(FenLie, 4, 4);
    germ->getProxy()->postInit();
    ASSERT_EQ(story.listeners.size(), 1u);
    // Taking the bubble off the board gives up the board's reference, but the autorelease pool may
    // still hold one, so the proxy is gone only after the frame that follows.
    story.getBoardNode()->removeChild(germ);
    step(1);  // the autorelease pool lets go of it
    EXPECT_TRUE(story.listeners.empty());
}

TEST_F(BubbleObjectTest, KindsWithoutBehaviourMakeABubbleWithoutAProxy) {
    for (int t : {48, 49, 50}) {
        testing::internal::CaptureStderr();
        Bubble* b = Bubble::initWithType(static_cast<BubbleType>(t));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getProxy(), nullptr);
        EXPECT_NE(err.find("no behaviour"), std::string::npos) << t;
    }
    Bubble* b = Bubble::initWithType(HongSe_JieJiu);
    // Captured only to keep the expected message out of the test's output; its text is checked in
    // the loop above.
    testing::internal::CaptureStderr();
    b->setNewType(StarPicture1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(b->getProxy(), nullptr);
    // The rescue bubble counted one goal when it was made. The change has to take it back even
    // though the new kind gets no proxy.
    EXPECT_EQ(story.pending, 0);
}

// Runs each proxy through its entry points with no story layer set, so code that uses the layer
// without checking for null would crash here.
TEST_F(BubbleObjectTest, OutsideAStoryLevelBubblesActOnNothing) {
    gEnv->pStoryLayer = nullptr;
    for (int t = 1; t < kBubbleTypeCount; ++t) {
        if (!hasProxy(t)) continue;
        Bubble* b = Bubble::initWithType(static_cast<BubbleType>(t));
        b->getProxy()->postInit();
        for (int kind = 0; kind <= 5; ++kind) {
            BubbleEvent e(kind);
            e.args[0] = 3;
            e.args[1] = 3;
            b->getProxy()->processBubbleEvent(e);
        }
        b->getProxy()->calcFallable();
        // Only some proxies listen for steps, so the cast picks those out and the others are
        // skipped.
        if (auto* listener = dynamic_cast<StepChangeListener*>(b->getProxy())) listener->OnStep();
    }
    // The fixture's screen still exists but can't be reached through gEnv, so an entry in its log
    // would mean that a proxy had kept another way to it.
    EXPECT_TRUE(story.log.empty());
    EXPECT_TRUE(audio->effectsPlayed().empty());
}

}  // namespace
