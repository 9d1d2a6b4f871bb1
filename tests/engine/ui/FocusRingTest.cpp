// The focus ring over real widgets and the real event dispatcher: moving to
// the nearest button each way (and on in order when none is that way),
// skipping hidden and disabled buttons, pressing, the back action on press
// or release, a modal ring above a screen's, and keys-in-use ending at a touch.
#include "engine/core/EventDispatcher.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;
using engine::ui::FocusKey;
using engine::ui::FocusRing;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

class FocusRingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FocusRing::setKeysInUse(false);
        ring = FocusRing::create();
        scene->addChild(ring, 10);
        //            top
        //   left     mid     right
        //          bottom          far
        const std::vector<std::pair<std::string, Vec2>> places = {
            {"top", {360, 900}},    {"left", {200, 600}},   {"mid", {360, 600}},
            {"right", {520, 600}}, {"bottom", {360, 300}}, {"far", {600, 300}}};
        for (const auto& [name, at] : places) {
            Widget* button = Widget::create();
            button->setName(name);
            button->setContentSize(Size(100, 60));
            button->setPosition(at);
            button->setTouchEnabled(true);
            button->addTouchEventListener([this, name = name](Ref*, TouchEventType type) {
                if (type == TouchEventType::Began) reports.push_back(name + " began");
                if (type == TouchEventType::Ended) reports.push_back(name + " ended");
            });
            scene->addChild(button);
            ring->addButton(button);
            buttons[name] = button;
        }
        step(1);
    }
    void TearDown() override {
        FocusRing::setKeysInUse(false);
        EngineTest::TearDown();
    }
    static EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }
    void key(KeyCode code) {
        events().dispatchKey(code, true);
        events().dispatchKey(code, false);
    }
    std::string focused() { return ring->getFocused() ? ring->getFocused()->getName() : "none"; }

    FocusRing* ring = nullptr;
    std::map<std::string, Widget*> buttons;
    std::vector<std::string> reports;
};

