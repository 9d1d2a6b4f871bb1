// Bubbles that act when a shot goes through them or when a neighbour goes, on
// the real story screen: the vortex swallows the shot, the copier paints its
// neighbours with the shot's colour and swallows it too, the fragile bubble
// breaks when a neighbour is crushed, and the lightning clears its row.
#include "game/story/StoryLayerFixture.h"

#include "engine/base/Ref.h"
#include "game/story/StoryRules.h"

namespace {

using story_testing::StoryLayerTest;

bool lockedGoal(int r, int c) { return r == 0 && c == 0; }

// Wood along the top with the goal in its corner; `special` at (1, 5) with
// purple bubbles beside it.
int underWood(int special, int r, int c) {
    if (lockedGoal(r, c)) return LvSe_JieJiu;
    if (r == 0) return MuTou;
    if (r == 1 && c == 5) return special;
    if (r == 1 && (c == 4 || c == 6)) return ZiSe;
    return 0;
}


TEST_F(StoryLayerTest, AVortexSwallowsTheShotWhichStillCountsAndScoresNothing) {
    setLevel([](int r, int c) { return underWood(XuanWo, r, c); }, 10, {0});
    ASSERT_TRUE(open());
    const engine::RefPtr<Bubble> vortex(layer->getBubbleAt(1, 5));
    const auto aim = findAim([](const ShotPrediction& p) { return p.swallowed; });
    ASSERT_TRUE(aim);
    const int bubbles = layer->getBoardModel().occupiedCount();
    release(aim->touch);
    ASSERT_TRUE(stepUntil([this] { return !layer->isShotFlying(); }, 200));
    EXPECT_EQ(vortex->getParent(), nullptr);
    EXPECT_EQ(layer->getBoardModel().occupiedCount(), bubbles - 1) << "the shot never lands";
    EXPECT_EQ(layer->getLeftBubbleCount(), 9);
    EXPECT_EQ(layer->getLevelScore(), 0) << "a hidden vortex gives no points";
    EXPECT_TRUE(layer->getEffectPending());
    EXPECT_FALSE(layer->shootingAllowed());
    ASSERT_TRUE(settle(300));
    EXPECT_FALSE(layer->getEffectPending());
}

TEST_F(StoryLayerTest, ACopierPaintsItsNeighboursWithTheShotsColour) {
    setLevel([](int r, int c) { return underWood(Fuzhi, r, c); }, 10, {0});
    ASSERT_TRUE(open());
    const auto aim = findAim([](const ShotPrediction& p) { return p.swallowed; });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(settle(300));
    EXPECT_EQ(layer->getBoardModel().at(1, 5), BoardModel::kEmpty);
    EXPECT_EQ(layer->getBoardModel().at(1, 4), HongSe);
    EXPECT_EQ(layer->getBoardModel().at(1, 6), HongSe);
    EXPECT_EQ(layer->getBubbleAt(1, 6)->getType(), HongSe);
    EXPECT_EQ(layer->getBoardModel().at(0, 5), MuTou) << "wood takes no colour";
}

TEST_F(StoryLayerTest, AFragileBubbleBreaksWhenANeighbourIsCrushedAndScoresTen) {
    setLevel(
        [](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r != 0) return 0;
            if (c == 3 || c == 4) return static_cast<int>(HongSe);
            if (c == 5) return static_cast<int>(YiSui);
            return static_cast<int>(MuTou);
        },
        10, {0});
    ASSERT_TRUE(open());
    const engine::RefPtr<Bubble> fragile(layer->getBubbleAt(0, 5));
    const auto aim = findAim([](const ShotPrediction& p) { return p.landed && p.outcome.removals.size() == 3; });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fragile->getParent(), nullptr);
    EXPECT_EQ(layer->getBoardModel().at(0, 5), BoardModel::kEmpty);
    // Three removed (30 and the group's 65) and the fragile bubble's 10.
    EXPECT_EQ(layer->getLevelScore(), 30 + 65 + 10);
}

TEST_F(StoryLayerTest, LightningClearsItsRowButTheStoneAndShowsTheRowsValue) {
    setLevel(
        [](int r, int c) {
            if (lockedGoal(r, c)) return static_cast<int>(LvSe_JieJiu);
            if (r == 0) return static_cast<int>(MuTou);
            if (r != 2) return r == 1 ? static_cast<int>(ZiSe) : 0;
            if (c == 5) return static_cast<int>(ShanDian);
            if (c == 8) return static_cast<int>(ShiTou);
            return static_cast<int>(ShenLanSe);
        },
        10, {0});
    ASSERT_TRUE(open());
    const int before = layer->getLevelScore();
    layer->bubbleBlastRow(layer->getBubbleAt(2, 5));
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(layer->getBoardModel().at(2, c), c == 8 ? ShiTou : BoardModel::kEmpty) << c;
    step(30);
    // Nine blue bubbles at 10 each (the lightning itself carries no points) and
    // getScore(10) for the row, the lightning counted.
    EXPECT_EQ(layer->getLevelScore() - before, 9 * 10 + StoryRules::getScore(10));
    EXPECT_EQ(layer->getBoardModel().at(2, 8), ShiTou) << "held up by the row above";
}

TEST_F(StoryLayerTest, AnEffectWithoutItsAnimationStillEndsSoTheGameGoesOn) {
    setLevel([](int r, int c) { return underWood(ZiSe, r, c); }, 10, {0});
    ASSERT_TRUE(open());
    struct Case {
        const char* file;
        const char* why;
    };
    for (const Case& c : {Case{"zhadan", "the file lacks the movement"}, Case{"nosucheffect", "no such file"}}) {
        SCOPED_TRACE(c.why);
        layer->setEffectPending(true);
        testing::internal::CaptureStderr();
        layer->playArmatureEffect(c.file, engine::Vec2(100, 100), "daojuheidong", true, 1.0f);
        step(2);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(layer->getEffectPending());
        EXPECT_TRUE(layer->shootingAllowed());
    }
}

}  // namespace
