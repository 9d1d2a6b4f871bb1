// Widgets on the real scene graph and dispatcher: which touches they claim,
// what they report, how they look pressed or disabled, how much of a loading
// bar is drawn, and where clipping panels cut.
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// SetUp registers pictures under these names, and the tests create widgets with the same strings.
// A name changed in one place only would turn an ordinary case into a missing-picture case.
const char* const kNormal = "widget-test-normal.png";
const char* const kPressed = "widget-test-pressed.png";
const char* const kDisabled = "widget-test-disabled.png";
const char* const kBar = "widget-test-bar.png";
// Touch points below are worked out from this size: a button centred at (200, 300) covers x
// 150..250 and y 280..320.
constexpr float kButtonW = 100, kButtonH = 40;

// Gives the word that the expected logs are written with, so a failed comparison prints readable
// event names instead of enum numbers.
std::string nameOf(TouchEventType type) {
    switch (type) {
        case TouchEventType::Began:
            return "Began";
        case TouchEventType::Moved:
            return "Moved";
        case TouchEventType::Ended:
            return "Ended";
        case TouchEventType::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the four cases above. With no default label in the switch, a
    // compiler can still warn when an enumerator is added and not handled.
    return "?";
}

// Fixture for the widget tests. Listeners from `listen` append to one shared `log`, and the
// drawing tests compare textures with the pointers kept here. Googletest builds a new fixture for
// each TEST_F, so `log` starts empty there, but table-driven tests run their cases in one fixture
// and must clear it themselves.
class WidgetTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The returned pointers are kept because the drawing tests identify a picture by its
        // texture pointer, not by its pixels. The bar gets its own size, 200 x 20, used again when
        // its texture region is checked.
        normal = testing_support::addSolidPicture(kNormal, kButtonW, kButtonH, {255, 255, 255, 255});
        pressed = testing_support::addSolidPicture(kPressed, kButtonW, kButtonH, {255, 0, 0, 255});
        disabled = testing_support::addSolidPicture(kDisabled, kButtonW, kButtonH, {90, 90, 90, 255});
        bar = testing_support::addSolidPicture(kBar, 200, 20, {0, 255, 0, 255});
    }

    // A button centred at `at` that logs "<name>.<event>".
    Button* addButton(const std::string& name, Vec2 at, Node* parent = nullptr, int z = 0) {
        // `at` is in the space of the parent, and a null `parent` means the scene. A caller that
        // moves the parent afterwards moves the button on screen too.
        Button* button = Button::create(kNormal);
        button->setName(name);
        button->setPosition(at);
        listen(button, name);
        (parent ? parent : scene)->addChild(button, z);
        return button;
    }
    // The lambda copies `name`, so a temporary string may be passed, but it reaches `log` through
    // `this`, so the widget must not report events after the fixture is gone.
    void listen(Widget* widget, const std::string& name) {
        widget->addTouchEventListener(
            [this, name](Ref*, TouchEventType type) { log.push_back(name + "." + nameOf(type)); });
    }

    Texture2D *normal = nullptr, *pressed = nullptr, *disabled = nullptr, *bar = nullptr;
    // Events from different widgets land here in order of arrival, so one comparison checks both
    // who heard a touch and who heard it first.
    std::vector<std::string> log;
};

