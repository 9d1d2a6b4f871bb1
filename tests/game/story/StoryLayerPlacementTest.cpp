// The story screen laid out again as the window changes shape: the field
// hangs under the top bar and is centred, the bars, the witch and the pause
// button stay beside the board, the launcher and an aiming line follow, and
// the masks of its popups cover the whole window.
#include "engine/scene/Sprite.h"
#include "engine/ui/Helper.h"
#include "game/board/BoardGeometry.h"
#include "game/bubble/Bubble.h"
#include "game/story/GameStepTipsLayer.h"
#include "game/story/StoryResultFixture.h"
#include "game/ui/GamePauseLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Size;
using engine::Vec2;
using game_testing::StoryResultTest;

const Size kFrames[] = {Size(1280, 720), Size(400, 866), Size(768, 1024), Size(360, 800), Size(450, 800)};

std::string nameOf(const Size& frame) {
    return std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height));
}

/// The world box of a node's content.
engine::Rect worldBox(engine::Node* node) {
    const Vec2 a = node->convertToWorldSpace(Vec2());
    const Vec2 b = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class StoryPlacementTest : public StoryResultTest {
protected:
    void SetUp() override {
        StoryResultTest::SetUp();
        setToday(2026, 12, 25);
        GameManage::writeSignInTime();
    }
    static void resize(const Size& frame) { engine::Director::getInstance().setFrameSize(frame); }
    /// Expects the mask's square to reach every edge of the window.
    static void expectCoversWindow(engine::Sprite* mask) {
        ASSERT_NE(mask, nullptr);
        const Size v = engine::Director::getInstance().getVisibleSize();
        const engine::Rect box = worldBox(mask);
        EXPECT_LE(box.origin.x, 0.5f);
        EXPECT_LE(box.origin.y, 0.5f);
        EXPECT_GE(box.origin.x + box.size.width, v.width - 0.5f);
        EXPECT_GE(box.origin.y + box.size.height, v.height - 0.5f);
    }
};

TEST_F(StoryPlacementTest, AfterEveryResizeTheFieldBarsAndLauncherStayTogetherOnTheBoard) {
    BubbleStoryLayer* story = openStory(3);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitForShot(story));
    // Aiming (pressed, not released): the dotted line is on screen.
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    const Vec2 aim = story->getReadyBubblePos() + Vec2(-120, 500);
    events.dispatchTouchBegan(0, aim);
    events.dispatchTouchMoved(0, aim);
    step(1);
    ASSERT_NE(story->getChildByTag(BubbleStoryLayer::kAimLineTag), nullptr);

    for (const Size& frame : kFrames) {
        SCOPED_TRACE(nameOf(frame));
        resize(frame);
        step(1);
        const Size v = engine::Director::getInstance().getVisibleSize();
        const BoardGeometry board = BoardGeometry::story(v);
        EXPECT_FLOAT_EQ(story->getBoardConfig().geometry.left, board.left);
        EXPECT_FLOAT_EQ(story->getBoardConfig().geometry.top, board.top);

        // Every bubble of the field sits on its cell of the board as it is now.
        int seen = 0;
        for (int r = 0; r < board.rows; ++r)
            for (int c = 0; c < board.cols; ++c)
                if (Bubble* bubble = story->getBubbleAt(r, c)) {
                    const Vec2 at = story->getBoardNode()->convertToWorldSpace(bubble->getPosition());
                    const Vec2 want = board.pointOf(r, c) + Vec2(0, story->getBoardOffsetY());
                    EXPECT_NEAR(at.x, want.x, 0.01f) << r << "," << c;
                    EXPECT_NEAR(at.y, want.y, 0.01f) << r << "," << c;
                    ++seen;
                }
        EXPECT_GT(seen, 0);

        // The corners of the top bar, the pause button and the witch's spot
        // are within the board's span, not at the window's far edges.
        for (const char* name : {"topleft", "topright", "btnpause", "monvimg"}) {
            engine::ui::Widget* widget = widgetIn(story, name);
            ASSERT_NE(widget, nullptr) << name;
            const engine::Rect box = worldBox(widget);
            EXPECT_GE(box.origin.x, board.left - 1) << name;
            EXPECT_LE(box.origin.x + box.size.width, board.right + 1) << name;
            EXPECT_LE(box.origin.y + box.size.height, v.height + 0.5f) << name;
        }

        // The cover strips at the ends of the sparkle row show only on windows
        // wider than 768, beside the row as it is now (the first size is wide,
        // the next narrow: strips made then must not stay over the board).
        const bool wide = v.width > 768;
        if (wide) {
            EXPECT_EQ(story->getCoverStrips().size(), 2u);
        }
        for (size_t i = 0; i < story->getCoverStrips().size(); ++i) {
            engine::Node* strip = story->getCoverStrips()[i];
            EXPECT_EQ(strip->isVisible(), wide) << i;
            if (!wide) continue;
            ASSERT_EQ(story->getTopParticles().size(), 13u);
            // The row's ends as placed on the board (the strips do not scroll with it).
            const Vec2 end = story->getTopParticles()[i == 0 ? 0 : 12]->getPosition();
            EXPECT_NEAR(strip->getPosition().x, end.x + (i == 0 ? -25.0f : 25.0f), 0.5f) << i;
            EXPECT_NEAR(strip->getPosition().y, end.y, 0.5f) << i;
        }

        // The launcher and the ready bubble are at the bottom's middle, and
        // the aiming line starts there again.
        EXPECT_NEAR(story->getReadyBubblePos().x, v.width / 2, 0.5f);
        EXPECT_EQ(story->getReadyBubble()->getPosition(), story->getReadyBubblePos());
        engine::Node* line = story->getChildByTag(BubbleStoryLayer::kAimLineTag);
        ASSERT_NE(line, nullptr);
        ASSERT_FALSE(line->getChildren().empty());
        const Vec2 firstDot = line->getChildren().front()->getPosition();
        EXPECT_LT(firstDot.distance(story->getReadyBubblePos()), 200.0f);
        EXPECT_GT(firstDot.y, story->getReadyBubblePos().y);
    }
    events.dispatchTouchEnded(0, aim);
}

TEST_F(StoryPlacementTest, ThePauseAndLostLevelMasksCoverTheWholeWindowAtEverySize) {
    BubbleStoryLayer* story = openStory(3);
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitForShot(story));
    tap(widgetIn(story, "btnpause"));
    step(30);
    auto* pause = childOf<GamePauseLayer>(story);
    ASSERT_NE(pause, nullptr);
    for (const Size& frame : kFrames) {
        SCOPED_TRACE("pause " + nameOf(frame));
        resize(frame);
        step(1);
        expectCoversWindow(pause->getMask());
    }
    tap(engine::ui::Helper::seekWidgetByName(pause->getLayout(), "btncontinue"));
    step(30);
    ASSERT_EQ(childOf<GamePauseLayer>(story), nullptr);

    resize(Size(1280, 720));
    story->addLeftBubbleCount(-story->getLeftBubbleCount());
    stepUntil([story] { return childOf<GameStepTipsLayer>(story) != nullptr; }, 240);
    step(30);
    auto* tips = childOf<GameStepTipsLayer>(story);
    ASSERT_NE(tips, nullptr);
    // As it opens at the window's size, and after each resize.
    expectCoversWindow(tips->getMask());
    for (const Size& frame : kFrames) {
        SCOPED_TRACE("lost level " + nameOf(frame));
        resize(frame);
        step(1);
        expectCoversWindow(tips->getMask());
    }
}

}  // namespace
