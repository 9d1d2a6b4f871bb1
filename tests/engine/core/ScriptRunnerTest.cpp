/*
 * Runs small input scripts against a live scene and checks what the game side sees: touches, keys,
 * mouse moves, hook calls, clock changes, stepped frames and error texts. A script goes through
 * `play`, which parses it into commands and hands them to a ScriptRunner; listeners and hooks then
 * record what arrives. Touch and key records carry the Director's frame number, so the tests can
 * check the exact frame as well as the order. Expected frame counts rest on 60 frames a second.
 */
#include "engine/core/ScriptRunner.h"

#include "engine/actions/IntervalActions.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// One touch phase a listener heard, where, and in which frame.
struct TouchRecord {
    std::string phase;
    Vec2 at;
    uint64_t frame;
};

// Holds the recorders and a shared runner. Listeners and hooks write through references or `this`,
// so whatever they write to has to outlive them.
class ScriptRunnerTest : public testing_support::EngineTest {
protected:
    // Builds hooks that log to `hookLog`; the screenshot hook reports success without writing a
    // file. `resizeWindow` stays unset, and `out` points at the fixture's stream so that printed
    // trees can be compared as text.
    ScriptHooks recordingHooks() {
        ScriptHooks hooks;
        hooks.enterBackground = [this] { hookLog.push_back("background"); };
        hooks.enterForeground = [this] { hookLog.push_back("foreground"); };
        hooks.takeScreenshot = [this](const std::string& file) {
            hookLog.push_back("shot:" + file);
            return true;
        };
        hooks.out = &out;
        return hooks;
    }

    /// Parses and runs `source` with `runner`; false with `error` set when the run fails.
    bool play(ScriptRunner& with, const std::string& source) {
        std::vector<ScriptCommand> commands;
        // A script that does not parse fails the test outright. Returning false alone would let a
        // mistyped script satisfy a test that expects the run to fail.
        if (!InputScript::parse(source, commands, error)) {
            ADD_FAILURE() << "script does not parse: " << error;
            return false;
        }
        return with.run(commands, error);
    }
    bool play(const std::string& source) { return play(runner, source); }

    static uint64_t frame() { return Director::getInstance().getTotalFrames(); }

    /// Records every touch phase `into`; a listener tied to `node` claims only
    /// touches that begin inside the node's content box, a free one claims all.
    EventListenerTouchOneByOne* recordTouches(std::vector<TouchRecord>& into, Node* node = nullptr) {
        auto* l = EventListenerTouchOneByOne::create();
        // The touch location is in design units, so it is converted to the node's own space and
        // compared with a box that starts at (0, 0); this takes the position and scale of the
        // parents into account. `into` and `node` must outlive the listener.
        l->onTouchBegan = [&into, node](Touch* t, Event*) {
            if (node) {
                const Size s = node->getContentSize();
                if (!Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(t->getLocation())))
                    return false;
            }
            into.push_back({"began", t->getLocation(), frame()});
            return true;
        };
        l->onTouchMoved = [&into](Touch* t, Event*) { into.push_back({"moved", t->getLocation(), frame()}); };
        l->onTouchEnded = [&into](Touch* t, Event*) { into.push_back({"ended", t->getLocation(), frame()}); };
        EventDispatcher& d = Director::getInstance().getEventDispatcher();
        // A listener without a node has no place in the scene graph, so it takes a fixed priority
        // instead.
        if (node) d.addEventListenerWithSceneGraphPriority(l, node);
        else d.addEventListenerWithFixedPriority(l, 1);
        return l;
    }

    // Under the default anchor `position` is the node's lower left corner, so its centre lies at
    // the position plus half the size.
    Node* addNode(Node* parent, const std::string& name, Vec2 position, Size size) {
        Node* n = Node::create();
        n->setName(name);
        n->setPosition(position);
        n->setContentSize(size);
        parent->addChild(n);
        return n;
    }

    // Members are built in the order they are declared, so `hookLog` and `out` exist before
    // `runner` takes hooks that point at them. Keep `runner` last.
    std::vector<std::string> hookLog;
    std::ostringstream out;
    std::string error;
    ScriptRunner runner{recordingHooks()};
};