// Replays scripted touches on a new button for each case and compares the event log, the click
// count and, after each phase, the highlight.
TEST_F(WidgetTest, ButtonReportsEndedOnlyWhenTheTouchEndsInside) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, Vec2>> touch;  // b(egan) m(oved) e(nded) c(ancelled)
        std::vector<std::string> expected;
        int clicks;
    };
    // The button covers x 150..250 and y 280..320, so `inToo` at (240, 310) is a second point
    // inside it and `out` at (400, 300) lies 150 units past its right edge.
    const Vec2 in(200, 300), inToo(240, 310), out(400, 300);
    // Where the finger is at the end decides between Ended and Canceled: a move outside still
    // reports Moved, and coming back makes it a click again. A system cancel gives no click even
    // though its point is inside.
    const std::vector<Case> cases = {
        {"tap", {{'b', in}, {'e', inToo}}, {"b.Began", "b.Ended"}, 1},
        {"slide off", {{'b', in}, {'m', out}, {'e', out}}, {"b.Began", "b.Moved", "b.Canceled"}, 0},
        {"off and back",
         {{'b', in}, {'m', out}, {'m', inToo}, {'e', inToo}},
         {"b.Began", "b.Moved", "b.Moved", "b.Ended"},
         1},
        {"ends outside unmoved", {{'b', in}, {'e', out}}, {"b.Began", "b.Canceled"}, 0},
        {"cancelled by the system", {{'b', in}, {'c', in}}, {"b.Began", "b.Canceled"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Button* button = addButton("b", Vec2(200, 300));
        // The counter belongs to this iteration and the listener holds it by reference, which is
        // one reason the button is removed before the iteration ends.
        int clicks = 0;
        button->addClickEventListener([&clicks](Ref*) { ++clicks; });
        for (const auto& [phase, p] : c.touch) {
            if (phase == 'b') press(p);
            if (phase == 'm') move(p);
            if (phase == 'e') release(p);
            if (phase == 'c') dispatcher().dispatchTouchCancelled(0, p);
            // Held inside means highlighted; outside or done means not.
            const bool held = phase == 'b' || phase == 'm';
            // In "off and back" the expected highlight goes on, off, on, off: the move to `out`
            // fails the hit test, `inToo` passes it, and after the release `held` is false
            // wherever the finger was.
            EXPECT_EQ(button->isHighlighted(), held && button->hitTest(p)) << phase;
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(clicks, c.clicks);
        button->removeFromParent();
    }
}

// A button whose picture is missing keeps a stand-in touch area, so the
// screen stays usable; a picture found later, or a size given, still wins.
TEST_F(WidgetTest, AButtonWithAMissingPictureCanStillBeTapped) {
    // The capture covers just the failed load on "lost" and ends before `bare` is created, so the
    // message found must come from loadTextureNormal on a button that already had a picture.
    testing::internal::CaptureStderr();
    Button* button = addButton("lost", Vec2(200, 300));
    button->loadTextureNormal("widget-test-no-such-picture.png");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("widget-test-no-such-picture.png"), std::string::npos) << err;
    EXPECT_EQ(button->getContentSize().width, kButtonW) << "a size already there is kept";

    Button* bare = Button::create("widget-test-no-such-picture.png");
    bare->setName("bare");
    bare->setPosition(Vec2(500, 300));
    listen(bare, "bare");
    scene->addChild(bare);
    EXPECT_EQ(bare->getContentSize().width, Button::kStandInSide);
    EXPECT_EQ(bare->getContentSize().height, Button::kStandInSide);
    press(Vec2(500, 300));
    release(Vec2(500, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"bare.Began", "bare.Ended"}));
    bare->loadTextureNormal(kNormal);
    EXPECT_EQ(bare->getContentSize().width, kButtonW);
    EXPECT_EQ(Button::create("")->getContentSize().width, 0) << "no picture asked for, no stand-in";
}

