// Every event kind sent to every kind of bubble, and what each reaction asks
// of the story screen.
#include "engine/actions/Actions.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleArtFactory.h"
#include "game/bubble/BubbleProxy.h"
#include "game/bubble/PowerProxies.h"
#include "game/support/GameStateFixture.h"
#include "game/support/RecordingScreens.h"
#include "game/support/RecordingStoryScreen.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;
using game_testing::NamingArtFactory;
using game_testing::RecordingStoryScreen;

constexpr int kRow = 3, kCol = 4;
constexpr int kShotType = 5;   // args[0] of every event sent
// Differs from the first argument, so a reaction that reads the wrong one shows up in the line, as
// with "blastColor:6" for kind 37.
constexpr int kSecondArg = 6;  // args[1]
constexpr long kSeed = 77;

class ProxyEventTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        gEnv->pStoryLayer = &story;
        // On the running scene, so the board's actions run.
        scene->addChild(story.getBoardNode());
        shot = Bubble::initWithType(HongSe);
        // Passing events act on the shot the screen holds as ready. The vortex test reads its
        // swallowed flag afterwards, so a real bubble has to stand here.
        story.readyBubble = shot;
    }

    // What one event does: the screen's calls, then the sounds, as one line.
    std::string react(BubbleType type, int kind, Bubble** made = nullptr) {
        Bubble* b = story.put(type, kRow, kCol);
        if (made) *made = b;
        b->getProxy()->postInit();
        // Placing the bubble and postInit may log calls of their own, so the records are emptied
        // after both and hold just what the event causes.
        story.log.clear();
        audio->clear();
        BubbleEvent e(kind);
        e.args[0] = kShotType;
        e.args[1] = kSecondArg;
        // Seeding right before the event makes a random reaction repeatable, whatever ran earlier.
        srand48(kSeed);
        b->getProxy()->processBubbleEvent(e);
        std::string line;
        // Calls are listed before sounds whatever their real order, so the line checks the order
        // within each group but not between them.
        for (const std::string& call : story.log) line += call + " | ";
        line += "sounds:";
        for (const std::string& sound : audio->effectsPlayed()) line += " " + sound;
        return line;
    }

    std::string effectAtCell(const char* file, const char* movement, const char* scale = "1.00") {
        const engine::Vec2 at = story.getPointByRowAndCol(kRow, kCol);
        // Coordinates are cut to whole numbers to match the text that the recording screen logs
        // for an effect.
        return std::string("effect:") + file + ":" + movement + ":board:" + scale + "@" +
               std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    }

    RecordingStoryScreen story;
    Bubble* shot = nullptr;
};

TEST_F(ProxyEventTest, EveryKindReactsOnlyToItsEvents) {
    srand48(kSeed);
    // Repeats the first draw after the same seed, giving a colour from 1 to 7. The expected change
    // for kind 43 holds as long as its reaction takes no other random number first.
    const int randomColor = 1 + static_cast<int>(lrand48() % 7);
    const std::string quiet = "sounds:";
    const std::string rescue = "sounds: bonus.mp3";
    const std::string caihong = effectAtCell("daoju_caihong", "Animation1");
    const std::string vortex = effectAtCell("daoju_heidong", "daojuheidong", "1.50") +
                               " | effectPending:true | pendingCrush | sounds: pp_xuanwo.mp3";

    // (type, kind) -> reaction; everything not listed does nothing.
    std::map<std::pair<int, int>, std::string> expected;
    // Fills in the four kinds of each colour. For c = 5, kind 5 changes to the colour sent with
    // event 5, kind 12 plays the rescue sound on events 0 and 1, and kinds 26 and 33 send the
    // minus and plus on event 0.
    for (int c = 1; c <= 7; ++c) {
        expected[{c, 5}] = "change:5 | " + caihong + " | " + quiet;
        expected[{c + 7, 0}] = expected[{c + 7, 1}] = rescue;
        expected[{c + 21, 0}] = "fly:minus | " + quiet;
        expected[{c + 28, 0}] = "fly:plus | " + quiet;
    }
    expected[{16, 4}] = "pendingCrush | " + quiet;
    expected[{17, 3}] = "change:5 | " + quiet;
    expected[{18, 0}] = expected[{18, 2}] = "blastRow | " + quiet;
    expected[{19, 0}] = expected[{19, 1}] = rescue;
    expected[{20, 4}] = "pendingCrush | " + rescue;
    expected[{20, 0}] = expected[{20, 1}] = rescue;
    expected[{21, 0}] = expected[{21, 1}] = rescue;
    // Starred ice turns into the rescue kind of the crushed colour, 5 + 7 = 12, while plain ice
    // above takes the 5 itself.
    expected[{21, 3}] = "change:12 | " + quiet;
    expected[{37, 2}] = "blastColor:6 | " + quiet;
    expected[{38, 4}] =
        effectAtCell("daoju_siwang", "daojusiwang") + " | effectPending:true | pendingCrush | sounds: pp_siwang.mp3";
    for (int t : {39, 40, 41, 46}) expected[{t, 0}] = expected[{t, 1}] = "removeStep | " + quiet;
    expected[{42, 4}] = vortex;
    expected[{43, 2}] = expected[{43, 3}] = "change:" + std::to_string(randomColor) + " | " + caihong + " | " + quiet;
    expected[{44, 2}] = "bomb | " + quiet;
    expected[{45, 4}] = "side:5:5 | " + vortex;
    expected[{45, 5}] = "change:5 | " + caihong + " | " + quiet;
    expected[{47, 3}] = "directCrush | sounds: pp_xuanwo.mp3";

    for (int t = 1; t < kBubbleTypeCount; ++t) {
        // These kinds have no proxy, and react uses the proxy without a null check. The loop
        // starts at 1 for the same reason.
        if (t >= StarPicture1 && t <= StarPicture3) continue;
        for (int kind = 0; kind <= 5; ++kind) {
            // A pair without an entry must give the bare "sounds:" line, so an unexpected reaction
            // fails just as a wrong one does.
            const auto it = expected.find({t, kind});
            EXPECT_EQ(react(static_cast<BubbleType>(t), kind), it == expected.end() ? quiet : it->second)
                << "type " << t << ", event kind " << kind;
        }
    }
}

