// The classic launcher under a finger: the touch band and angle limits, the
// dotted line and its reflections, the cannon turning and recoiling, the
// swap, and the shot standing upright once it has landed.
#include "game/classic/ClassicFixture.h"

#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

using classic_testing::ClassicTest;

class ClassicLauncherTest : public ClassicTest {
protected:
    engine::Node* aimLine() const { return layer->getChildByTag(BubbleClassicLayer::kAimLineTag); }
    int aimLineCount() const {
        int n = 0;
        for (engine::Node* child : layer->getChildren()) n += child->getTag() == BubbleClassicLayer::kAimLineTag;
        return n;
    }
    engine::ui::Widget* cannon() const { return engine::ui::Helper::seekWidgetByName(layer, "paotong"); }
};

struct TouchCase {
    const char* what;
    // The touch, relative to the launcher, in design units.
    float dx, dy;
    bool aims;
};

// With H = 1280 the band is 192 < y < 1126.4; the launcher is at y = 150.
const TouchCase kTouches[] = {
    {"straight up", 0, 500, true},
    {"up and left", -300, 500, true},
    {"below the band", 0, 128 - 150, false},
    {"on the band's lower edge", 0, 192 - 150, false},
    {"above the band", 0, 1130 - 150, false},
    {"too flat to the right", 600, 100, false},
    {"too flat to the left", -600, 100, false},
    {"just steep enough", 0.9f * 400, std::sqrt(1 - 0.81f) * 400 + 0.5f, true},
};

TEST_F(ClassicLauncherTest, OnlyATouchInTheBandAndSteepEnoughAimsAndFires) {
    open();
    ASSERT_TRUE(settle());
    for (const TouchCase& c : kTouches) {
        SCOPED_TRACE(c.what);
        audio->clear();
        const engine::Vec2 p = layer->getReadyBubblePos() + engine::Vec2(c.dx, c.dy);
        pressAt(p);
        moveTo(p);
        EXPECT_EQ(aimLine() != nullptr, c.aims) << "the dotted line";
        releaseAt(p);
        EXPECT_EQ(aimLine(), nullptr) << "the line goes when the finger lifts";
        EXPECT_EQ(layer->isShotFlying(), c.aims);
        EXPECT_EQ(played("shootbubble.wav"), c.aims ? 1 : 0);
        if (c.aims) {
            ASSERT_TRUE(settle());
        }
    }
}

TEST_F(ClassicLauncherTest, TheDottedLineStepsAwayFromTheLauncherAndBouncesOffTheWalls) {
    // An empty board but for the top row, so that the line runs long.
    saveGame([](int r, int c) { return r == 0 ? threeColour(r, c) : -1; }, 0, 5, 5, LvSe, LvSe);
    open();
    ASSERT_TRUE(settle());
    const engine::Vec2 launcher = layer->getReadyBubblePos();
    const engine::Vec2 p = touchAt(-35);
    const engine::Vec2 dir = (p - launcher).normalized();
    pressAt(p);
    moveTo(p);
    moveTo(p);
    EXPECT_EQ(aimLineCount(), 1) << "a new line replaces the old";
    engine::Node* line = aimLine();
    ASSERT_NE(line, nullptr);
    const auto& dots = line->getChildren();
    ASSERT_GT(dots.size(), 10u);
    // Drawn over the board but under the layout that holds the cannon, so
    // the barrel hides the line up to its muzzle.
    engine::Node* layout = layer->getChildByName("classiclayout");
    ASSERT_NE(layout, nullptr);
    EXPECT_LT(line->getLocalZOrder(), layout->getLocalZOrder());
    EXPECT_GT(line->getLocalZOrder(), layer->getBubbleAt(0, 0)->getLocalZOrder());
    // The first dot is two steps out, the next one step further.
    EXPECT_NEAR(dots[0]->getPosition().distance(launcher + dir * 72.0f), 0.0f, 0.01f);
    EXPECT_NEAR(dots[1]->getPosition().distance(dots[0]->getPosition()), 36.0f, 0.01f);
    EXPECT_FLOAT_EQ(dots[0]->getScale(), 0.8f);
    // Aimed left, it meets the left wall and comes back to the right.
    bool turned = false;
    for (std::size_t i = 1; i < dots.size(); ++i) {
        const float dx = dots[i]->getPositionX() - dots[i - 1]->getPositionX();
        if (dx > 0) turned = true;
        EXPECT_GE(dots[i]->getPositionX(), layer->getBoardConfig().geometry.left) << "dot " << i;
    }
    EXPECT_TRUE(turned);
    // It stops short of the top row.
    EXPECT_LT(dots.back()->getPositionY(), 0.88f * 1280 - 31);
    releaseAt(p);
}

