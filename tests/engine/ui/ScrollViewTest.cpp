// The vertical scroll view on the real dispatcher and frame loop: jumps,
// timed scrolls, drags within bounds, inertia, settling back after an
// overscroll, and drags that take a touch away from a button inside.
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "support/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kViewH = 600, kInnerH = 2000;
constexpr float kTop = kViewH - kInnerH;  // container offset with the top shown
constexpr float kBottom = 0;              // ... with the bottom shown
const Vec2 kInView(300, 400);             // a design point inside the view

class ScrollViewTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(400, kViewH));
        view->setPosition(100, 100);
        view->setInnerContainerSize(Size(400, kInnerH));
        scene->addChild(view);
    }
    float offset() const { return view->getInnerContainerPosition().y; }
    // Moves the finger by `dy` in `steps` equal moves, one frame apart.
    void dragBy(Vec2 from, float dy, int steps) {
        for (int i = 1; i <= steps; ++i) {
            step(1);
            move(from + Vec2(0, dy * i / steps));
        }
    }
    // Frames until the view stops moving (bounded).
    int settle() {
        int frames = 0;
        while (view->isScrolling() && frames < 1000) {
            step(1);
            ++frames;
        }
        return frames;
    }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, JumpsPutTheContainerAtTheAskedShareClampedToTheBounds) {
    struct Case {
        const char* what;
        std::function<void(ScrollView*)> jump;
        float share;  // 0 = top shown, 1 = bottom shown
    };
    const std::vector<Case> cases = {
        {"bottom", [](ScrollView* v) { v->jumpToBottom(); }, 1},
        {"top", [](ScrollView* v) { v->jumpToTop(); }, 0},
        {"half", [](ScrollView* v) { v->jumpToPercentVertical(50); }, 0.5f},
        {"a quarter", [](ScrollView* v) { v->jumpToPercentVertical(25); }, 0.25f},
        {"below the range", [](ScrollView* v) { v->jumpToPercentVertical(-10); }, 0},
        {"above the range", [](ScrollView* v) { v->jumpToPercentVertical(130); }, 1},
    };
    EXPECT_FLOAT_EQ(offset(), kTop) << "a new view shows the top";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.jump(view);
        EXPECT_FLOAT_EQ(offset(), kTop + (kBottom - kTop) * c.share);
    }
    // A container smaller than the view is grown to it and cannot move.
    view->setInnerContainerSize(Size(10, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, kViewH));
    view->jumpToPercentVertical(70);
    EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, TimedScrollsArriveExactlyWhenDue) {
    for (bool attenuated : {false, true}) {
        SCOPED_TRACE(attenuated ? "eased" : "linear");
        view->jumpToTop();
        view->scrollToPercentVertical(100, 0.5f, attenuated);
        step(15);
        const float halfway = kTop + (kBottom - kTop) * 0.5f;
        if (attenuated) {
            EXPECT_GT(offset(), halfway + 1);  // eased out: ahead of the straight line
        } else {
            EXPECT_NEAR(offset(), halfway, 0.05f);
        }
        EXPECT_TRUE(view->isScrolling());
        step(15);
        EXPECT_FLOAT_EQ(offset(), kBottom);
        EXPECT_FALSE(view->isScrolling());
    }
}

