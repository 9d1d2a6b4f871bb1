// A new classic game: the first rows sliding in, the launcher, the counters
// and what the screen asks of the shell when it starts and goes.
#include "game/classic/ClassicFixture.h"

#include "engine/fx/Armature.h"
#include "game/state/GameEnvironment.h"

#include <set>

namespace {

using classic_testing::ClassicTest;
using classic_testing::kReadyY;
using classic_testing::kWaitDx;
using classic_testing::kWaitY;

class ClassicStartTest : public ClassicTest {};

// The checks tie three views of the same board together: the bubble standing in a cell, the board
// model's entry for that cell, and the row, column and flag the bubble keeps itself. A change that
// fills only one of them fails here.
TEST_F(ClassicStartTest, ANewGameHasFourFullRowsFiveMissesAndAPlainQueue) {
    open();
    const float w = engine::Director::getInstance().getVisibleSize().width;
    EXPECT_EQ(engine::Director::getInstance().getDesignResolutionSize().height, 1280);
    EXPECT_EQ(gEnv->pClassicLayer, static_cast<ClassicScreen*>(layer));
    EXPECT_TRUE(GameManage::bClassicModeBubbles);

    // 44 is four full rows of 11. The total alone would not show where the bubbles stand, so the
    // loop below also checks that rows 0 to 3 are filled and that each later row is empty.
    EXPECT_EQ(boardCount(), 44);
    for (int r = 0; r < BubbleClassicLayer::kRows; ++r)
        for (int c = 0; c < BubbleClassicLayer::kCols; ++c) {
            Bubble* b = layer->getBubbleAt(r, c);
            // This must be an ASSERT, because the lines below use the pointer. An empty cell in
            // row 4 or lower passes it and is then skipped by the continue.
            ASSERT_EQ(b != nullptr, r < 4) << r << "," << c;
            if (!b) continue;
            EXPECT_TRUE(isPlainColor(b->getType()));
            EXPECT_EQ(layer->getBoardModel().at(r, c), b->getType());
            EXPECT_EQ(b->getFlag(), r % 2 == 0) << "rows of the parity of addNum 0 are not shifted";
            EXPECT_EQ(b->row, r);
            EXPECT_EQ(b->col, c);
        }
    EXPECT_EQ(layer->getLeftCount(), 5);
    EXPECT_EQ(layer->getRowInterval(), 5);
    EXPECT_EQ(layer->visibleDotCount(), 5);
    EXPECT_EQ(layer->getScore(), 0);

    ASSERT_NE(layer->getReadyBubble(), nullptr);
    ASSERT_NE(layer->getWaitBubble(), nullptr);
    EXPECT_TRUE(isPlainColor(layer->getReadyBubble()->getType()));
    EXPECT_TRUE(isPlainColor(layer->getWaitBubble()->getType()));
    EXPECT_EQ(layer->getReadyBubble()->getPosition(), engine::Vec2(w / 2, kReadyY));
    EXPECT_EQ(layer->getWaitBubble()->getPosition(), engine::Vec2(w / 2 + kWaitDx, kWaitY));

    // A new game discards any saved one and starts the music and the banner.
    EXPECT_FALSE(GameManage::validMatrixData());
    // The key exists although validMatrixData() is false: discarding a game leaves a record under
    // the key instead of removing it, so the key's presence alone does not mean there is a game to
    // resume.
    EXPECT_TRUE(store().hasKey("bubbledata"));
    EXPECT_EQ(audio->musicPath(), "bg3.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.7f);
    const auto& calls = platform->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "playAd:true"), calls.end());
}

TEST_F(ClassicStartTest, TheRowsSlideInColumnByColumnAndTheFirstToArriveFreesTheLauncher) {
    open();
    const BoardGeometry& g = layer->getBoardConfig().geometry;
    for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(layer->getBubbleAt(r, 10)->getPositionY(), 300.0f - 62.0f * r, 40.0f)
            << "row " << r << " starts low";

    // No shot while the entrance starts: a tap in the first 0.4 s fires nothing.
    int firstFree = -1;
    for (int frame = 1; frame <= 40 && firstFree < 0; ++frame) {
        // The state is read before the frame is stepped, so a value of 24 means that 23 frames
        // have run in this loop. If the launcher stays locked for all 40 frames, firstFree remains
        // -1 and the lower bound below fails.
        if (layer->getCanShoot()) firstFree = frame;
        step(1);
    }
    EXPECT_GE(firstFree, 24) << "0.4 s is 24 frames";
    EXPECT_LE(firstFree, 26);

    // Column c arrives after 0.4 + 0.1 c seconds; after 1.4 s all are in their cells.
    step(90);
    // The positions are compared exactly, not within a tolerance, so a slide has to end on the
    // very point the geometry gives for its cell.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 11; ++c) EXPECT_EQ(layer->getBubbleAt(r, c)->getPosition(), g.pointOf(r, c));
}