// --- touches -------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
};
// GoogleTest finds this function by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScriptRunnerScreenTest : public ScriptRunnerTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScriptRunnerScreenTest, TapNodeHitsTheNodeCentreInDesignUnits) {
    const ScreenCase& c = GetParam();
    Director& director = Director::getInstance();
    director.setFrameSize(c.frame);
    director.setDesignResolutionSize(720, 1280, c.policy);
    const Size visible = director.getVisibleSize();

    // A button kept 100 units from the right edge and 200 from the top,
    // inside a scaled, moved panel, so its centre depends on the window.
    const Vec2 target(visible.width - 100, visible.height - 200);
    Node* panel = addNode(scene, "panel", Vec2(40, 60), Size(0, 0));
    panel->setScale(2);
    const Size buttonSize(30, 20);
    // Undoes the panel's transform: take off its position, divide by its scale, then step back
    // half a button. On 450x800 the visible size is 720x1280 and the target (620, 1080), so
    // `local` is (290 - 15, 510 - 10) = (275, 500). The centre then lands at 40 + 2 * 290 = 620
    // and 60 + 2 * 510 = 1080.
    const Vec2 local((target.x - 40) / 2 - buttonSize.width / 2, (target.y - 60) / 2 - buttonSize.height / 2);
    Node* button = addNode(panel, "button", local, buttonSize);
    std::vector<TouchRecord> touches;
    recordTouches(touches, button);

    ASSERT_TRUE(play("tap-node button")) << error;
    // Asserted rather than expected, because the lines after it index the vector.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, "began");
    EXPECT_EQ(touches[1].phase, "ended");
    for (const auto& t : touches) {
        EXPECT_NEAR(t.at.x, target.x, 1e-3);
        EXPECT_NEAR(t.at.y, target.y, 1e-3);
    }

    // The same point seen as a window pixel: 100 and 200 design units from
    // the top-right corner, and back to the same design point.
    const Vec2 pixel = director.convertToWindow(target);
    // On 450x800 the scale is 0.625, so the pixel is (450 - 62.5, 125) = (387.5, 125), with y
    // counted from the top of the window.
    EXPECT_NEAR(pixel.x, c.frame.width - 100 * director.getScaleX(), 1e-2);
    EXPECT_NEAR(pixel.y, 200 * director.getScaleY(), 1e-2);
    const Vec2 back = director.convertToDesign(pixel);
    EXPECT_NEAR(back.x, touches[0].at.x, 1e-2);
    EXPECT_NEAR(back.y, touches[0].at.y, 1e-2);
}

// The last argument turns a case's name into the suffix of its test name. GoogleTest accepts
// letters, digits and underscores there, so the names must stay free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(ScriptRunnerScreens, ScriptRunnerScreenTest,
                         ::testing::Values(ScreenCase{"FixedHeight450x800", {450, 800}, ResolutionPolicy::FixedHeight},
                                           ScreenCase{"FixedHeight1080x2340", {1080, 2340}, ResolutionPolicy::FixedHeight},
                                           ScreenCase{"FixedWidth450x800", {450, 800}, ResolutionPolicy::FixedWidth},
                                           ScreenCase{"FixedWidth1080x2340", {1080, 2340}, ResolutionPolicy::FixedWidth}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, TapNodeSkipsHiddenNodesOfTheSameName) {
    // The hidden node is added first, so a search in child order that ignored visibility would
    // return it.
    Node* hidden = addNode(scene, "ok", Vec2(0, 0), Size(100, 100));
    hidden->setVisible(false);
    Node* shown = addNode(scene, "ok", Vec2(300, 500), Size(40, 40));
    std::vector<TouchRecord> hiddenTouches, shownTouches;
    recordTouches(hiddenTouches, hidden);
    recordTouches(shownTouches, shown);

    EXPECT_EQ(ScriptRunner::findVisibleNodeByName(scene, "ok"), shown);
    ASSERT_TRUE(play("tap-node ok")) << error;
    EXPECT_TRUE(hiddenTouches.empty());
    ASSERT_EQ(shownTouches.size(), 2u);
    // The centre: (300, 500) plus half of 40 each way.
    EXPECT_EQ(shownTouches[0].at, Vec2(320, 520));
}