TEST_F(ScrollViewTest, DragFollowsTheFingerWithinTheBounds) {
    struct Case {
        const char* what;
        float start;  // share before the drag
        float dy;     // finger movement
        bool bounce;
        float heldOffsetFromStart;  // how far the container follows while held
    };
    const std::vector<Case> cases = {
        {"up in the middle", 0.5f, 200, true, 200},
        {"down in the middle", 0.5f, -150, true, -150},
        // Past a bound only half of the finger's way counts...
        {"up past the bottom, bouncing", 1.0f, 100, true, 50},
        // ... and without bounce none of it.
        {"up past the bottom, not bouncing", 1.0f, 100, false, 0},
        {"down past the top, not bouncing", 0.0f, -120, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setBounceEnabled(c.bounce);
        view->jumpToPercentVertical(c.start * 100);
        const float before = offset();
        press(kInView);
        dragBy(kInView, c.dy, 10);
        EXPECT_NEAR(offset(), before + c.heldOffsetFromStart, 0.01f);
        // Held still a while, then let go: no fling, only a settle if outside.
        step(20);
        move(kInView + Vec2(0, c.dy));
        release(kInView + Vec2(0, c.dy));
        settle();
        EXPECT_FALSE(view->isScrolling());
        EXPECT_GE(offset(), kTop);
        EXPECT_LE(offset(), kBottom);
        if (before + c.dy >= kTop && before + c.dy <= kBottom) {
            EXPECT_NEAR(offset(), before + c.dy, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(offset(), c.dy > 0 ? kBottom : kTop);
        }
    }
}

TEST_F(ScrollViewTest, AFlingGlidesOnSlowingDownAndStopsInsideTheBounds) {
    view->jumpToPercentVertical(20);
    press(kInView);
    dragBy(kInView, 150, 5);  // 30 units a frame: 1800 units/s
    release(kInView + Vec2(0, 150));
    const float released = offset();
    std::vector<float> positions{released};
    for (int i = 0; i < 10; ++i) {
        step(1);
        positions.push_back(offset());
    }
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const float delta = positions[i] - positions[i - 1];
        EXPECT_GT(delta, 0) << "frame " << i;
        if (i > 1) {
            EXPECT_LT(delta, positions[i - 1] - positions[i - 2]) << "frame " << i;
        }
    }
    settle();
    EXPECT_FALSE(view->isScrolling());
    EXPECT_GT(offset(), positions.back());
    EXPECT_LE(offset(), kBottom);

    // A fling towards a near bound passes it a little and settles back on it.
    view->jumpToPercentVertical(90);
    press(kInView);
    dragBy(kInView, 100, 5);
    ASSERT_LT(offset(), kBottom);
    release(kInView + Vec2(0, 100));
    bool passed = false;
    for (int i = 0; i < 600 && view->isScrolling(); ++i) {
        step(1);
        passed = passed || offset() > kBottom;
    }
    EXPECT_TRUE(passed);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FLOAT_EQ(offset(), kBottom);

    // A press catches a gliding container where it is.
    view->jumpToTop();
    press(kInView);
    dragBy(kInView, 150, 5);
    release(kInView + Vec2(0, 150));
    step(3);
    press(kInView);
    const float caught = offset();
    step(10);
    EXPECT_FLOAT_EQ(offset(), caught);
    release(kInView);
}

TEST_F(ScrollViewTest, ADragTakesTheTouchFromAButtonInsideButATapDoesNot) {
    testing_support::addSolidPicture("scroll-test-button.png", 120, 60, {255, 255, 255, 255});
    Button* button = Button::create("scroll-test-button.png");
    button->setName("inside");
    // Inner-container space: shows at design y 100 + (kTop + 1700) = 400.
    button->setPosition(200, 1700);
    view->addChild(button);
    std::vector<std::string> events;
    button->addTouchEventListener([&events](Ref*, TouchEventType type) {
        const char* names[] = {"Began", "Moved", "Ended", "Canceled"};
        events.push_back(names[static_cast<int>(type)]);
    });
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EXPECT_EQ(Helper::seekWidgetByName(view, "inside"), button);
    const Vec2 onButton = button->convertToWorldSpaceAR(Vec2());
    ASSERT_TRUE(view->hitTest(onButton));

    // A wobble below the threshold is still a tap.
    const float before = offset();
    press(onButton);
    step(1);
    move(onButton + Vec2(3, 3));
    release(onButton + Vec2(3, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"Began", "Moved", "Ended"}));
    EXPECT_FLOAT_EQ(offset(), before);

    // A real drag cancels the button and scrolls.
    events.clear();
    press(onButton);
    dragBy(onButton, 40, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"Began", "Moved", "Canceled"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_NEAR(offset(), before + 40, 0.01f);
    step(20);
    release(onButton + Vec2(0, 40));
    EXPECT_EQ(events, (std::vector<std::string>{"Began", "Moved", "Canceled"})) << "nothing after the cancel";
    settle();

    RefPtr<Button> keep(button);
    view->removeChild(button);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

}  // namespace
