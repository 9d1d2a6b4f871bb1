// Special bubbles on the real story screen: the bomb's waves, the halo taking
// a colour family, ice recoloured by a crushed neighbour, the germ's new
// bubble, the countdown clock, the poison and bonus flights.
#include "game/story/StoryLayerFixture.h"

#include "engine/base/Ref.h"
#include "engine/scene/LabelAtlas.h"
#include "game/bubble/StepProxies.h"
#include "game/story/StoryRules.h"

namespace {

using story_testing::StoryLayerTest;

// A green rescue bubble at (0, 0) that no shot can reach keeps each level going.
bool lockedGoal(int r, int c) { return r == 0 && c == 0; }

// Calls bombBubble directly, without a shot, and compares the moment each bubble node leaves the
// screen with the delay that StoryRules gives for its cell.
TEST_F(StoryLayerTest, ABombTakesNineteenInThreeWavesLeavesItsStoneAndShowsTheirValue) {
    setLevel(
        [](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r == 5 && c == 5) return static_cast<int>(Bomb);
            if (r == 5 && c == 6) return static_cast<int>(ShiTou);
            // Side-by-side bubbles in a row never share a colour: at row 5, column 3 gives 1 + 11
            // % 3 = 3 and column 4 gives 1 + 13 % 3 = 2.
            return r < 10 ? 1 + (r + 2 * c) % 3 : 0;
        },
        10);
    ASSERT_TRUE(open(false));
    Bubble* bomb = layer->getBubbleAt(5, 5);
    ASSERT_NE(bomb, nullptr);
    const auto set = StoryRules::bombBlastSet(layer->getBoardConfig().geometry, layer->getBoardModel(), {5, 5});
    // The set counts the bomb itself and the stone beside it, so only 18 of the 19 will disappear.
    ASSERT_EQ(set.size(), 19u);
    struct Victim {
        // The reference keeps the bubble alive after the screen drops it, so its parent, row and
        // column can still be read.
        engine::RefPtr<Bubble> bubble;
        float delay;
    };
    std::vector<Victim> victims;
    for (const BoardCell& cell : set) {
        if (cell == BoardCell{5, 6}) continue;
        // This is the row difference plus the column difference, not the number of steps between
        // cells on the staggered grid.
        const int d = std::abs(cell.row - 5) + std::abs(cell.col - 5);
        // The bomb goes first, at 0.05 s; the others take their delay from the distance.
        victims.push_back({layer->getBubbleAt(cell.row, cell.col), cell == BoardCell{5, 5} ? 0.05f : StoryRules::bombDelay(d)});
    }
    const int before = layer->getLevelScore();
    layer->bombBubble(bomb);
    // The board cells are emptied at once, before any frame runs, while the nodes stay on screen
    // until their own delay is over. Code that reads the board and code that reads the nodes
    // therefore see different states in between.
    for (const Victim& v : victims) EXPECT_EQ(layer->getBubbleAt(v.bubble->row, v.bubble->col), nullptr);
    EXPECT_NE(layer->getBubbleAt(5, 6), nullptr) << "the stone stays";

    // Frame by frame, each goes within its own frame.
    for (int frame = 1; frame <= 16; ++frame) {
        step(1);
        const float now = static_cast<float>(frame) / 60.0f;
        for (const Victim& v : victims) {
            // With a delay of 0.1 s the bubble must still be there through frame 5 (0.083 s).
            // Frames 6 and 7 may go either way, and the small margin absorbs float rounding.
            if (now < v.delay - 1e-4f) {
                EXPECT_NE(v.bubble->getParent(), nullptr) << "frame " << frame;
            }
            // For the same 0.1 s delay this check begins at frame 8 (0.133 s), one full frame
            // after the bubble is due.
            if (now > v.delay + 1.0f / 60.0f + 1e-4f) {
                EXPECT_EQ(v.bubble->getParent(), nullptr) << "frame " << frame;
            }
        }
    }
    // Each of the 18 removed bubbles pays 10, but the group value is taken for all 19 cells of the
    // set, the stone included.
    EXPECT_EQ(layer->getLevelScore() - before, 18 * 10 + StoryRules::getScore(19));
    EXPECT_NE(layer->getBubbleAt(5, 6), nullptr);
}