TEST_F(ScriptRunnerTest, TapNodeRefusesANodeOutsideTheWindow) {
    // The window is 720 x 1280 design units; a node past an edge cannot be touched.
    struct Case {
        Vec2 at;
        const char* message;
    };
    // The centre decides, not the box. At x 710 a strip 10 units wide is still on screen, yet the
    // centre 710 + 20 = 730 lies past 720, and the command is refused before any touch is sent.
    const Case cases[] = {
        {{710, 600}, "line 1: tap-node: 'b' is off screen at (730, 620)"},
        {{-50, 600}, "line 1: tap-node: 'b' is off screen at (-30, 620)"},
        {{300, 1270}, "line 1: tap-node: 'b' is off screen at (320, 1290)"},
        {{300, -40}, "line 1: tap-node: 'b' is off screen at (320, -20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Node* node = addNode(scene, "b", c.at, Size(40, 40));
        std::vector<TouchRecord> touches;
        recordTouches(touches, node);
        EXPECT_FALSE(play("tap-node b"));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(touches.empty());
        // Every case names its node 'b', so the old one must go or the next search could find it.
        node->removeFromParent();
    }
    // The centre is (700, 1260), and the box just touches the corner.
    addNode(scene, "b", Vec2(680, 1240), Size(40, 40));
    EXPECT_TRUE(play("tap-node b")) << error << " (near the corner is still inside)";
}

TEST_F(ScriptRunnerTest, TapAndSingleTouchPhasesEachTakeOneFrame) {
    std::vector<TouchRecord> touches;
    recordTouches(touches);
    const uint64_t start = frame();

    ASSERT_TRUE(play("tap 10 20\npress 1 2\nmove 3 4\nrelease 5 6")) << error;
    ASSERT_EQ(touches.size(), 5u);
    // A tap is two phases in two frames; press, move and release add one frame each, so the script
    // takes 2 + 3 = 5.
    const TouchRecord expected[] = {{"began", {10, 20}, start},
                                    {"ended", {10, 20}, start + 1},
                                    {"began", {1, 2}, start + 2},
                                    {"moved", {3, 4}, start + 3},
                                    {"ended", {5, 6}, start + 4}};
    for (std::size_t i = 0; i < touches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(touches[i].phase, expected[i].phase);
        EXPECT_EQ(touches[i].at, expected[i].at);
        EXPECT_EQ(touches[i].frame, expected[i].frame);
    }
    EXPECT_EQ(runner.framesStepped(), 5u);
}

TEST_F(ScriptRunnerTest, DragMovesAlongTheLineOneStepAFrame) {
    struct DragCase {
        const char* source;
        int moves;
    };
    // `moves` is the duration times 60: 0.1 s gives 6 and 0.25 s gives 15.
    const DragCase cases[] = {
        {"drag 100 200 160 320 0.1", 6},
        {"drag 100 200 160 320", 15},  // the default 0.25 s
        {"drag 100 200 160 320 0", 1},  // always at least one move
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<TouchRecord> touches;
        EventListener* listener = recordTouches(touches);
        // A new runner for each script, so `framesStepped` counts this drag alone.
        ScriptRunner drag(recordingHooks());
        const uint64_t start = frame();

        ASSERT_TRUE(play(drag, c.source)) << error;
        // Press and release add two touches to the moves, and each touch has a frame of its own.
        // With 6 moves the press is at `start`, the moves at start + 1 to start + 6 and the
        // release at start + 7, which makes 8 frames.
        ASSERT_EQ(touches.size(), static_cast<std::size_t>(c.moves + 2));
        EXPECT_EQ(touches.front().phase, "began");
        EXPECT_EQ(touches.front().at, Vec2(100, 200));
        EXPECT_EQ(touches.front().frame, start);
        for (int i = 1; i <= c.moves; ++i) {
            SCOPED_TRACE(i);
            const TouchRecord& t = touches[i];
            EXPECT_EQ(t.phase, "moved");
            EXPECT_EQ(t.frame, start + i);
            EXPECT_GT(t.at.x, touches[i - 1].at.x);
            EXPECT_GT(t.at.y, touches[i - 1].at.y);
            // On the straight line from start to end.
            EXPECT_NEAR(t.at.y - 200, (t.at.x - 100) * 2, 1e-3);
        }
        // The last move already reaches the end point, so the release adds no jump.
        EXPECT_EQ(touches[c.moves].at, Vec2(160, 320));
        EXPECT_EQ(touches.back().phase, "ended");
        EXPECT_EQ(touches.back().at, Vec2(160, 320));
        EXPECT_EQ(touches.back().frame, start + c.moves + 1);
        EXPECT_EQ(drag.framesStepped(), static_cast<uint64_t>(c.moves + 2));
        // The listener writes to `touches`, which dies with this iteration; left in place, it
        // would hear the next drag and write to a dead vector.
        Director::getInstance().getEventDispatcher().removeEventListener(listener);
    }
}

// --- keys, hooks, time -----------------------------------------------------------

TEST_F(ScriptRunnerTest, KeyIsPressedThenReleasedAFrameLaterOrAfterTheHeldTime) {
    struct KeyCase {
        const char* source;
        KeyCode key;
        uint64_t held;  // frames between press and release
    };
    // The names come in both upper and lower case. Held seconds turn into frames at 60 a second,
    // so 0.5 s is 30 and 0.25 s is 15. 0.001 s would round to 0 but still gives 1, which keeps
    // press and release in separate frames.
    const KeyCase cases[] = {{"key space", KeyCode::Space, 1},   {"key Enter", KeyCode::Return, 1},
                             {"key z", KeyCode::Z, 1},           {"key left 0.5", KeyCode::Left, 30},
                             {"key right 0.001", KeyCode::Right, 1}, {"pad a", KeyCode::PadA, 1},
                             {"pad DPLEFT 0.25", KeyCode::PadLeft, 15}, {"pad start", KeyCode::PadStart, 1}};
    struct KeyRecord {
        bool pressed;
        KeyCode key;
        uint64_t frame;
    };
    std::vector<KeyRecord> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&keys](KeyCode k, Event*) { keys.push_back({true, k, frame()}); };
    l->onKeyReleased = [&keys](KeyCode k, Event*) { keys.push_back({false, k, frame()}); };
    Node* owner = addNode(scene, "keys", Vec2(), Size());
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, owner);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // One listener serves all the cases, so the records of the last script must go first.
        keys.clear();
        const uint64_t start = frame();
        ASSERT_TRUE(play(c.source)) << error;
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_TRUE(keys[0].pressed);
        EXPECT_EQ(keys[0].key, c.key);
        EXPECT_EQ(keys[0].frame, start);
        EXPECT_FALSE(keys[1].pressed);
        EXPECT_EQ(keys[1].key, c.key);
        EXPECT_EQ(keys[1].frame, start + c.held);
        // One more frame runs after the release, so a key held for 30 frames takes 31.
        EXPECT_EQ(frame(), start + c.held + 1);
    }
}

