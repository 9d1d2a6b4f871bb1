// The star index the level store reads from the running story screen: its
// score against the thresholds of the level being played.
#include "game/story/StoryLayerFixture.h"

#include <gtest/gtest.h>

namespace {

using story_testing::StoryLayerTest;

class LevelDataStarTest : public StoryLayerTest {};

TEST_F(LevelDataStarTest, ReadsTheRunningScreensScoreAndThresholds) {
    // No story screen: nothing to read.
    EXPECT_EQ(levels.getLevelStar(), 0);

    setLevel([](int row, int col) { return row == 0 ? (col == 5 ? 8 : 1) : 0; }, 5, {0}, 1000);
    ASSERT_TRUE(open());
    const struct {
        int add;
        int star;
    } steps[] = {{0, 0}, {349, 0}, {371, 1}, {279, 1}, {1, 2}, {5000, 2}};
    int score = 0;
    for (const auto& s : steps) {
        layer->addScore(s.add);
        score += s.add;
        EXPECT_EQ(layer->getLevelScore(), score);
        EXPECT_EQ(levels.getLevelStar(), s.star) << "score " << score;
    }
}

TEST_F(LevelDataStarTest, ThresholdsOfZeroGiveThreeStarsAtOnce) {
    setLevel([](int row, int col) { return row == 0 ? (col == 5 ? 8 : 1) : 0; }, 5, {0}, 0);
    ASSERT_TRUE(open());
    EXPECT_EQ(levels.getLevelStar(), 2);
}

}  // namespace
