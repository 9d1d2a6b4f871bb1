// Bubbles a shot goes through on the real story screen: a transparent bubble
// is crushed in the frame the shot passes it, unless the shot stops in that
// same frame; then it waits for the next shot's flight.
#include "game/story/StoryLayerFixture.h"

#include "engine/base/Ref.h"
#include "game/board/ShotFlight.h"

namespace {

using story_testing::StoryLayerTest;

constexpr BoardCell kGlass{1, 5};

// Wood along the top with the goal locked in its corner; a transparent bubble
// under it with wood on its right.
int glassUnderWood(int r, int c) {
    if (r == 0 && c == 0) return LvSe_JieJiu;
    if (r == 0) return MuTou;
    if (r == 1 && c == 5) return TouMing;
    if (r == 1 && c == 6) return MuTou;
    return 0;
}

class StoryPassTest : public StoryLayerTest {
protected:
    struct Pass {
        bool passed = false;
        bool inStoppingFrame = false;
    };
    // Flies a shot toward `touch` on a copy of the board the way the screen
    // does: a bubble passed in a frame that goes on is gone after it.
    Pass flyOnCopy(engine::Vec2 touch) const {
        BoardModel board = layer->getBoardModel();
        const engine::Vec2 start = layer->getReadyBubble()->getPosition();
        ShotFlight flight(layer->getBoardConfig(), start, (touch - start).normalized());
        Pass result;
        for (int frame = 0; flight.isValid() && !flight.isFinished() && frame < 400; ++frame) {
            const FlightFrame f = flight.step(board, layer->getKinds(), layer->getBoardOffsetY());
            const bool stopped = f.contact.contact != ShotContact::None;
            for (const BoardCell& cell : f.contact.passed)
                if (cell == kGlass && !result.passed) {
                    result.passed = true;
                    result.inStoppingFrame = stopped;
                }
            if (!stopped)
                for (const BoardCell& cell : f.contact.passed) board.clear(cell);
        }
        return result;
    }
    std::optional<engine::Vec2> findPass(bool inStoppingFrame) const {
        for (float degrees = -60.0f; degrees <= 60.0f; degrees += 0.25f) {
            const engine::Vec2 touch = touchAt(degrees);
            const Pass p = flyOnCopy(touch);
            if (p.passed && p.inStoppingFrame == inStoppingFrame) return touch;
        }
        return std::nullopt;
    }
};

TEST_F(StoryPassTest, AShotGoingOnCrushesTheTransparentBubbleInTheSameFrame) {
    setLevel(glassUnderWood, 10, {1});
    ASSERT_TRUE(open());
    const engine::RefPtr<Bubble> glass(layer->getBubbleAt(kGlass.row, kGlass.col));
    const auto touch = findPass(false);
    ASSERT_TRUE(touch);
    release(*touch);
    bool goneInFlight = false;
    for (int frame = 0; frame < 200 && layer->isShotFlying(); ++frame) {
        // Never left waiting in the list at the end of a frame that went on.
        EXPECT_FALSE(glass->isPendingCrush) << "frame " << frame;
        if (glass->getParent() == nullptr) goneInFlight = true;
        step(1);
    }
    EXPECT_TRUE(goneInFlight);
    EXPECT_TRUE(layer->getPendingCrushList().empty());
}

TEST_F(StoryPassTest, AShotStoppingAsItPassesLeavesTheBubbleForTheNextFlight) {
    setLevel(glassUnderWood, 10, {1});
    ASSERT_TRUE(open());
    const engine::RefPtr<Bubble> glass(layer->getBubbleAt(kGlass.row, kGlass.col));
    const auto touch = findPass(true);
    ASSERT_TRUE(touch);
    release(*touch);
    ASSERT_TRUE(settle());
    EXPECT_NE(glass->getParent(), nullptr) << "it stays until the next shot flies";
    ASSERT_EQ(layer->getPendingCrushList().size(), 1u);
    EXPECT_TRUE(glass->isPendingCrush);

    // Any next shot: its first frame in the air takes it.
    const auto aim = findAim([](const ShotPrediction& p) { return p.landed; });
    ASSERT_TRUE(aim);
    release(aim->touch);
    ASSERT_TRUE(stepUntil([&glass] { return glass->getParent() == nullptr; }, 5));
    EXPECT_TRUE(layer->getPendingCrushList().empty());
}

}  // namespace