TEST_F(ProxyEventTest, AVortexHidesItselfAndSwallowsTheShotOnce) {
    Bubble* vortex = nullptr;
    react(XuanWo, BubbleEvent::kPassedThrough, &vortex);
    EXPECT_FALSE(vortex->isVisible());
    EXPECT_TRUE(vortex->isPendingCrush);
    EXPECT_TRUE(shot->isSwallowed);

    // The shot stopped in that frame; the next one flies by the used vortex.
    shot->isSwallowed = false;
    story.log.clear();
    BubbleEvent again(BubbleEvent::kPassedThrough);
    vortex->getProxy()->processBubbleEvent(again);
    EXPECT_TRUE(story.log.empty());
    EXPECT_FALSE(shot->isSwallowed);
}

TEST_F(ProxyEventTest, OneTimeReactionsHappenOnce) {
    struct Case {
        BubbleType type;
        std::vector<int> kinds;
        const char* call;
    };
    // Kinds that react to two events get them alternately, which shows that the one-time rule is
    // shared by both events and not kept for each separately.
    const Case cases[] = {
        {ShanDian, {0, 2, 0, 2}, "blastRow"}, {HuanCai, {2, 3, 2, 3}, "change:"}, {YiSui, {3, 3, 3}, "directCrush"},
        {Dead, {4, 4}, "pendingCrush"},       {TouMing, {4, 4}, "pendingCrush"},
    };
    for (const Case& c : cases) {
        Bubble* b = story.put(c.type, 6, 6);
        story.log.clear();
        for (int kind : c.kinds) {
            BubbleEvent e(kind);
            e.args[0] = 2;
            b->getProxy()->processBubbleEvent(e);
        }
        int seen = 0;
        // Matches the start of the call, because "change:" is followed by a colour that varies
        // with the random draw.
        for (const std::string& call : story.log)
            if (call.rfind(c.call, 0) == 0) ++seen;
        EXPECT_EQ(seen, 1) << "type " << c.type;
        if (c.type == HuanCai) {
            EXPECT_TRUE(static_cast<BubbleProxy_HuanCai*>(b->getProxy())->changed);
        }
        if (c.type == YiSui) {
            EXPECT_TRUE(static_cast<BubbleProxy_YiSui*>(b->getProxy())->broken);
        }
    }
}

class RescueTest : public ProxyEventTest {
protected:
    void SetUp() override {
        ProxyEventTest::SetUp();
        // With this factory, effects become nodes named after their files, so the tests can find
        // them among the board's children.
        BubbleArtFactory::setInstance(&art);
    }
    void TearDown() override {
        // The factory is a member of the test object, so the global pointer has to be cleared
        // before that object goes away.
        BubbleArtFactory::setInstance(nullptr);
        ProxyEventTest::TearDown();
    }
    engine::Node* childNamed(const std::string& name) { return story.getBoardNode()->getChildByName(name); }
    int subPendingCalls() const {
        int n = 0;
        // Compares the whole text, so other calls with a similar beginning are not counted.
        for (const std::string& call : story.log) n += call == "subPending";
        return n;
    }
    NamingArtFactory art;
};

