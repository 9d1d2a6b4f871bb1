// The miss allowance: every miss uses one, a used-up allowance pushes a new
// random row in at the top, and each new row allows one miss less (5, 4, 3,
// 2, 1, then 5 again). Hits do not count.
#include "game/classic/ClassicFixture.h"

#include "engine/ui/TextAtlas.h"

namespace {

using classic_testing::ClassicTest;

class ClassicMissTest : public ClassicTest {
protected:
    // The allowance after a new row pushed in with `interval` in force.
    static int nextInterval(int interval) { return interval - 1 < 1 ? 5 : interval - 1; }

    // Shoots one miss and checks what it did to the board and the counters.
    void missOnce() {
        const std::optional<classic_testing::Aim> aim = findMiss();
        ASSERT_TRUE(aim) << "some aim misses";
        BoardModel expected = layer->getBoardModel();
        expected.set(aim->prediction.landing, layer->getReadyBubble()->getType());
        const int leftBefore = layer->getLeftCount();
        const int intervalBefore = layer->getRowInterval();
        const int addNumBefore = GameManage::addNum;

        shootAndSettle(aim->touch);
        if (HasFatalFailure()) return;
        const BoardModel& after = layer->getBoardModel();
        if (leftBefore - 1 >= 1) {
            EXPECT_EQ(layer->getLeftCount(), leftBefore - 1);
            EXPECT_EQ(layer->getRowInterval(), intervalBefore);
            EXPECT_EQ(GameManage::addNum, addNumBefore);
            EXPECT_EQ(after, expected) << "a miss only adds the shot";
            return;
        }
        // The allowance is used up: one row down, a full random row on top,
        // and the row parity flips so every bubble keeps its x. The new row
        // grows in over 0.36 s.
        ++rowsPushed;
        step(10);
        EXPECT_EQ(layer->getRowInterval(), nextInterval(intervalBefore));
        EXPECT_EQ(layer->getLeftCount(), nextInterval(intervalBefore));
        EXPECT_EQ(GameManage::addNum, 1 - addNumBefore);
        for (int c = 0; c < 11; ++c) {
            EXPECT_TRUE(isPlainColor(after.at(0, c))) << "new row, column " << c;
            Bubble* b = layer->getBubbleAt(0, c);
            EXPECT_FLOAT_EQ(b->getScale(), 1.0f) << "grown in";
            EXPECT_EQ(b->getFlag(), GameManage::addNum == 0);
        }
        const BoardGeometry& g = layer->getBoardConfig().geometry;
        for (int r = 0; r + 1 < 14; ++r)
            for (int c = 0; c < 11; ++c) {
                ASSERT_EQ(after.at(r + 1, c), expected.at(r, c)) << "cell " << r << "," << c << " moved one down";
                if (Bubble* b = layer->getBubbleAt(r + 1, c)) {
                    EXPECT_EQ(b->getPosition(), g.pointOf(r + 1, c));
                    EXPECT_FLOAT_EQ(
                        b->getPositionX(),
                        BoardGeometry::classic(engine::Director::getInstance().getVisibleSize(), addNumBefore)
                            .pointOf(r, c)
                            .x);
                }
            }
    }