TEST_F(FocusRingTest, MovesToTheNearestButtonThatWayElseOnInOrder) {
    struct Case {
        const char* from;
        FocusKey way;
        const char* to;
    };
    const Case cases[] = {
        {"mid", FocusKey::Up, "top"},        {"mid", FocusKey::Down, "bottom"},
        {"mid", FocusKey::Left, "left"},     {"mid", FocusKey::Right, "right"},
        {"right", FocusKey::Down, "far"},    // straight ahead beats the nearer one aside
        {"left", FocusKey::Right, "mid"},    {"bottom", FocusKey::Right, "far"},
        {"top", FocusKey::Up, "far"},        // nothing above: back in order, round to the last
        {"far", FocusKey::Right, "top"},     // nothing right of it: on in order, round to the first
        {"far", FocusKey::Down, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        ASSERT_TRUE(ring->focus(buttons[c.from]));
        EXPECT_TRUE(ring->move(c.way));
        EXPECT_EQ(focused(), c.to);
    }
}

TEST_F(FocusRingTest, HiddenAndDisabledButtonsAreSkippedAndGiveTheFocusAway) {
    buttons["mid"]->setVisible(false);
    ring->focus(buttons["left"]);
    ring->move(FocusKey::Right);
    EXPECT_EQ(focused(), "right") << "the hidden one is passed over";
    EXPECT_FALSE(ring->focus(buttons["mid"]));

    buttons["mid"]->setVisible(true);
    ring->focus(buttons["mid"]);
    buttons["mid"]->setEnabled(false);
    EXPECT_EQ(focused(), "top") << "a focused button that turns disabled hands the focus to the first usable one";

    for (auto& [name, button] : buttons) button->setVisible(false);
    EXPECT_EQ(ring->getFocused(), nullptr);
    EXPECT_FALSE(ring->move(FocusKey::Down));
    EXPECT_FALSE(ring->pressFocused());
    EXPECT_TRUE(reports.empty());
}

TEST_F(FocusRingTest, TheFirstKeyShowsTheFocusThenKeysMoveAndReturnPresses) {
    ASSERT_FALSE(ring->isShowing());
    key(KeyCode::Down);
    EXPECT_TRUE(ring->isShowing());
    EXPECT_EQ(focused(), "top") << "the first key only shows where the focus is";
    key(KeyCode::Down);
    EXPECT_EQ(focused(), "mid");
    key(KeyCode::PadRight);
    EXPECT_EQ(focused(), "right");
    key(KeyCode::Return);
    EXPECT_EQ(reports, (std::vector<std::string>{"right began", "right ended"}));
    key(KeyCode::PadA);
    EXPECT_EQ(reports.size(), 4u);

    // A touch hands play back to the pointer: the frame goes until the next key.
    events().dispatchTouchBegan(0, Vec2(10, 10));
    events().dispatchTouchEnded(0, Vec2(10, 10));
    EXPECT_FALSE(ring->isShowing());
    key(KeyCode::Left);
    EXPECT_EQ(focused(), "right");
    EXPECT_TRUE(ring->isShowing());
}

TEST_F(FocusRingTest, TheBackActionRunsOnThePressOrOnTheRelease) {
    int backs = 0;
    ring->setBackAction([&backs] { ++backs; });
    for (KeyCode code : {KeyCode::Escape, KeyCode::Back, KeyCode::Backspace, KeyCode::PadB}) {
        SCOPED_TRACE(keyCodeName(code));
        backs = 0;
        ring->setBackOnRelease(false);
        events().dispatchKey(code, true);
        EXPECT_EQ(backs, 1);
        events().dispatchKey(code, false);
        EXPECT_EQ(backs, 1);
        ring->setBackOnRelease(true);
        events().dispatchKey(code, true);
        EXPECT_EQ(backs, 1);
        events().dispatchKey(code, false);
        EXPECT_EQ(backs, 2);
    }
    EXPECT_TRUE(reports.empty()) << "back presses no button";
}

TEST_F(FocusRingTest, AModalRingAboveStopsEveryKeyPressButLetsReleasesThrough) {
    // The screen's ring below, with a key handler of its own, and a plain listener under both.
    std::vector<std::string> screenHeard, plainHeard;
    ring->setKeyHandler([&screenHeard](KeyCode code, bool pressed) {
        screenHeard.push_back(std::string(keyCodeName(code)) + (pressed ? " down" : " up"));
        return code == KeyCode::Space;
    });
    auto* plain = EventListenerKeyboard::create();
    plain->onKeyPressed = [&plainHeard](KeyCode code, Event*) { plainHeard.push_back(keyCodeName(code)); };
    events().addEventListenerWithFixedPriority(plain, 1);

    key(KeyCode::Space);  // handled by the screen: stops there
    key(KeyCode::Q);      // nobody's: goes on
    EXPECT_EQ(screenHeard, (std::vector<std::string>{"space down", "space up", "q down", "q up"}));
    EXPECT_EQ(plainHeard, std::vector<std::string>{"q"});

    // A popup with a key listener of its own and a modal ring.
    Node* popup = Node::create();
    scene->addChild(popup, 100);
    std::vector<std::string> popupHeard;
    auto* own = EventListenerKeyboard::create();
    own->onKeyPressed = [&popupHeard](KeyCode code, Event*) { popupHeard.push_back(keyCodeName(code)); };
    events().addEventListenerWithSceneGraphPriority(own, popup);
    FocusRing* modal = FocusRing::create();
    modal->setModal(true);
    popup->addChild(modal);
    step(1);
    screenHeard.clear();
    plainHeard.clear();
    key(KeyCode::Left);
    key(KeyCode::Q);
    EXPECT_EQ(screenHeard, (std::vector<std::string>{"left up", "q up"})) << "only the releases get below";
    EXPECT_TRUE(plainHeard.empty());
    EXPECT_EQ(popupHeard, (std::vector<std::string>{"left", "q"})) << "the popup itself hears what the ring leaves";

    popup->removeFromParent();
    screenHeard.clear();
    key(KeyCode::Q);
    EXPECT_EQ(screenHeard, (std::vector<std::string>{"q down", "q up"})) << "the popup's ring went with it";
    events().removeEventListener(plain);
}

}  // namespace