TEST_F(RescueTest, APoppedRescueBubbleFreesItsCreatureWhichRunsOffTheBoard) {
    Bubble* b = nullptr;
    react(LvSe_JieJiu, BubbleEvent::kPopped, &b);
    // The event by itself does not lower the count; that waits for the delay of 0.3 s checked
    // below.
    EXPECT_EQ(story.pending, 1) << "counted freed only when the creature shows";

    engine::Node* sparkles = childNamed("particle:konglongchuxian.plist");
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->getLocalZOrder(), 15);
    EXPECT_EQ(sparkles->getPosition(), b->getPosition());
    engine::Node* creature = childNamed("armature:konglong_lvse:Animation1:loop");
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->getLocalZOrder(), 15);
    // The creature is on the board from the start but hidden, so finding it by name does not mean
    // that it is showing.
    EXPECT_FALSE(creature->isVisible());
    EXPECT_FLOAT_EQ(creature->getScale(), 0.9f);
    const engine::Vec2 start = creature->getPosition();
    EXPECT_EQ(start, b->getPosition());

    step(6);  // 0.1 s
    EXPECT_EQ(audio->effectsPlayed(), (std::vector<std::string>{"bonus.mp3", "long3.mp3"}));
    // Frames add up at 60 a second: 6 + 11 = 17 is still short of 0.3 s, and the single frame
    // after it makes 18. The creature must appear and the count must drop in that same frame.
    step(11);  // 0.28 s
    EXPECT_FALSE(creature->isVisible());
    EXPECT_EQ(subPendingCalls(), 0);
    step(1);  // 0.3 s
    EXPECT_TRUE(creature->isVisible());
    EXPECT_EQ(subPendingCalls(), 1);
    EXPECT_EQ(story.pending, 0);

    step(60);
    EXPECT_LT(creature->getPositionY(), start.y) << "runs down";
    EXPECT_FLOAT_EQ(creature->getPositionX(), start.x);
    // The longest run is 6.6 s, then 0.3 s of fading.
    step(60 * 7);
    // Since the creature appeared, 60 + 420 frames or 8 s have passed, more than the 6.9 s that
    // the longest run and fade take together. By then it must have removed itself, without a
    // second call to lower the count.
    EXPECT_EQ(childNamed("armature:konglong_lvse:Animation1:loop"), nullptr);
    EXPECT_EQ(subPendingCalls(), 1);
}

TEST_F(RescueTest, WithoutAnimationsTheGoalIsStillCountedFreed) {
    // Without a factory there is no creature to show, so the goal must be counted after the same
    // 18 frames by something that does not depend on the animation.
    BubbleArtFactory::setInstance(nullptr);
    react(HongSe_JieJiu, BubbleEvent::kFell);
    step(18);
    EXPECT_EQ(subPendingCalls(), 1);
}

TEST_F(RescueTest, AStarredTransparentBubbleFreesItsCreatureOnceWhenPassedAndThenCrushed) {
    Bubble* b = nullptr;
    react(TouMing_WithStar, BubbleEvent::kPassedThrough, &b);
    BubbleEvent crushed(BubbleEvent::kPopped);
    // Being passed and being popped each lead to the rescue, so the second event must find it
    // already done. Otherwise one goal would be counted twice and the level could look finished
    // too early.
    b->getProxy()->processBubbleEvent(crushed);
    step(30);
    EXPECT_EQ(subPendingCalls(), 1);
    EXPECT_EQ(story.pending, 0);
    EXPECT_EQ(story.all, 1);
}

TEST_F(RescueTest, EveryRescueTargetFreesItsCreatureOnceHoweverOftenItIsPoppedOrDropped) {
    for (BubbleType type : {HongSe_JieJiu, ChengSe_JieJiu, MuTou_WithStar, TouMing_WithStar, BingKuai_WithStar}) {
        story.log.clear();
        story.pending = 1;
        Bubble* b = story.put(type, 8, 8);
        // Set again after placing, so that each kind starts from one pending goal whatever placing
        // it did to the count.
        story.pending = 1;
        // Repeats a pop after a drop, so neither the same event nor the other one may free a
        // second creature.
        for (int kind : {BubbleEvent::kPopped, BubbleEvent::kFell, BubbleEvent::kPopped}) {
            BubbleEvent e(kind);
            b->getProxy()->processBubbleEvent(e);
        }
        step(30);
        EXPECT_EQ(subPendingCalls(), 1) << "type " << type;
        EXPECT_EQ(story.pending, 0) << "type " << type;
    }
}

TEST_F(RescueTest, EachRescueColourRunsItsOwnCreature) {
    const char* names[] = {"konglong_hong", "konglong_zise",  "konglong_lan",  "konglong_fen",
                           "konglong_lvse", "konglong_huang", "konglong_cheng"};
    for (int c = 0; c < 7; ++c) {
        react(static_cast<BubbleType>(HongSe_JieJiu + c), BubbleEvent::kPopped);
        // No frame is stepped here; the creature is looked up while still hidden. For c = 4 the
        // kind is 8 + 4 = 12, whose creature is "konglong_lvse".
        EXPECT_NE(childNamed(std::string("armature:") + names[c] + ":Animation1:loop"), nullptr) << names[c];
    }
}

}  // namespace