TEST_F(ClassicLauncherTest, AimingTurnsBubbleAndCannonAndTheShotLandsUpright) {
    // Three-coloured rows and a fourth colour in the launcher: the shot stays where it lands.
    saveGame([](int r, int c) { return r <= 3 ? threeColour(r, c) : -1; }, 0, 5, 5, LvSe, LvSe);
    open();
    ASSERT_TRUE(settle());
    ASSERT_NE(cannon(), nullptr);
    const engine::Vec2 home = cannon()->getPosition();
    const engine::Vec2 p = layer->getReadyBubblePos() + engine::Vec2(200, 400);
    const float expected = static_cast<float>(std::atan2(200.0, 400.0) * 180.0 / M_PI);
    const engine::RefPtr<Bubble> shot(layer->getReadyBubble());
    pressAt(p);
    moveTo(p);
    EXPECT_NEAR(shot->getRotation(), expected, 0.01f);
    EXPECT_NEAR(cannon()->getRotation(), expected, 0.01f);
    releaseAt(p);
    // The recoil: 10 units back along the aim in 0.1 s, home again in 0.1 s more.
    step(6);
    const engine::Vec2 back = home - engine::Vec2(200, 400).normalized() * 10.0f;
    EXPECT_NEAR(cannon()->getPosition().distance(back), 0.0f, 0.01f);
    step(6);
    EXPECT_EQ(cannon()->getPosition(), home);
    ASSERT_TRUE(settle());
    ASSERT_EQ(shot->getParent(), layer);
    EXPECT_EQ(layer->getBubbleAt(shot->row, shot->col), shot.get());
    EXPECT_FLOAT_EQ(shot->getRotation(), 0.0f) << "board bubbles stand upright";
}

TEST_F(ClassicLauncherTest, SwapExchangesTheBubblesAndWaitsForItsJumpsToEnd) {
    open();
    ASSERT_TRUE(settle());
    engine::ui::Widget* swap = engine::ui::Helper::seekWidgetByName(layer, "btnswap");
    ASSERT_NE(swap, nullptr);
    Bubble* ready = layer->getReadyBubble();
    Bubble* wait = layer->getWaitBubble();
    tapWidget(swap);
    EXPECT_EQ(layer->getReadyBubble(), wait) << "exchanged at once";
    EXPECT_EQ(layer->getWaitBubble(), ready);
    EXPECT_EQ(played("changebubble.wav"), 1);
    // A second press while the jumps run does nothing.
    step(6);
    tapWidget(swap);
    EXPECT_EQ(layer->getReadyBubble(), wait);
    EXPECT_EQ(played("changebubble.wav"), 1);
    // 0.15 s of jump and 0.15 s more: the bubbles stand in each other's place and swap works again.
    step(13);
    EXPECT_EQ(wait->getPosition(), layer->getReadyBubblePos());
    EXPECT_EQ(ready->getPosition(), layer->getWaitBubblePos());
    EXPECT_TRUE(layer->getSwapEnabled());
    tapWidget(swap);
    EXPECT_EQ(layer->getReadyBubble(), ready);
    EXPECT_EQ(played("changebubble.wav"), 2);
    step(20);
    // No swap while a shot flies.
    tap(touchAt(0));
    step(1);
    ASSERT_TRUE(layer->isShotFlying());
    tapWidget(swap);
    EXPECT_EQ(played("changebubble.wav"), 2);
}

}  // namespace