// Puts a touchable full-size panel behind the button, so a refused touch is proved by the panel
// hearing it and not merely by silence from the button.
TEST_F(WidgetTest, OnlyAVisibleEnabledTouchableWidgetClaimsTouchesInsideItsBox) {
    struct Case {
        const char* what;
        std::function<void(Button*, Layout* holder)> setUp;
        Vec2 at;
        bool claims;
    };
    const Vec2 centre(200, 300);
    // The box cases sit close to the border: (249, 319) is one unit inside the corner at (250,
    // 320), and (252, 300) is two units past the right edge.
    const std::vector<Case> cases = {
        {"plain", [](Button*, Layout*) {}, centre, true},
        {"edge of the box", [](Button*, Layout*) {}, centre + Vec2(kButtonW / 2 - 1, kButtonH / 2 - 1), true},
        {"just outside the box", [](Button*, Layout*) {}, centre + Vec2(kButtonW / 2 + 2, 0), false},
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }, centre, false},
        {"only dimmed", [](Button* b, Layout*) { b->setBright(false); }, centre, true},
        {"hidden", [](Button* b, Layout*) { b->setVisible(false); }, centre, false},
        {"parent hidden", [](Button*, Layout* h) { h->setVisible(false); }, centre, false},
        {"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }, centre, false},
        {"cut off by a clipping parent",
         [](Button*, Layout* h) {
             // The button still covers y 280..320, but its parent now shows only y 280..300. The
             // tap at y 310 is therefore on the button yet in the part cut off, and must fall
             // through.
             h->setClippingEnabled(true);
             h->setContentSize(Size(200, 20));  // covers y 280..300 of the parent only
             h->setPosition(100, 280);
         },
         centre + Vec2(0, 10), false},
        {"inside a clipping parent",
         [](Button*, Layout* h) {
             // Same window as the case before, but the tap at y 290 lies in both the window and
             // the button, so clipping alone must not refuse a touch.
             h->setClippingEnabled(true);
             h->setContentSize(Size(200, 20));
             h->setPosition(100, 280);
         },
         centre + Vec2(0, -10), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A touchable panel under everything hears what the button lets through.
        Layout* under = Layout::create();
        under->setContentSize(Size(720, 1280));
        under->setTouchEnabled(true);
        listen(under, "under");
        // Order -1 keeps the panel behind the holder, which has the default order. The holder is
        // not made touchable here, so it should not take the touch in between.
        scene->addChild(under, -1);
        Layout* holder = Layout::create();
        holder->setContentSize(Size(720, 1280));
        scene->addChild(holder);
        Button* button = addButton("b", Vec2(200, 300), holder);
        // The holder may move; keep the button where the case expects it.
        c.setUp(button, holder);
        // This must follow `setUp`, since the conversion depends on where the holder ended up.
        // With the holder at (100, 280), the centre (200, 300) becomes (100, 20) in its space, and
        // the button stays at the same place on screen.
        button->setPosition(holder->convertToNodeSpace(centre));
        tap(c.at);
        const std::vector<std::string> claimed = {"b.Began", "b.Ended"};
        const std::vector<std::string> through = {"under.Began", "under.Ended"};
        // Comparing the whole log also catches a touch heard by both widgets, or by neither.
        EXPECT_EQ(log, c.claims ? claimed : through);
        under->removeFromParent();
        // The button is a child of the holder and leaves the scene with it.
        holder->removeFromParent();
    }
}

