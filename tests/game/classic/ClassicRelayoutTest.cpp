// The classic screen after the window changes size: the play area is
// centred and whole, the top bar and pause button stay on the top edge, a
// shot in flight lands where it was going, aiming works in window
// coordinates, and the result popup is centred on the window.
#include "game/classic/ClassicFixture.h"

#include <algorithm>

namespace {

using classic_testing::ClassicTest;
using engine::Director;
using engine::Size;
using engine::Vec2;

class ClassicRelayoutTest : public ClassicTest {
protected:
    void resize(Size frame) {
        Director::getInstance().setFrameSize(frame);
        step(1);
    }
    static Size visible() { return Director::getInstance().getVisibleSize(); }
    Vec2 world(Vec2 local) const { return layer->convertToWorldSpace(local); }

    // Every board bubble, the launcher and the named buttons lie inside the window.
    void expectWholeScreenVisible(const char* where) {
        SCOPED_TRACE(where);
        const Size v = visible();
        const float r = 31.0f;
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 11; ++col)
                if (Bubble* b = layer->getBubbleAt(row, col)) {
                    const Vec2 at = world(b->getPosition());
                    EXPECT_GE(at.x - r, -0.5f) << row << "," << col;
                    EXPECT_LE(at.x + r, v.width + 0.5f) << row << "," << col;
                    EXPECT_LE(at.y + r, v.height) << row << "," << col;
                }
        const Vec2 launcher = world(layer->getReadyBubblePos());
        EXPECT_GT(launcher.x, 0);
        EXPECT_LT(launcher.x, v.width);
        EXPECT_NEAR(launcher.x, v.width / 2, 0.5f) << "the launcher is centred";
        for (const char* name : {"btnpause", "btnswap"}) {
            auto* button = engine::ui::Helper::seekWidgetByName(layer, name);
            ASSERT_NE(button, nullptr) << name;
            const Size s = button->getContentSize();
            const Vec2 lo = button->convertToWorldSpace(Vec2(0, 0));
            const Vec2 hi = button->convertToWorldSpace(Vec2(s.width, s.height));
            EXPECT_GE(lo.x, 0) << name;
            EXPECT_GE(lo.y, 0) << name;
            EXPECT_LE(hi.x, v.width) << name;
            EXPECT_LE(hi.y, v.height) << name;
        }
        // The top bar hangs from the window's top edge.
        auto* top = engine::ui::Helper::seekWidgetByName(layer, "top");
        ASSERT_NE(top, nullptr);
        EXPECT_NEAR(world(top->getPosition()).y, v.height, 0.5f);
        EXPECT_NEAR(world(top->getPosition()).x, v.width / 2, 0.5f);
    }
};

TEST_F(ClassicRelayoutTest, EveryWindowShowsTheWholeBoardAndEveryButton) {
    // Built in a wide window, then narrower, taller and back: the order that
    // once left the screen black or cut off.
    resize(Size(1280, 720));
    open();
    ASSERT_TRUE(settle());
    const Size frames[] = {{1280, 720}, {450, 800}, {400, 866}, {768, 1024}, {1280, 720}, {450, 800}};
    for (const Size& frame : frames) {
        resize(frame);
        const std::string where =
            std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height));
        expectWholeScreenVisible(where.c_str());
        // The board's rules did not move: the play area is the same one.
        EXPECT_FLOAT_EQ(layer->getBoardConfig().geometry.top, 0.88f * 1280);
    }
}

TEST_F(ClassicRelayoutTest, AShotInFlightLandsWhereItWasGoingAndAimingWorksAfterAResize) {
    open();
    ASSERT_TRUE(settle());
    const std::optional<classic_testing::Aim> first = findMiss();
    ASSERT_TRUE(first);
    tap(world(first->touch));
    ASSERT_TRUE(layer->isShotFlying());
    step(3);
    resize(Size(1280, 720));
    ASSERT_TRUE(settle());
    EXPECT_NE(layer->getBoardModel().at(first->prediction.landing.row, first->prediction.landing.col), -1)
        << "the shot landed in its predicted cell";

    // Now aimed in window coordinates on the centred screen.
    resize(Size(400, 866));
    const std::optional<classic_testing::Aim> second = findMiss();
    ASSERT_TRUE(second);
    const BoardCell landing = second->prediction.landing;
    pressAt(world(second->touch));
    moveTo(world(second->touch));
    ASSERT_NE(layer->getChildByTag(BubbleClassicLayer::kAimLineTag), nullptr) << "the aiming line shows";
    releaseAt(world(second->touch));
    ASSERT_TRUE(layer->isShotFlying());
    ASSERT_TRUE(settle());
    EXPECT_NE(layer->getBoardModel().at(landing.row, landing.col), -1);
}

TEST_F(ClassicRelayoutTest, TheResultPopupStaysCentredOnTheWindow) {
    open();
    ASSERT_TRUE(settle());
    GameOverLayer* popup = GameOverLayer::create();
    popup->setOwner(layer);
    layer->addChild(popup, BubbleClassicLayer::kPopupZOrder);
    step(1);
    for (const Size& frame : {Size(1280, 720), Size(400, 866), Size(450, 800)}) {
        resize(frame);
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        ASSERT_NE(popup->getLayout(), nullptr);
        const Vec2 centre = popup->convertToWorldSpace(popup->getLayout()->getPosition());
        EXPECT_NEAR(centre.x, visible().width / 2, 0.5f);
        EXPECT_NEAR(centre.y, visible().height / 2, 0.5f);
        const Vec2 mask = popup->convertToWorldSpace(popup->getMask()->getPosition());
        EXPECT_NEAR(mask.x, visible().width / 2, 0.5f);
        // A square over the whole window, landscape included.
        EXPECT_NEAR(popup->getMask()->getScale(), std::max(visible().width, visible().height) / 128.0f, 1e-3f);
    }
}

}  // namespace