// Lands a red shot beside the halo and expects red bubbles of each kind to go wherever they stand
// in row 1, while the other colours stay.
TEST_F(StoryLayerTest, ARedShotNextToAHaloTakesEveryRedOfEachFamilyAndTheJokers) {
    // Row 0 wood with the goal; row 1 the bubbles of many kinds, the halo at column 5.
    const int row1[10] = {HongSe, HongSe_JieJiu, HongSe_Du, HongSe_JiaXue, AnyColor, Guanghuan, ZiSe, ShenLanSe, HongSe, LvSe};
    setLevel(
        [&row1](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r == 0) return static_cast<int>(MuTou);
            // Row 1 is an odd row with ten columns, and the array has ten entries, so column 10
            // must not index it.
            if (r == 1 && c < 10) return row1[c];
            return 0;
        },
        10, {0});
    ASSERT_TRUE(open());
    // The goals are the locked corner bubble and the HongSe_JieJiu in row 1.
    EXPECT_EQ(layer->getAllJieJiuCount(), 2);
    const auto aim = findAim([](const ShotPrediction& p) {
        // Row 1 is odd, so the two cells touching (1, 5) from below are (2, 5) and (2, 6).
        return p.landed && p.landing.row == 2 && (p.landing.col == 5 || p.landing.col == 6);
    });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(stepUntil([this] { return !layer->isShotFlying(); }, 120));
    // The halo removes its victims one after another with growing delays; a second's worth of
    // frames lets the last one go before the board is read.
    step(60);
    const std::set<int> taken = {HongSe, HongSe_JieJiu, HongSe_Du, HongSe_JiaXue, AnyColor, Guanghuan};
    const BoardModel& board = layer->getBoardModel();
    // Scans the whole grid, so the shot's own landing cell has to be empty of red as well.
    for (int r = 0; r < 35; ++r)
        for (int c = 0; c < 11; ++c) EXPECT_EQ(taken.count(board.at(r, c)), 0u) << r << "," << c;
    EXPECT_EQ(board.at(1, 6), ZiSe);
    EXPECT_EQ(board.at(1, 7), ShenLanSe);
    EXPECT_EQ(board.at(1, 9), LvSe);
    EXPECT_EQ(layer->getPendingJieJiuCount(), 1) << "the red creature is freed";
}

// The two kinds of ice stand on either side of a red pair. A red shot crushes the pair, and both
// neighbours must then change to red, the starred one to the rescue kind.
TEST_F(StoryLayerTest, IceAndStarredIceTakeTheColourOfACrushedNeighbour) {
    setLevel(
        [](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r != 0) return 0;
            switch (c) {
                case 3: return static_cast<int>(BingKuai);
                case 4:
                case 5: return static_cast<int>(HongSe);
                case 6: return static_cast<int>(BingKuai_WithStar);
                default: return static_cast<int>(ShiTou);
            }
        },
        10, {0});
    ASSERT_TRUE(open());
    const int goals = layer->getAllJieJiuCount();
    // Picks an aim whose predicted landing removes a group, since a shot that merely sticks would
    // leave the ice unchanged.
    const auto aim = findAim([](const ShotPrediction& p) { return p.landed && p.outcome.removed; });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(layer->getBoardModel().at(0, 3), HongSe);
    EXPECT_EQ(layer->getBoardModel().at(0, 6), HongSe_JieJiu);
    // The type is held both in the board model and in the bubble node, and the two must agree
    // after the change.
    EXPECT_EQ(layer->getBubbleAt(0, 6)->getType(), HongSe_JieJiu);
    EXPECT_TRUE(layer->getChangeColorList().empty());
    EXPECT_EQ(layer->getAllJieJiuCount(), goals) << "the starred ice's goal becomes the creature's";

    // A second request for a bubble already queued is ignored.
    BubbleChange2Color first{layer->getBubbleAt(0, 3), ZiSe};
    BubbleChange2Color second{layer->getBubbleAt(0, 3), LvSe};
    // No frame runs between these pushes and the checks, so the queue is not worked off in the
    // meantime and still shows which request won.
    layer->push2ChangeColorArray(first);
    layer->push2ChangeColorArray(second);
    ASSERT_EQ(layer->getChangeColorList().size(), 1u);
    EXPECT_EQ(layer->getChangeColorList()[0].newType, ZiSe);
}

