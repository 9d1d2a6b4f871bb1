/*
 * Drives the engine frame by frame through the fixture's `step` and checks when scheduled
 * callbacks run: timers, per-frame updates, pausing, and changes made from inside a callback.
 * Sixty steps make one second, so times turn into frame counts. The callbacks write to local
 * variables by reference, and the checks read these after the steps.
 */
#include "support/EngineFixture.h"
#include "engine/core/Scheduler.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public testing_support::EngineTest {};

TEST_F(SchedulerTest, TimersFireOnExactFramesOverLongRuns) {
    Node* node = Node::create();
    scene->addChild(node);
    int seconds = 0, halfAfterDelay = 0, limited = 0;
    node->schedule([&](float) { ++seconds; }, 1.0f, "second");
    node->schedule([&](float) { ++halfAfterDelay; }, 0.5f, kRepeatForever, 2.0f, "delayed");
    // The repeat count leaves out the first firing, so this runs at 0.25, 0.5 and 0.75 s and is
    // then removed.
    node->schedule([&](float) { ++limited; }, 0.25f, 2, 0.0f, "three-times");
    // 72000 frames make 1200 s; a timer that lost a small part of a frame at each firing would
    // miss the exact counts.
    step(60 * 1200);
    EXPECT_EQ(seconds, 1200);
    EXPECT_EQ(halfAfterDelay, 1 + (1200 - 2) * 2);  // at 2.0 s, then every 0.5 s
    EXPECT_EQ(limited, 3);                           // first fire plus two repeats
    EXPECT_FALSE(node->isScheduled("three-times"));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnItsFrame) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> firedAt;
    node->scheduleOnce([&](float) { firedAt.push_back(Director::getInstance().getTotalFrames()); }, 0.5f, "once");
    step(29);
    EXPECT_TRUE(firedAt.empty());
    step(100);
    // 0.5 s is 30 frames, and the 30th runs its callbacks while the total still reads 29.
    EXPECT_EQ(firedAt, (std::vector<uint64_t>{29}));
}

TEST_F(SchedulerTest, UpdatesRunInPriorityThenRegistrationOrder) {
    std::vector<int> order;
    Scheduler& s = Director::getInstance().getScheduler();
    // Used for their addresses alone, as target keys; the values are not read.
    int a, b, c, d;
    s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back(1); });
    s.scheduleUpdate(&b, -3, false, [&](float) { order.push_back(2); });
    s.scheduleUpdate(&c, 5, false, [&](float) { order.push_back(3); });
    s.scheduleUpdate(&d, 0, false, [&](float) { order.push_back(4); });
    s.scheduleUpdate(&d, -99, false, [&](float) { order.push_back(99); });  // second request ignored
    step(1);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
    // The targets and `order` are locals, so the updates must be gone before the test returns.
    s.unscheduleAllForTarget(&a);
    s.unscheduleAllForTarget(&b);
    s.unscheduleAllForTarget(&c);
    s.unscheduleAllForTarget(&d);
}

TEST_F(SchedulerTest, PausedTargetsHoldTheirTime) {
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 1.0f, "t");
    step(30);
    node->pause();
    step(600);
    EXPECT_EQ(fired, 0);
    node->resume();
    // 30 frames ran before the pause, so 29 more make 59, one short of firing.
    step(29);
    EXPECT_EQ(fired, 0);
    step(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    Node* node = Node::create();
    scene->addChild(node);
    int self = 0, other = 0, added = 0;
    node->schedule([&](float) { ++other; }, 0.0f, "other");
    node->schedule(
        [&](float) {
            ++self;
            // The lambda goes on using its captures after removing its own timer, so the callback
            // must stay alive until it returns.
            node->unschedule("self");
            node->unschedule("other");
            node->schedule([&](float) { ++added; }, 0.0f, "added");
        },
        0.0f, "self");
    step(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 1);  // "other" ran before "self" in the first frame only
    EXPECT_EQ(added, 2);  // starts the frame after it was added
}

TEST_F(SchedulerTest, BackgroundStopsTheClockAndTasksRunOnTheMainThread) {
    Node* node = Node::create();
    scene->addChild(node);
    int fired = 0, tasks = 0;
    node->schedule([&](float) { ++fired; }, 0.0f, "f");
    auto& director = Director::getInstance();
    director.stopAnimation();
    step(10);
    EXPECT_EQ(fired, 0);
    director.startAnimation();
    director.performFunctionInMainThread([&] { ++tasks; });
    EXPECT_EQ(tasks, 0);
    step(1);
    EXPECT_EQ(tasks, 1);
    // The ten stopped frames are not made up for.
    EXPECT_EQ(fired, 1);
}

}  // namespace