// Covers a press that arrives by a call instead of a finger. Both events and the click must be
// there as soon as the call returns, while the pressed look outlasts them and ends after some
// frames.
TEST_F(WidgetTest, APressWithoutTouchReportsATapAndShowsThePressedLookForAMoment) {
    struct Case {
        const char* what;
        std::function<void(Button*)> setUp;
        bool presses;
    };
    const Case cases[] = {
        {"plain", [](Button*) {}, true},
        {"only dimmed", [](Button* b) { b->setBright(false); }, true},
        {"disabled", [](Button* b) { b->setEnabled(false); }, false},
        {"hidden", [](Button* b) { b->setVisible(false); }, false},
        {"touch off", [](Button* b) { b->setTouchEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Button* button = addButton("b", Vec2(200, 300));
        int clicks = 0;
        button->addClickEventListener([&clicks](Ref*) { ++clicks; });
        c.setUp(button);
        // The return value tells whether the button accepted the press. A refusal must leave no
        // trace: no events, no click and no highlight.
        EXPECT_EQ(button->pressWithoutTouch(), c.presses);
        const std::vector<std::string> tapped = {"b.Began", "b.Ended"};
        EXPECT_EQ(log, c.presses ? tapped : std::vector<std::string>());
        EXPECT_EQ(clicks, c.presses ? 1 : 0);
        EXPECT_EQ(button->isHighlighted(), c.presses);
        // Turns seconds into frames at 60 a second. The cast drops any fraction, and the two extra
        // frames make up for that with some slack: 0.12 s, for example, would give 7 + 2 = 9
        // frames.
        step(static_cast<int>(Widget::kKeyPressLookSeconds * 60) + 2);
        EXPECT_FALSE(button->isHighlighted());
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, TheTopmostButtonSwallowsTheTouch) {
    // The two boxes cover x 150..250 and x 170..270, so the taps at x 210 hit both and only the
    // order and the widget states decide who reports.
    Button* bottom = addButton("bottom", Vec2(200, 300), nullptr, 1);
    addButton("top", Vec2(220, 300), nullptr, 2);
    tap(Vec2(210, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"top.Began", "top.Ended"}));

    // Drawn order decides, not arrival: raising the bottom one makes it win.
    log.clear();
    bottom->setLocalZOrder(3);
    tap(Vec2(210, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.Began", "bottom.Ended"}));

    // A top button that does not claim lets the one below have it.
    log.clear();
    // The bottom button keeps order 3, so it is still in front when disabled. The touch must pass
    // through it to "top" at order 2.
    bottom->setEnabled(false);
    tap(Vec2(210, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"top.Began", "top.Ended"}));

    // Without swallowing, both hear it.
    log.clear();
    // The button must be enabled again first, or it would not claim the touch at all and the
    // swallow setting would go untested.
    bottom->setEnabled(true);
    bottom->setSwallowTouches(false);
    tap(Vec2(210, 300));
    // Being in front with order 3, "bottom" hears each phase first. Both get Began before either
    // gets Ended.
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.Began", "top.Began", "bottom.Ended", "top.Ended"}));
}

// Renders each state and checks the draw call itself: which texture, how wide, where centred and
// what tint.
TEST_F(WidgetTest, ButtonLooksPressedWhileHeldAndGreyWhenDisabled) {
    struct Case {
        const char* what;
        bool pressedPicture, disabledPicture;
        char state;  // n(ormal), p(ressed), d(isabled)
        char drawn;  // n(ormal), p(ressed) or d(isabled) picture
        float width;
        uint8_t tint;
    };
    // Where a state has no picture of its own, the normal one is drawn with a change: zoomed from
    // 100 to 110 units when held, tinted when disabled. The last case supplies a pressed picture
    // to show that it is not borrowed for the disabled look.
    const std::vector<Case> cases = {
        {"normal", true, true, 'n', 'n', kButtonW, 255},
        {"held, with a pressed picture", true, false, 'p', 'p', kButtonW, 255},
        {"held, without one: zoomed", false, false, 'p', 'n', kButtonW * 1.1f, 255},
        {"disabled, with a disabled picture", false, true, 'd', 'd', kButtonW, 255},
        {"disabled, without one: grey", true, false, 'd', 'n', kButtonW, Button::kDisabledTint.r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* button = Button::create(kNormal, c.pressedPicture ? kPressed : "", c.disabledPicture ? kDisabled : "");
        button->setPosition(360, 640);
        scene->addChild(button);
        // The press goes to a point on screen, so the button has to be in the scene already.
        if (c.state == 'p') press(Vec2(360, 640));
        if (c.state == 'd') button->setEnabled(false);
        const auto calls = drawnCalls();
        // An assert rather than an expect, because the lines below index the first call.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].texture, c.drawn == 'p' ? pressed : c.drawn == 'd' ? disabled : normal);
        const Rect box = testing_support::boxOf(calls[0]);
        EXPECT_NEAR(box.size.width, c.width, 0.01f);
        // Zoomed about the centre: the centre stays put.
        EXPECT_NEAR(box.getMidX(), 360, 0.01f);
        // The tint is read from the vertex colour, not the picture, so 255 here means the picture
        // is drawn unchanged.
        EXPECT_EQ(calls[0].vertices[0].color.r, c.tint);
        // Ends the touch before the button goes, so the next case does not start with a finger
        // still down.
        if (c.state == 'p') release(Vec2(360, 640));
        button->removeFromParent();
    }
}

// Checks the drawn box and the texture coordinates separately: a bar that squeezed the whole
// picture into a shorter box would pass the first check and fail the second.
TEST_F(WidgetTest, LoadingBarDrawsItsShareOfThePicture) {
    // A frame of a sheet too: the crop must stay inside the frame's region.
    const Rect frameRect(16, 8, 100, 10);
    Texture2D* sheet = testing_support::addSolidPicture("widget-test-sheet.png", 128, 32, {0, 0, 255, 255});
    // The frame is registered under its own name, which the Plist cases below look up in the frame
    // cache instead of loading a picture.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, frameRect), "widget-test-bar-frame");

    struct Case {
        float percent;
        LoadingBar::Direction direction;
        bool fromSheet;
    };
    const std::vector<Case> cases = {
        {0, LoadingBar::Direction::Left, false},   {25, LoadingBar::Direction::Left, false},
        {50, LoadingBar::Direction::Right, false}, {100, LoadingBar::Direction::Left, false},
        {150, LoadingBar::Direction::Left, false}, {-20, LoadingBar::Direction::Right, false},
        {40, LoadingBar::Direction::Left, true},   {75, LoadingBar::Direction::Right, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% "
                                        << (c.direction == LoadingBar::Direction::Left ? "left" : "right")
                                        << (c.fromSheet ? " from a sheet" : ""));
        LoadingBar* loading = c.fromSheet ? LoadingBar::create("widget-test-bar-frame", 0, TextureResType::Plist)
                                          : LoadingBar::create(kBar);
        loading->setDirection(c.direction);
        loading->setPercent(c.percent);
        // With the anchor in the corner, the left edge of a full bar sits at x 100 whatever the
        // scale, which the expected edges below rely on.
        loading->setAnchorPoint(Vec2(0, 0));
        loading->setPosition(100, 500);
        loading->setScale(2);
        scene->addChild(loading);

        // Percentages outside 0..100 are expected to be clamped: 150 draws the full bar, and -20
        // counts as 0 and draws nothing.
        const float share = std::clamp(c.percent, 0.0f, 100.0f) / 100.0f;
        EXPECT_FLOAT_EQ(loading->getPercent(), share * 100);
        // The content size must stay that of the full picture at any percent. For the plain bar
        // this gives 200 * 2 = 400, so 25 percent is 100 wide.
        const float fullWidth = loading->getContentSize().width * 2;
        const auto calls = drawnCalls();
        // An empty bar must produce no draw call at all, not a quad of zero width.
        if (share == 0) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            const Rect box = testing_support::boxOf(calls[0]);
            EXPECT_NEAR(box.size.width, fullWidth * share, 0.01f);
            // A Left bar keeps its left edge, while a Right bar keeps its right edge and starts
            // later: at 50 percent the plain bar begins at 100 + 400 * 0.5 = 300.
            const float left = c.direction == LoadingBar::Direction::Left ? 100 : 100 + fullWidth * (1 - share);
            EXPECT_NEAR(box.getMinX(), left, 0.01f);
            // The texture is cut the same way, not squeezed.
            const Texture2D* tex = c.fromSheet ? sheet : bar;
            const Rect region = c.fromSheet ? frameRect : Rect(0, 0, 200, 20);
            // For the sheet frame, u0 is 16 / 128 = 0.125 and uw is 100 / 128 = 0.78125. At 75
            // percent from the right the cut is 0.5859 wide and starts at 0.125 + 0.78125 * 0.25 =
            // 0.3203.
            const float u0 = region.getMinX() / tex->getPixelsWide(), uw = region.size.width / tex->getPixelsWide();
            const Rect uv = testing_support::uvBoxOf(calls[0]);
            EXPECT_NEAR(uv.size.width, uw * share, 1e-5f);
            const float uLeft = c.direction == LoadingBar::Direction::Left ? u0 : u0 + uw * (1 - share);
            EXPECT_NEAR(uv.getMinX(), uLeft, 1e-5f);
        }
        loading->removeFromParent();
    }
}

// Checks the clip box handed to the renderer and that it is popped again, then that switching
// clipping off removes both.
TEST_F(WidgetTest, ClippingPanelsLimitDrawingToTheirWindowBox) {
    Layout* outer = Layout::create();
    outer->setContentSize(Size(300, 150));
    outer->setPosition(100, 200);
    outer->setClippingEnabled(true);
    outer->setBackGroundColor(Color3B(0, 0, 255));
    // This child neither clips nor has a background, so it must add no clip box and no draw call
    // to the counts below.
    Layout* plain = Layout::create();
    plain->setContentSize(Size(50, 50));
    outer->addChild(plain);
    scene->addChild(outer);

    // Besides returning the draw calls, drawnCalls refreshes `lastClips` and `lastPops`, so those
    // describe the latest rendering only.
    const auto calls = drawnCalls();
    // Window pixels, y down: the panel spans y 1280-350 .. 1280-200.
    ASSERT_EQ(lastClips.size(), 1u);
    EXPECT_FLOAT_EQ(lastClips[0].getMinX(), 100);
    EXPECT_FLOAT_EQ(lastClips[0].getMinY(), 1280 - 350);
    EXPECT_FLOAT_EQ(lastClips[0].size.width, 300);
    EXPECT_FLOAT_EQ(lastClips[0].size.height, 150);
    // One pop for the one clip box: without it, the clip would go on cutting whatever is drawn
    // after the panel.
    EXPECT_EQ(lastPops, 1);
    // The background is one flat-colour quad over the box.
    ASSERT_EQ(calls.size(), 1u);
    // A null texture is what marks a flat-colour quad. The background colour was given without
    // alpha and must come out opaque.
    EXPECT_EQ(calls[0].texture, nullptr);
    EXPECT_EQ(calls[0].vertices[0].color, Color4B(0, 0, 255, 255));

    outer->setClippingEnabled(false);
    // Called for its refresh of the clip records; the returned draw calls are not needed.
    drawnCalls();
    EXPECT_TRUE(lastClips.empty());
    EXPECT_EQ(lastPops, 0);
}

TEST_F(WidgetTest, SeekWidgetByNameFindsNestedWidgetsAndChecksTypes) {
    Layout* root = Layout::create();
    root->setName("root");
    Widget* middle = Widget::create();
    middle->setName("middle");
    Node* plainNode = Node::create();  // not a widget: searched through, never returned
    plainNode->setName("deep");
    // Shares its name with the plain node above it. A search that stopped at the first matching
    // name, or did not look below plain nodes, would miss this widget.
    ImageView* deep = ImageView::create();
    deep->setName("deep");
    deep->setTag(42);
    root->addChild(middle);
    middle->addChild(plainNode);
    plainNode->addChild(deep);
    scene->addChild(root);

    // The search starts with the given widget itself, not with its children.
    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), deep);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 42), deep);
    EXPECT_EQ(Helper::seek<ImageView>(root, "deep"), deep);
    // The name matches but the widget is an ImageView, so the typed search gives null rather than
    // a pointer of the wrong type.
    EXPECT_EQ(Helper::seek<Button>(root, "deep"), nullptr);
    // The search goes downwards only: "root" is the parent of `middle` and is not found from
    // there.
    EXPECT_EQ(Helper::seekWidgetByName(middle, "root"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "missing"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "root"), nullptr);
}