    int rowsPushed = 0;
};

TEST_F(ClassicMissTest, FromANewGameFiveMissesPushARowAndTheNextFourPushTheNext) {
    open();
    ASSERT_TRUE(settle());
    const int expectedLeft[] = {4, 3, 2, 1, 4, 3, 2, 1, 3};
    for (int i = 0; i < 9; ++i) {
        missOnce();
        ASSERT_FALSE(HasFatalFailure()) << "miss " << i + 1;
        EXPECT_EQ(layer->getLeftCount(), expectedLeft[i]) << "after miss " << i + 1;
        EXPECT_EQ(layer->visibleDotCount(), expectedLeft[i]) << "one dot per remaining miss";
    }
    EXPECT_EQ(rowsPushed, 2);
    EXPECT_EQ(layer->getRowInterval(), 3);
    EXPECT_EQ(played("noclearbubble.wav"), 9);
    EXPECT_FALSE(layer->getGameOverFlag());
}

struct AllowanceCase {
    int rowInterval;
    int leftCount;
    int misses;
    int rowsPushed;
};

// From a saved game: the allowance running out at each stage of the cycle.
const AllowanceCase kAllowances[] = {
    {5, 5, 5, 1}, {4, 2, 2, 1}, {2, 1, 1, 1}, {1, 1, 1, 1}, {1, 3, 2, 0}, {1, 1, 6, 2},
};

TEST_F(ClassicMissTest, TheAllowanceShrinksByOneAtEachNewRowAndStartsAgainAfterOne) {
    for (const AllowanceCase& c : kAllowances) {
        SCOPED_TRACE(testing::Message() << "interval " << c.rowInterval << ", left " << c.leftCount);
        rowsPushed = 0;
        // Row 0 only, coloured so that no two neighbours match; the shots are
        // colours the board does not have.
        saveGame([](int r, int col) { return r == 0 ? threeColour(r, col) : -1; }, 0, c.leftCount, c.rowInterval, LvSe,
                 HuangSe);
        open();
        ASSERT_EQ(layer->getLeftCount(), c.leftCount);
        ASSERT_EQ(layer->getRowInterval(), c.rowInterval);
        ASSERT_TRUE(settle());
        int interval = c.rowInterval, left = c.leftCount;
        for (int i = 0; i < c.misses; ++i) {
            missOnce();
            ASSERT_FALSE(HasFatalFailure());
            if (--left < 1) left = interval = nextInterval(interval);
            EXPECT_EQ(layer->getLeftCount(), left);
            EXPECT_EQ(layer->getRowInterval(), interval);
        }
        EXPECT_EQ(rowsPushed, c.rowsPushed);
    }
}

TEST_F(ClassicMissTest, TheDotsChangeInTheSameFrameAsTheMissCount) {
    open();
    ASSERT_TRUE(settle());
    auto* count = engine::ui::Helper::seek<engine::ui::TextAtlas>(layer, "leftbubblecount");
    ASSERT_NE(count, nullptr);
    // Six misses: five used one by one, then a new row with a fresh allowance.
    int changes = 0;
    for (int shot = 0; shot < 6; ++shot) {
        const std::optional<classic_testing::Aim> aim = findMiss();
        ASSERT_TRUE(aim);
        tap(aim->touch);
        for (int frame = 0; frame < 120; ++frame) {
            const std::string shown = count->getString();
            if (shown != std::to_string(layer->visibleDotCount())) {
                ADD_FAILURE() << "shot " << shot << " frame " << frame << ": number " << shown << ", dots "
                              << layer->visibleDotCount();
                break;
            }
            step(1);
            changes += count->getString() != shown;
        }
        ASSERT_TRUE(settle());
    }
    EXPECT_GE(changes, 6);
}

TEST_F(ClassicMissTest, AHitLeavesTheAllowanceAlone) {
    // A red pair at the top left, everything else three-coloured without red
    // neighbours; a red shot beside the pair removes three.
    saveGame(
        [](int r, int c) {
            if (r != 0) return -1;
            if (c < 2) return static_cast<int>(HongSe);
            return 1 + threeColour(r, c);
        },
        0, 3, 5, HongSe, ZiSe);
    open();
    ASSERT_TRUE(settle());
    const std::optional<classic_testing::Aim> hit = findAim([](const ShotPrediction& p) { return p.outcome.removed; });
    ASSERT_TRUE(hit);
    shootAndSettle(hit->touch);
    EXPECT_EQ(layer->getLeftCount(), 3);
    EXPECT_EQ(layer->getRowInterval(), 5);
    EXPECT_EQ(layer->getBoardModel().at(0, 0), BoardModel::kEmpty);
}

}  // namespace