TEST_F(ScriptRunnerTest, HoverMovesTheMouseWithoutTouching) {
    std::vector<Vec2> hovered;
    int touches = 0;
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMoved = [&hovered](Vec2 at, Event*) { hovered.push_back(at); };
    auto* touch = EventListenerTouchOneByOne::create();
    // Would count and claim a touch if hovering sent one.
    touch->onTouchBegan = [&touches](Touch*, Event*) { return ++touches > 0; };
    Node* owner = addNode(scene, "pointer", Vec2(), Size());
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(mouse, owner);
    events.addEventListenerWithSceneGraphPriority(touch, owner);
    const uint64_t start = frame();
    ASSERT_TRUE(play("hover 10 20\nhover 30.5 40")) << error;
    EXPECT_EQ(hovered, (std::vector<Vec2>{Vec2(10, 20), Vec2(30.5f, 40)}));
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(frame(), start + 2);
}

TEST_F(ScriptRunnerTest, HooksAreCalledInScriptOrder) {
    ASSERT_TRUE(play("background\nforeground\nshot shots/title.png\nbackground")) << error;
    // The shot hook gets the file name just as the script spells it, and the second `background`
    // is passed on like the first.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"background", "foreground", "shot:shots/title.png", "background"}));
    EXPECT_EQ(runner.framesStepped(), 3u);  // one after each focus change, none for the shot
}