// The germ at (0, 5) is in an even row, so the cells below it are (1, 4) and (1, 5). Both are
// filled, which makes the free cell on its left, (0, 4), the next choice.
TEST_F(StoryLayerTest, AGermWithBothCellsBelowTakenSpawnsOnItsLeftAndBlocksShootingMeanwhile) {
    setLevel(
        [](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r == 0 && c == 1) return static_cast<int>(ShiTou);
            if (r == 0 && c == 5) return static_cast<int>(FenLie);
            if (r == 1 && (c == 4 || c == 5)) return static_cast<int>(ZiSe);
            return 0;
        },
        10, {1});
    ASSERT_TRUE(open());
    EXPECT_EQ(layer->getStepListenerCount(), 1u);
    // A landing at column 8 or beyond that removes nothing keeps the cells around the germ as they
    // were set up.
    const auto aim = findAim([](const ShotPrediction& p) { return p.landed && !p.outcome.removed && p.landing.col >= 8; });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(stepUntil([this] { return layer->getIsSpawning(); }, 200));
    // Any colour in the range is accepted, so the check does not depend on which one is drawn.
    EXPECT_GE(layer->getBoardModel().at(0, 4), HongSe);
    EXPECT_LE(layer->getBoardModel().at(0, 4), ChengSe);
    EXPECT_FALSE(layer->shootingAllowed());
    step(20);
    EXPECT_FALSE(layer->getIsSpawning());
    EXPECT_TRUE(settle(60));
}

// Each landed shot lowers the clock by one. The first three are played to rest so that the label
// can be read; the fourth is followed only until the death effect starts, because shooting must
// already be blocked then.
TEST_F(StoryLayerTest, ACountdownFromFourShowsThreeTwoOneAndEndsTheLevelOnTheFourthShot) {
    setLevel(
        [](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r == 0 && c == 1) return static_cast<int>(ShiTou);
            if (r == 0 && c == 5) return static_cast<int>(DaoJiShi4);
            return 0;
        },
        10, {1});
    ASSERT_TRUE(open());
    Bubble* clock = layer->getBubbleAt(0, 5);
    auto* proxy = dynamic_cast<BubbleProxy_DaoJiShi*>(clock->getProxy());
    ASSERT_NE(proxy, nullptr);
    ASSERT_NE(proxy->label, nullptr);
    EXPECT_EQ(proxy->label->getString(), "4");
    for (const char* shown : {"3", "2", "1"}) {
        // Landing far to the right keeps these shots away from the clock at column 5.
        const auto aim = findAim([](const ShotPrediction& p) { return p.landed && p.landing.col >= 8; });
        ASSERT_TRUE(aim);
        release(aim->touch);
        ASSERT_TRUE(settle());
        EXPECT_EQ(proxy->label->getString(), shown);
    }
    const auto last = findAim([](const ShotPrediction& p) { return p.landed && p.landing.col >= 8; });
    ASSERT_TRUE(last);
    release(last->touch);
    ASSERT_TRUE(stepUntil([this] { return layer->getEffectPending(); }, 200));
    EXPECT_FALSE(layer->shootingAllowed()) << "the death effect blocks shooting";
    EXPECT_EQ(layer->getPendingCrushList().size(), 1u);
    ASSERT_TRUE(stepUntil([this] { return layer->getIsGameOver(); }, 400));
    // Only four of the ten shots were fired, so a count of zero shows that the lost level drops
    // the remaining six.
    EXPECT_EQ(layer->getLeftBubbleCount(), 0);
    EXPECT_FALSE(layer->getEffectPending());
}

// Row 0: a red pair with a poison (or bonus) red at column 5, the goal locked at column 0.
int pairWith(int special, int r, int c) {
    if (lockedGoal(r, c)) return LvSe_JieJiu;
    if (r != 0) return 0;
    if (c == 4) return HongSe;
    if (c == 5) return special;
    // Stones fill the rest of the row, so a red shot can match only the bubbles at columns 4 and
    // 5.
    return ShiTou;
}