// The text widget is checked through its getters alone and never joins the scene, so the draw
// calls at the end come from the digits.
TEST_F(WidgetTest, TextWidgetsKeepTheirStringsAndSizeFollowsTheCharacterMap) {
    Text* text = Text::create("Hello", "", 30);
    text->setTextColor(Color4B(1, 2, 3, 255));
    text->setTextHorizontalAlignment(TextAlignment::Right);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextAlignment::Right);

    testing_support::addSolidPicture("widget-test-digits.png", 100, 20, {255, 255, 255, 255});
    // The 100 x 20 picture holds ten cells of 10 x 20, with "0" as the first character. Three
    // characters therefore measure 3 * 10 = 30 by 20, and the five set below measure 50 by 20.
    TextAtlas* digits = TextAtlas::create("123", "widget-test-digits.png", 10, 20, "0");
    EXPECT_EQ(digits->getContentSize(), Size(30, 20));
    digits->setString("12345");
    EXPECT_EQ(digits->getString(), "12345");
    EXPECT_EQ(digits->getContentSize(), Size(50, 20));
    digits->setPosition(100, 100);
    digits->setAnchorPoint(Vec2(0, 0));
    scene->addChild(digits);
    const auto calls = drawnCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Each character is a quad of two triangles, so five characters make 30 vertices, gathered in
    // a single draw call.
    EXPECT_EQ(calls[0].vertices.size(), 5u * 6u);
    EXPECT_NEAR(testing_support::boxOf(calls[0]).size.width, 50, 0.01f);
}

}  // namespace
