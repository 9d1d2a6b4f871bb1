// Story scoring: the group value, the fall pop-up, the bonus per shot, the
// progress bar, and stars earned on the real screen (several in one call,
// each with its sparkle and sound).
#include "game/story/StoryLayerFixture.h"

#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"
#include "game/story/StoryRules.h"

#include <gtest/gtest.h>

namespace {

using story_testing::StoryLayerTest;

// Checks the scoring arithmetic first through plain StoryRules calls, then through a story screen
// opened by the fixture. Each screen test calls setLevel and then open, adds points with addScore
// or animScore, and reads back the stars, sounds and child nodes that follow. They share one
// board, stoneRow, and a last setLevel argument of 1000, from which the star thresholds of 350 and
// 720 come. No shot is fired, so the score moves only by what a test adds.
TEST(StoryScoringRules, GroupValueFallPopupAndBonusPerShot) {
    // The formula is not clamped at zero: a lone bubble gives -23. From two upward each extra
    // bubble adds a little more than the one before, 45, then 47, then 49.
    const std::pair<int, int> groups[] = {{1, -23}, {2, 20}, {3, 65}, {4, 112}, {5, 161}, {10, 436}};
    for (const auto& [n, value] : groups) EXPECT_EQ(StoryRules::getScore(n), value) << n;

    const std::pair<int, int> falls[] = {{0, 0}, {1, 0}, {2, 55}, {3, 130}, {4, 224}};
    for (const auto& [n, value] : falls) EXPECT_EQ(StoryRules::fallBonus(n), value) << n;

    // The second argument is the bonus so far; it has no effect while shots remain, so none of
    // these results is 7.
    const std::pair<int, int> bonuses[] = {{1, 50}, {2, 50}, {3, 108}, {5, 161}, {10, 218}, {20, 284}};
    for (const auto& [shots, value] : bonuses) EXPECT_EQ(StoryRules::bonusPerShot(shots, 7), value) << shots;
    EXPECT_EQ(StoryRules::bonusPerShot(0, 7), 7) << "no shots left keeps the bonus as it was";
    EXPECT_EQ(StoryRules::bonusPerShot(-2, 7), 7);
}

TEST(StoryScoringRules, ProgressStopsAtAHundredAndNeedsAThreshold) {
    EXPECT_FLOAT_EQ(StoryRules::progressPercent(0, 1000), 0.0f);
    EXPECT_FLOAT_EQ(StoryRules::progressPercent(350, 1000), 35.0f);
    // 1100 of 1000 would be 110 percent, so the result is capped.
    EXPECT_FLOAT_EQ(StoryRules::progressPercent(1100, 1000), 100.0f);
    EXPECT_FLOAT_EQ(StoryRules::progressPercent(500, 0), 0.0f) << "a level without thresholds shows no progress";
}

int stoneRow(int r, int c) { return r == 0 ? (c == 5 ? LvSe_JieJiu : ShiTou) : 0; }

TEST_F(StoryLayerTest, OneBigScoreEarnsAllThreeStarsInOrderWithSparklesAndSounds) {
    setLevel(stoneRow, 10, {0}, 1000);
    ASSERT_TRUE(open(false));
    EXPECT_EQ(layer->getStage().oneStar, 350u);
    EXPECT_EQ(layer->getStage().twoStar, 720u);
    layer->addScore(300);
    EXPECT_EQ(layer->getStarsReached(), 0);
    // The fixture's count is cumulative, so the checks below compare against this starting value.
    const int dings = played("ding2.mp3");
    // Goes from 300 to 1100 and so crosses 350, 720 and 1000 within a single call.
    layer->addScore(800);
    EXPECT_EQ(layer->getLevelScore(), 1100);
    EXPECT_EQ(layer->getStarsReached(), 3);
    EXPECT_EQ(played("ding2.mp3"), dings + 3);
    auto* bar = engine::ui::Helper::seek<engine::ui::LoadingBar>(layer, "curprogress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    for (const char* name : {"star1", "star2", "star3"}) {
        engine::ui::Widget* marker = engine::ui::Helper::seekWidgetByName(bar, name);
        ASSERT_NE(marker, nullptr) << name;
        engine::Node* star = marker->getChildByName("star");
        ASSERT_NE(star, nullptr) << name;
        EXPECT_TRUE(star->isVisible()) << name;
    }
    // The markers stand at the thresholds' share of the bar.
    const float width = bar->getContentSize().width;
    // 350 / 1000 puts the first marker at 0.35 of the width; the third sits at the full width.
    EXPECT_FLOAT_EQ(engine::ui::Helper::seekWidgetByName(bar, "star1")->getPosition().x, width * 0.35f);
    EXPECT_FLOAT_EQ(engine::ui::Helper::seekWidgetByName(bar, "star3")->getPosition().x, width);
    // The level store keeps a zero-based index, so three stars reached are stored as 2.
    EXPECT_EQ(levels.getLevelStar(), 2);
    layer->addScore(500);
    EXPECT_EQ(played("ding2.mp3"), dings + 3) << "a star is earned once";
}

TEST_F(StoryLayerTest, ALevelClearedBelowTheFirstThresholdStillHasStarIndexZero) {
    setLevel(stoneRow, 10, {0}, 1000);
    ASSERT_TRUE(open(false));
    layer->addScore(100);
    EXPECT_EQ(layer->getStarsReached(), 0);
    EXPECT_EQ(levels.getLevelStar(), 0);
}

TEST_F(StoryLayerTest, AScorePopupAddsItsValueAndGoesAway) {
    setLevel(stoneRow, 10, {0}, 1000);
    ASSERT_TRUE(open(false));
    auto popups = [this] {
        int n = 0;
        // Popups are recognised only by their z order among the layer's direct children.
        for (engine::Node* child : layer->getChildren())
            if (child->getLocalZOrder() == BubbleStoryLayer::kPopupZOrder) ++n;
        return n;
    };
    layer->animScore(layer->getReadyBubblePos(), 65, true);
    // The score is already raised before any frame has run; the animation does not delay it.
    EXPECT_EQ(layer->getLevelScore(), 65);
    EXPECT_EQ(popups(), 2) << "the number and its plus sign";
    step(60);
    EXPECT_EQ(popups(), 0);
}

}  // namespace