TEST_F(ClassicStartTest, ATapBeforeTheLauncherIsFreeFiresNothing) {
    open();
    // Ten frames are well inside the 24 for which the launcher is locked. The same tap is repeated
    // after settle(), so the state of the launcher is what differs between the two.
    step(10);
    tap(touchAt(0));
    EXPECT_FALSE(layer->isShotFlying());
    EXPECT_EQ(played("shootbubble.wav"), 0);
    ASSERT_TRUE(settle());
    tap(touchAt(0));
    EXPECT_TRUE(layer->isShotFlying());
    EXPECT_EQ(played("shootbubble.wav"), 1);
}

TEST_F(ClassicStartTest, TheEnvironmentRecordKeepsTheNewerScreenWhenTheOlderGoesLast) {
    BubbleClassicLayer* older = BubbleClassicLayer::create();
    // The test holds its own reference to each screen, so it decides the order in which they go:
    // each release() below is the moment that screen is destroyed.
    older->retain();
    BubbleClassicLayer* newer = BubbleClassicLayer::create();
    newer->retain();
    step(1);
    EXPECT_EQ(gEnv->pClassicLayer, static_cast<ClassicScreen*>(newer));
    // A screen that goes may clear the environment's record only while the record still names that
    // screen. Clearing it unconditionally would leave the newer screen running with a null record.
    older->release();
    EXPECT_EQ(gEnv->pClassicLayer, static_cast<ClassicScreen*>(newer))
        << "a restart's old screen dies after the new one is built";
    newer->release();
    EXPECT_EQ(gEnv->pClassicLayer, nullptr);
}

TEST_F(ClassicStartTest, TheTopSparklesAndTheWarningLineStandWhereTheBoardBegins) {
    open();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const auto& sparkles = layer->getTopParticles();
    ASSERT_EQ(sparkles.size(), 13u) << "particle_1.plist is built into the resources";
    const float top = 0.88f * visible.height;
    for (int i = 0; i < 13; ++i) {
        // The thirteen sparkles are 60 apart and centred: i = 0 stands 360 left of the middle, i =
        // 6 on it and i = 12 at 360 to the right.
        EXPECT_FLOAT_EQ(sparkles[i]->getPositionX(), visible.width / 2 - 360 + 60 * i);
        EXPECT_FLOAT_EQ(sparkles[i]->getPositionY(), top + 6 + effectOffset[i]);
        EXPECT_EQ(sparkles[i]->getLocalZOrder(), 200);
    }
    // The warning line may be absent, in which case its two checks are skipped.
    if (engine::Armature* line = layer->getWarningLine()) {
        EXPECT_FLOAT_EQ(line->getPositionY(), 0.33f * visible.height);
        EXPECT_EQ(line->getAnimation()->getCurrentMovementID(), "Animation1") << "nothing is low yet";
    }
}

TEST_F(ClassicStartTest, ABrokenLayoutLeavesAPlayableBoardWithTheLauncherAtTheBottom) {
    // The stream is a temporary, so the file is closed and complete at the end of this statement.
    // It has to be in place, and the cached look-ups dropped, before open() reads the layout.
    std::ofstream(scratch.path() / "bubble_classic_layer.json") << "{ this is not a layout";
    engine::FileUtils::getInstance().purgeCachedEntries();
    open();
    EXPECT_EQ(boardCount(), 44);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_FLOAT_EQ(layer->getReadyBubblePos().x, visible.width / 2);
    EXPECT_LT(layer->getReadyBubblePos().y, 0.15f * visible.height) << "below the touch band";
    ASSERT_TRUE(settle());
    const std::optional<classic_testing::Aim> miss = findMiss();
    ASSERT_TRUE(miss);
    shootAndSettle(miss->touch);
    // The shot at a spot chosen as a miss uses up one of the five misses, which shows that aiming
    // and counting still work without the layout.
    EXPECT_EQ(layer->getLeftCount(), 4);
}

}  // namespace