TEST_F(ScriptRunnerTest, AdvanceClockMovesOnlyAFixedClock) {
    EXPECT_FALSE(play("advance-clock 60"));
    EXPECT_NE(error.find("line 1: advance-clock: the clock is the system's"), std::string::npos) << error;

    auto fixed = std::make_shared<ManualClock>(1000);
    Clock::setCurrent(fixed);
    // The result is kept and asserted after the clock is reset. A failed ASSERT_TRUE returns at
    // once and would leave the fixed clock set for the tests that follow.
    const bool ran = play("advance-clock 3600\nwait 1\nadvance-clock 0.6");
    Clock::setCurrent(nullptr);
    ASSERT_TRUE(ran) << error;
    // Frames do not move a fixed clock; the seconds round to the nearest whole one.
    EXPECT_EQ(fixed->unixTime(), 1000 + 3600 + 1);
    // All 60 come from `wait 1`; advance-clock steps no frames.
    EXPECT_EQ(runner.framesStepped(), 60u);
}

TEST_F(ScriptRunnerTest, WaitStepsTheClosestWholeNumberOfFrames) {
    struct WaitCase {
        const char* source;
        uint64_t frames;
    };
    // Seconds times 60, rounded to the nearest whole number: 0.01 s is 0.6 and becomes one frame,
    // 0.005 s is 0.3 and becomes none.
    const WaitCase cases[] = {
        {"wait 1.0", 60}, {"wait 0.5", 30}, {"wait 0.01", 1}, {"wait 0.005", 0}, {"wait 0", 0}, {"frames 7", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptRunner timed(recordingHooks());
        const uint64_t start = frame();
        ASSERT_TRUE(play(timed, c.source)) << error;
        EXPECT_EQ(timed.framesStepped(), c.frames);
        EXPECT_EQ(frame() - start, c.frames);
    }
}

TEST_F(ScriptRunnerTest, WaitOneSecondFinishesAOneSecondMoveExactly) {
    Node* early = addNode(scene, "early", Vec2(10, 10), Size());
    Node* whole = addNode(scene, "whole", Vec2(10, 10), Size());
    early->runAction(MoveBy::create(1.0, Vec2(120, -60)));
    whole->runAction(MoveBy::create(1.0, Vec2(120, -60)));

    // One frame short of 60, so the move is still running and x has not reached 10 + 120 = 130.
    ASSERT_TRUE(play("frames 59")) << error;
    EXPECT_LT(early->getPositionX(), 130);
    EXPECT_EQ(early->getNumberOfRunningActions(), 1u);
    early->stopAllActions();

    // `whole` has also moved for 59 frames, so it is stopped and put back before its move starts
    // again.
    whole->stopAllActions();
    whole->setPosition(10, 10);
    whole->runAction(MoveBy::create(1.0, Vec2(120, -60)));
    ASSERT_TRUE(play("wait 1.0")) << error;
    EXPECT_FLOAT_EQ(whole->getPositionX(), 130);
    EXPECT_FLOAT_EQ(whole->getPositionY(), -50);
    // The action is gone by the end of the 60th frame; no extra frame is needed to clear it away.
    EXPECT_EQ(whole->getNumberOfRunningActions(), 0u);
}

// --- expectations and failures -------------------------------------------------

TEST_F(ScriptRunnerTest, ExpectNodeFindsVisibleNodesAtAnyDepth) {
    Node* menu = addNode(scene, "menu", Vec2(), Size());
    addNode(menu, "play", Vec2(), Size());
    EXPECT_TRUE(play("expect-node menu\nexpect-node play")) << error;
    EXPECT_EQ(runner.framesStepped(), 0u);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheScript) {
    Node* hidden = addNode(scene, "hiddenSelf", Vec2(), Size(10, 10));
    hidden->setVisible(false);
    Node* closed = addNode(scene, "closedPanel", Vec2(), Size(10, 10));
    closed->setVisible(false);
    // Visible by its own flag but not on screen, since its parent is hidden, so the search must
    // not find it.
    addNode(closed, "underHidden", Vec2(), Size(10, 10));

    struct FailCase {
        const char* command;
        const char* message;
    };
    const FailCase cases[] = {
        {"expect-node hiddenSelf", "line 2: expect-node: no visible node named 'hiddenSelf'"},
        {"expect-node underHidden", "line 2: expect-node: no visible node named 'underHidden'"},
        {"expect-node nowhere", "line 2: expect-node: no visible node named 'nowhere'"},
        {"tap-node hiddenSelf", "line 2: tap-node: no visible node named 'hiddenSelf'"},
        {"tap-node nowhere", "line 2: tap-node: no visible node named 'nowhere'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        hookLog.clear();
        ScriptRunner failing(recordingHooks());
        EXPECT_FALSE(play(failing, std::string("wait 0\n") + c.command + "\nbackground"));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(hookLog.empty()) << "the line after the failure ran";
    }
}

TEST_F(ScriptRunnerTest, MissingOrFailingHooksFailTheRun) {
    struct HookCase {
        const char* source;
        bool withShotHook;
        const char* message;
    };
    // Two kinds of failure have different messages: a hook that is not set, and one that is set
    // but returns false.
    const HookCase cases[] = {
        {"shot a.png", true, "line 1: shot: could not save 'a.png'"},
        {"shot a.png", false, "line 1: shot: screenshots are not available"},
        {"background", false, "line 1: background: no handler for going to the background"},
        {"foreground", false, "line 1: foreground: no handler for going to the foreground"},
        {"resize 400 866", false, "line 1: resize: the window cannot be resized in this run"},
        {"resize 400 866", true, "line 1: resize: could not resize to 400x866"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptHooks hooks;
        // The flag covers the resize hook as well as the screenshot hook; without it all the hooks
        // stay empty.
        if (c.withShotHook) {
            hooks.takeScreenshot = [](const std::string&) { return false; };
            hooks.resizeWindow = [](int, int) { return false; };
        }
        ScriptRunner bare(hooks);
        EXPECT_FALSE(play(bare, c.source));
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
    }
}

TEST_F(ScriptRunnerTest, QuitEndsTheDirectorAndSkipsTheRest) {
    std::vector<TouchRecord> touches;
    recordTouches(touches);
    // `quit` counts as success, so the run returns true. The two touches and two frames belong to
    // the first tap; a second tap or `background` would show up in the checks below.
    ASSERT_TRUE(play("tap 5 5\nquit\ntap 6 6\nbackground")) << error;
    EXPECT_TRUE(Director::getInstance().isEndRequested());
    EXPECT_EQ(touches.size(), 2u);
    EXPECT_TRUE(hookLog.empty());
    EXPECT_EQ(runner.framesStepped(), 2u);
}

TEST_F(ScriptRunnerTest, CommandsAfterTheGameEndedItselfFail) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [](KeyCode k, Event*) {
        if (k == KeyCode::Escape) Director::getInstance().end();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(l, 1);

    EXPECT_FALSE(play("key escape\nexpect-node x"));
    EXPECT_EQ(error, "line 2: expect-node: the game has already ended");
    // Quitting a game that already ended is fine.
    EXPECT_TRUE(play("quit")) << error;
}

// --- tree dump -----------------------------------------------------------------

TEST_F(ScriptRunnerTest, PrintTreeWritesOneIndentedLinePerNodeInDrawOrder) {
    Node* menu = Layer::create();
    menu->setName("menu");
    menu->setTag(3);
    scene->addChild(menu);
    // Numbers print with at most one decimal: 12.34 becomes 12.3, 100.06 becomes 100.1, and -0.04
    // becomes 0 without a minus sign.
    Node* playButton = addNode(menu, "play", Vec2(12.34f, -0.04f), Size(100.06f, 50));
    playButton->setTag(7);
    playButton->setVisible(false);
    // Quotes in a name are escaped in the dump. A child of a hidden node is still listed, with its
    // own flag, so it reads as visible.
    addNode(playButton, "label \"big\"", Vec2(0.5f, 0), Size());
    Node* score = Node::create();
    score->setName("score");
    score->setPosition(700, 1250.5f);
    scene->addChild(score, -1);  // added last, drawn first

    ASSERT_TRUE(play("print-tree")) << error;
    // The whole text is compared, so the indent of two spaces per level and the final line break
    // matter too.
    EXPECT_EQ(out.str(),
              "Scene \"\" tag=-1 pos=(0,0) size=(720,1280) visible\n"
              "  Node \"score\" tag=-1 pos=(700,1250.5) size=(0,0) visible\n"
              "  Layer \"menu\" tag=3 pos=(0,0) size=(720,1280) visible\n"
              "    Node \"play\" tag=7 pos=(12.3,0) size=(100.1,50) hidden\n"
              "      Node \"label \\\"big\\\"\" tag=-1 pos=(0.5,0) size=(0,0) visible\n");
}

}  // namespace
