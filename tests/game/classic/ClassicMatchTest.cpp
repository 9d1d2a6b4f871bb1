// A shot that completes a group: the group goes one bubble every 0.05 s
// with its points, what hung from it drops and scores, and the launcher
// advances once, after the last removal.
#include "game/classic/ClassicFixture.h"

#include "engine/fx/Armature.h"
#include "engine/ui/TextAtlas.h"

namespace {

using classic_testing::ClassicTest;

class ClassicMatchTest : public ClassicTest {
protected:
    // Row 0 three-coloured without red; a red pair in row 1 at columns 4 and
    // 5; a purple bubble in row 2 held only by that pair.
    static int pairWithHanger(int r, int c) {
        if (r == 0) return 1 + threeColour(r, c);
        if (r == 1 && (c == 4 || c == 5)) return HongSe;
        if (r == 2 && c == 5) return ZiSe;
        return -1;
    }
};

TEST_F(ClassicMatchTest, AGroupOfThreeScoresFiveFifteenTwentyFiveAndEachDropFifty) {
    saveGame(pairWithHanger, 120, 4, 5, HongSe, ShenLanSe);
    open();
    ASSERT_TRUE(settle());
    ASSERT_EQ(layer->getScore(), 120) << "a resumed game keeps its score";
    const std::optional<classic_testing::Aim> hit =
        findAim([](const ShotPrediction& p) { return p.outcome.removals.size() == 3 && p.outcome.drops.size() == 1; });
    ASSERT_TRUE(hit);

    // Held, so that their going can be seen (a freed node's address may come back).
    const engine::RefPtr<Bubble> shot(layer->getReadyBubble());
    Bubble* next = layer->getWaitBubble();
    const engine::RefPtr<Bubble> hanger(layer->getBubbleAt(2, 5));
    tap(hit->touch);
    ASSERT_TRUE(layer->isShotFlying());

    // Frame by frame: the launcher stays empty until the last removal is
    // done, then the next bubble takes it, exactly once.
    int advances = 0, crushesAtAdvance = -1;
    Bubble* lastReady = shot.get();
    bool landed = false;
    for (int frame = 0; frame < 600 && !(advances > 0 && layer->getWaitBubble()); ++frame) {
        step(1);
        Bubble* ready = layer->getReadyBubble();
        if (!layer->isShotFlying()) landed = true;
        if (ready != lastReady && ready) {
            ++advances;
            EXPECT_EQ(ready, next) << "the waiting bubble moves up";
            EXPECT_EQ(layer->getPendingRemovals(), 0);
            crushesAtAdvance = played("clearbubble.wav");
        }
        if (landed && advances == 0) {
            EXPECT_EQ(ready, nullptr) << "frame " << frame;
        }
        lastReady = ready;
    }
    ASSERT_EQ(advances, 1);
    EXPECT_GE(crushesAtAdvance, 3) << "all three removed before the launcher moves";
    ASSERT_TRUE(settle());
    EXPECT_EQ(layer->getReadyBubble(), next);
    EXPECT_NE(layer->getWaitBubble(), next);
    // The drop takes 0.42 s from the first removal; it may still be on its way.
    step(30);

    EXPECT_EQ(layer->getScore(), 120 + 5 + 15 + 25 + 50);
    auto* label = engine::ui::Helper::seek<engine::ui::TextAtlas>(layer, "curscore");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(layer->getScore()));
    step(60);
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.85f) << "the pulse ends at the layout's size";
    EXPECT_EQ(played("clearbubble.wav"), 4);
    EXPECT_EQ(played("noclearbubble.wav"), 0);
    for (const ScoredCell& gone : hit->prediction.outcome.removals)
        EXPECT_EQ(layer->getBubbleAt(gone.cell.row, gone.cell.col), nullptr);
    EXPECT_EQ(layer->getBubbleAt(2, 5), nullptr);
    EXPECT_EQ(layer->getBubbleAt(1, 4), nullptr);
    EXPECT_EQ(layer->getBubbleAt(1, 5), nullptr);
    EXPECT_EQ(boardCount(), 11) << "row 0 stays";
    // Neither the removed shot nor the dropped bubble is still on the screen.
    EXPECT_EQ(hanger->getParent(), nullptr);
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_EQ(layer->getLeftCount(), 4) << "a hit uses no miss";
}

TEST_F(ClassicMatchTest, TheGroupGoesOneBubbleEveryTwentiethOfASecondAndTheTopSparklesPulse) {
    saveGame(pairWithHanger, 0, 5, 5, HongSe, ShenLanSe);
    open();
    ASSERT_TRUE(settle());
    const std::optional<classic_testing::Aim> hit =
        findAim([](const ShotPrediction& p) { return p.outcome.removals.size() == 3; });
    ASSERT_TRUE(hit);
    tap(hit->touch);
    while (layer->isShotFlying()) step(1);
    // The shot slides into its cell in 0.06 s; then the removals are set up.
    int frames = 0;
    while (layer->getPendingRemovals() == 0 && frames < 30) {
        step(1);
        ++frames;
    }
    ASSERT_EQ(layer->getPendingRemovals(), 3);
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 5);
    for (engine::Node* sparkle : layer->getTopParticles()) EXPECT_GT(sparkle->getNumberOfRunningActions(), 0u);

    std::vector<int> crushFrames;
    for (int f = 0; f < 30 && crushFrames.size() < 4; ++f) {
        const int before = played("clearbubble.wav");
        step(1);
        for (int k = before; k < played("clearbubble.wav"); ++k) crushFrames.push_back(f);
    }
    // 0, 0.05 and 0.10 s after the removals were set up; the first still
    // waits for the next frame, so they come 1, 3 and 6 frames later.
    ASSERT_GE(crushFrames.size(), 3u);
    EXPECT_EQ(crushFrames[0], 0);
    EXPECT_EQ(crushFrames[1], 2);
    EXPECT_EQ(crushFrames[2], 5);
}

TEST_F(ClassicMatchTest, TheWarningLineFlashesWhileABubbleIsInTheLowRows) {
    // A column hanging down to row 7; a shot below it reaches row 8.
    saveGame([](int r, int c) { return (r <= 7 && c == 0) ? 1 + (r % 2) * 2 : (r == 0 ? 1 + threeColour(r, c) : -1); },
             0, 5, 5, QianLanSe, QianLanSe);
    open();
    ASSERT_NE(layer->getWarningLine(), nullptr);
    EXPECT_EQ(layer->getWarningLine()->getAnimation()->getCurrentMovementID(), "Animation1");
    ASSERT_TRUE(settle());
    const std::optional<classic_testing::Aim> low =
        findAim([](const ShotPrediction& p) { return p.landing.row >= 8 && !p.outcome.removed; });
    ASSERT_TRUE(low);
    shootAndSettle(low->touch);
    EXPECT_EQ(layer->getWarningLine()->getAnimation()->getCurrentMovementID(), "Animation2");
}

}  // namespace