// With four shots, three remain when the poison bubble bursts and shooting stays open; with three
// shots, two remain and it is blocked until the flight arrives. Both runs end at zero, because the
// count stops there instead of reaching -1 in the second.
TEST_F(StoryLayerTest, APoisonBubbleBlocksShootingOnlyWhenTheMinusThreeMayEndTheLevel) {
    struct Case {
        int shots;
        bool blocks;
    };
    for (const Case& c : {Case{4, false}, Case{3, true}}) {
        SCOPED_TRACE(c.shots);
        setLevel([](int r, int col) { return pairWith(HongSe_Du, r, col); }, c.shots, {0});
        ASSERT_TRUE(open());
        const auto aim = findAim([](const ShotPrediction& p) { return p.landed && p.outcome.removed; });
        ASSERT_TRUE(aim);
        // Held by reference because the test asks for its parent after the screen has removed it.
        const engine::RefPtr<Bubble> poison(layer->getBubbleAt(0, 5));
        release(aim->touch);
        ASSERT_TRUE(stepUntil([&poison] { return poison->getParent() == nullptr; }, 200));
        EXPECT_EQ(layer->getPoisonPending(), c.blocks);
        // The queue has advanced; shooting waits for the flight only when it blocks.
        ASSERT_TRUE(stepUntil([this] { return layer->getCanShoot(); }, 200));
        EXPECT_EQ(layer->shootingAllowed(), !c.blocks);
        ASSERT_TRUE(stepUntil([this] { return !layer->getPoisonPending() && layer->getLeftBubbleCount() == 0; }, 600));
        EXPECT_EQ(layer->getReadyBubble(), nullptr) << "no shots: the launcher empties";
        EXPECT_EQ(layer->getWaitBubble(), nullptr);
        ASSERT_TRUE(stepUntil([this] { return layer->getIsGameOver(); }, 120)) << "minus three ends the level";
    }
}

// The only shot brings the count to zero while the bonus is still in flight. The level must not be
// judged lost in that gap, and the arrival has to refill the empty launcher.
TEST_F(StoryLayerTest, PlusThreeAfterTheShotsRanOutDealsANewPairAndTheLevelGoesOn) {
    setLevel([](int r, int c) { return pairWith(HongSe_JiaXue, r, c); }, 1, {0});
    ASSERT_TRUE(open());
    const auto aim = findAim([](const ShotPrediction& p) { return p.landed && p.outcome.removed; });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(stepUntil([this] { return layer->getBonusPending(); }, 200));
    bool everLost = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            // Remembers a loss seen in any polled frame, so one that was set and later cleared
            // would still be caught.
            everLost = everLost || layer->getIsGameOver();
            return !layer->getBonusPending();
        },
        600));
    EXPECT_FALSE(everLost) << "no lost-level test while the plus three is on its way";
    EXPECT_EQ(layer->getLeftBubbleCount(), 3);
    ASSERT_NE(layer->getReadyBubble(), nullptr);
    ASSERT_NE(layer->getWaitBubble(), nullptr);
    EXPECT_TRUE(layer->shootingAllowed());
    // Runs another second to catch a loss that would come only after the bonus has landed.
    step(60);
    EXPECT_FALSE(layer->getIsGameOver());
}

TEST_F(StoryLayerTest, PlusThreeArrivingWhileAShotFliesDoesNotLetASecondShotGo) {
    // The script code 1 deals ZiSe, and the row holds a single red among stones, so the shot
    // sticks without removing anything.
    setLevel([](int r, int c) { return pairWith(ShiTou, r, c); }, 5, {1});
    ASSERT_TRUE(open());
    const auto aim = findAim([](const ShotPrediction& p) { return p.landed && !p.outcome.removed; });
    ASSERT_TRUE(aim);
    Bubble* shot = layer->getReadyBubble();
    release(aim->touch);
    ASSERT_TRUE(layer->isShotFlying());
    layer->addLeftBubbleCount(3);
    // The shot in the air is not yet subtracted: 5 + 3 = 8 now, and 7 once it has settled.
    EXPECT_EQ(layer->getLeftBubbleCount(), 8);
    EXPECT_EQ(layer->getReadyBubble(), shot) << "the shot is still the one in the air";
    EXPECT_FALSE(layer->shootingAllowed());
    // This second release comes while the first shot is flying and must be ignored; otherwise the
    // count would end at 6.
    release(aim->touch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(layer->getLeftBubbleCount(), 7) << "one shot counted";
    EXPECT_NE(layer->getReadyBubble(), shot);
    EXPECT_EQ(layer->getBoardModel().at(aim->prediction.landing), ZiSe);
}

}  // namespace
