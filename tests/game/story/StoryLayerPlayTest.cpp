// A story level played end to end on the real screen: the scripted
// launcher, a shot that frees the last rescue goal and wins (the bonus
// throws, the falling field, the success popup), a level lost when its shots
// run out and its continue, and the heart taken by the first landing.
#include "game/story/StoryLayerFixture.h"

#include "game/story/GameStepTipsLayer.h"
#include "game/story/StoryModeGameSuccessLayer.h"
#include "game/story/StoryRules.h"
#include "game/support/ExitsReset.h"
#include "game/ui/GamePauseLayer.h"
#include "game/ui/StoryPopupLinks.h"
#include "game/tables/StringConverter.h"

namespace {

using story_testing::StoryLayerTest;

// Row 0: a red rescue bubble at column 5 between two red bubbles, stones elsewhere.
int redRescueRow(int r, int c) {
    if (r != 0) return 0;
    if (c == 4 || c == 6) return HongSe;
    if (c == 5) return HongSe_JieJiu;
    return ShiTou;
}

// Row 0 all stones with a rescue bubble in the middle that no shot can free.
int lockedRescueRow(int r, int c) {
    if (r != 0) return 0;
    return c == 5 ? LvSe_JieJiu : ShiTou;
}

TEST_F(StoryLayerTest, DealingFollowsTheScriptInFileOrderAndStartsOver) {
    struct Case {
        const char* text;
        std::vector<int> expected;  // 0: any plain colour
    };
    const Case cases[] = {
        {"0,1", {HongSe, ZiSe, HongSe, ZiSe, HongSe, ZiSe}},
        {"3,0_0,7", {QianLanSe, HongSe, HongSe, 0, QianLanSe, HongSe, HongSe, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<unsigned> codes;
        StringConverter::parseVector(c.text, codes);
        setLevel(redRescueRow, 20, std::vector<uint32_t>(codes.begin(), codes.end()));
        ASSERT_TRUE(open(false));
        std::vector<int> dealt{layer->getReadyBubble()->getType(), layer->getWaitBubble()->getType()};
        while (dealt.size() < c.expected.size()) {
            Bubble* next = layer->dealBubble();
            dealt.push_back(next->getType());
        }
        for (size_t i = 0; i < dealt.size(); ++i) {
            if (c.expected[i] == 0) {
                EXPECT_GE(dealt[i], HongSe) << i;
                EXPECT_LE(dealt[i], ChengSe) << i;
            } else {
                EXPECT_EQ(dealt[i], c.expected[i]) << i;
            }
        }
    }
}

TEST_F(StoryLayerTest, TheWinningShotFreesTheGoalThrowsTheShotsLeftAndOpensTheSuccessPopup) {
    installStoryPopupLinks();
    setLevel(redRescueRow, 5, {0}, 1000);
    ASSERT_TRUE(open());
    EXPECT_EQ(layer->getAllJieJiuCount(), 1);
    EXPECT_EQ(layer->getPendingJieJiuCount(), 1);
    EXPECT_EQ(layer->getLeftBubbleCount(), 5);
    const int hearts = misc().GetEnergy();
    EXPECT_FALSE(layer->getHeartTaken());

    const auto aim = findAim([](const ShotPrediction& p) { return p.landed && p.outcome.removed; });
    ASSERT_TRUE(aim);
    const int group = static_cast<int>(aim->prediction.outcome.removals.size());
    ASSERT_EQ(group, 4) << "the shot, two red bubbles and the rescue bubble";
    release(aim->touch);
    ASSERT_TRUE(layer->isShotFlying());
    ASSERT_TRUE(stepUntil([this] { return layer->getIsSuccess(); }, 300));
    EXPECT_TRUE(layer->getHeartTaken());
    EXPECT_EQ(misc().GetEnergy(), hearts - 1) << "the first landing takes the heart";
    // No pause during the win sequence: leaving from it would lose the stars
    // the result popup stores.
    layer->onBtnPause(layer, engine::ui::TouchEventType::Ended);
    step(1);
    EXPECT_EQ(find<GamePauseLayer>(), nullptr);
    game_testing::resetStoryExits();
    EXPECT_EQ(layer->getPendingJieJiuCount(), 0);
    // Won with 4 shots left: 4 bubbles thrown, each worth the bonus per shot.
    EXPECT_EQ(layer->getThrowBonus(), StoryRules::bonusPerShot(4, 0));
    EXPECT_EQ(misc().getPlayLevel(), story_testing::kLevel + 1) << "the next level unlocks";

    ASSERT_TRUE(stepUntil([] { return find<StoryModeGameSuccessLayer>() != nullptr; }, 900));
    EXPECT_EQ(layer->getLeftBubbleCount(), 0);
    EXPECT_TRUE(layer->getDownList().empty());
    EXPECT_EQ(layer->getBoardModel().occupiedCount(), 0) << "the whole field fell";
    // Group 4 × 10 + getScore(4); eight stones falling 8 × 10 + 2 × getScore(8); four throws.
    const int expected = 40 + 112 + 80 + 2 * StoryRules::getScore(8) + 4 * StoryRules::bonusPerShot(4, 0);
    EXPECT_EQ(layer->getLevelScore(), expected);
    EXPECT_EQ(layer->getStarsReached(), 3);
    EXPECT_EQ(levels.getLevelStar(), 2);
}

TEST_F(StoryLayerTest, ShotsRunningOutLoseTheLevelAndTheContinueGivesTenMore) {
    setLevel(lockedRescueRow, 2, {1});
    ASSERT_TRUE(open());
    const int hearts = misc().GetEnergy();
    auto miss = [this] {
        return findAim([](const ShotPrediction& p) { return p.landed && !p.outcome.removed; });
    };

    auto first = miss();
    ASSERT_TRUE(first);
    Bubble* waiting = layer->getWaitBubble();
    release(first->touch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(layer->getLeftBubbleCount(), 1);
    EXPECT_EQ(layer->getReadyBubble(), waiting) << "the waiting bubble moved up";
    EXPECT_EQ(layer->getWaitBubble(), nullptr) << "no new bubble waits for the last shot";
    EXPECT_EQ(misc().GetEnergy(), hearts - 1);

    auto second = miss();
    ASSERT_TRUE(second);
    release(second->touch);
    ASSERT_TRUE(stepUntil([this] { return layer->getIsGameOver(); }, 300));
    EXPECT_EQ(layer->getLeftBubbleCount(), 0);
    EXPECT_EQ(layer->getReadyBubble(), nullptr) << "nothing moves into the launcher after the last shot";
    EXPECT_EQ(misc().GetEnergy(), hearts - 1) << "one heart per level";
    EXPECT_EQ(played("alertshow.mp3"), 1);
    ASSERT_TRUE(stepUntil([] { return find<GameStepTipsLayer>() != nullptr; }, 120));
    EXPECT_EQ(find<StoryModeGameSuccessLayer>(), nullptr);

    layer->useCoinAddStep();
    EXPECT_EQ(layer->getLeftBubbleCount(), 10);
    EXPECT_FALSE(layer->getIsGameOver());
    ASSERT_NE(layer->getReadyBubble(), nullptr);
    ASSERT_NE(layer->getWaitBubble(), nullptr);
    EXPECT_TRUE(layer->shootingAllowed());
}

TEST_F(StoryLayerTest, TheLastShotDroppingTheLastCreatureWinsInsteadOfLosing) {
    // Row 0 wood with a red pair at columns 3 and 4; a purple rescue bubble hangs from the pair.
    setLevel(
        [](int r, int c) {
            if (r == 0) return (c == 3 || c == 4) ? static_cast<int>(HongSe) : static_cast<int>(MuTou);
            return (r == 1 && c == 3) ? static_cast<int>(ZiSe_JieJiu) : 0;
        },
        1, {0});
    ASSERT_TRUE(open());
    const auto aim = findAim([](const ShotPrediction& p) {
        return p.landed && p.outcome.removed && p.outcome.drops.size() == 1 && p.outcome.drops[0].type == ZiSe_JieJiu;
    });
    ASSERT_TRUE(aim);
    release(aim->touch);
    bool lost = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            lost = lost || layer->getIsGameOver();
            return layer->getIsSuccess();
        },
        300));
    EXPECT_FALSE(lost) << "the creature was still on its way when the shots ran out";
    EXPECT_EQ(layer->getLeftBubbleCount(), 0);
    EXPECT_EQ(layer->getThrowBonus(), 0) << "won with the last shot: nothing to throw";
    ASSERT_TRUE(stepUntil([] { return find<StoryModeGameSuccessLayer>() != nullptr; }, 300));
    EXPECT_EQ(find<GameStepTipsLayer>(), nullptr);
}

TEST_F(StoryLayerTest, AShotWithNoFreeCellReturnsToTheLauncherAndCostsNoShot) {
    // All 35 rows full, no three of a colour together.
    setLevel([](int r, int c) { return (r == 0 && c == 5) ? static_cast<int>(LvSe_JieJiu) : 1 + (r * 3 + c * 2) % 7; }, 5,
             {0});
    ASSERT_TRUE(open());
    Bubble* shot = layer->getReadyBubble();
    release(layer->getReadyBubblePos() + engine::Vec2(0, 400));
    ASSERT_TRUE(stepUntil([this] { return !layer->isShotFlying(); }, 120));
    EXPECT_EQ(layer->getReadyBubble(), shot);
    EXPECT_EQ(shot->getPosition(), layer->getReadyBubblePos());
    EXPECT_TRUE(layer->shootingAllowed());
    EXPECT_EQ(layer->getLeftBubbleCount(), 5);
    EXPECT_TRUE(layer->getHeartTaken()) << "it did stop against the field";
    EXPECT_EQ(layer->getBoardModel().occupiedCount(), 35 * 11 - 17);
}

TEST_F(StoryLayerTest, ALevelWithoutShotsIsLostRightAfterTheStart) {
    setLevel(lockedRescueRow, 0, {1});
    ASSERT_TRUE(open(false));  // two frames in
    step(20);
    EXPECT_FALSE(layer->getIsGameOver()) << "the test runs 0.4 s after the set-up";
    step(5);
    EXPECT_TRUE(layer->getIsGameOver());
    EXPECT_FALSE(layer->getHeartTaken());
    ASSERT_TRUE(stepUntil([] { return find<GameStepTipsLayer>() != nullptr; }, 60));
}

TEST_F(StoryLayerTest, CellsWithoutABubbleStayEmpty) {
    // Column 10 of odd rows is not part of the field; kinds 48..50 are pictures, 99 is unknown.
    setLevel(
        [](int r, int c) {
            if (r == 0 && c == 5) return static_cast<int>(LvSe_JieJiu);
            if (r == 0 && c == 6) return static_cast<int>(StarPicture1);
            if (r == 0 && c == 7) return 99;
            return (r % 2 == 1 && c == 10) ? static_cast<int>(HongSe) : 0;
        },
        10);
    testing::internal::CaptureStderr();
    const bool opened = open(false);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_NE(log.find("2 cells of kinds without a bubble"), std::string::npos) << log;
    EXPECT_EQ(layer->getBoardModel().occupiedCount(), 1);
    EXPECT_EQ(layer->getBoardModel().at(0, 5), LvSe_JieJiu);
}

}  // namespace
