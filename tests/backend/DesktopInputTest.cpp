// Desktop pieces without a window: the remembered window settings on the
// real SQLite store, controller events and a stick read as d-pad buttons, and the focus
// frame drawn by the real software renderer.
#include "engine/backend/SdlControllers.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/WindowSettings.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LaunchOptions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Works through one store in order: empty, then written by save, then read again with options laid
// over it. Each load builds a new value from the store and the options, so every step relies on
// what the save before it left behind.
TEST(WindowSettings, TheWindowComesBackAsItWasLeftUnlessTheCommandLineSaysOtherwise) {
    KeyValueStore store;
    ASSERT_TRUE(store.openInMemory());
    LaunchOptions defaults;
    // Nothing is stored yet, so load falls back to 450 by 800. With hasPosition false there is no
    // remembered place to use.
    WindowSettings first = WindowSettings::load(store, defaults);
    EXPECT_EQ(first.width, 450);
    EXPECT_EQ(first.height, 800);
    EXPECT_FALSE(first.hasPosition);
    EXPECT_FALSE(first.fullscreen);

    WindowSettings left;
    // The negative x is deliberate: -300 is a valid place and must come back with its sign.
    // Whether a place is known is told by hasPosition, not by the value of x or y.
    left.width = 1280, left.height = 720, left.hasPosition = true, left.x = -300, left.y = 40, left.fullscreen = true;
    left.save(store);
    const WindowSettings back = WindowSettings::load(store, defaults);
    EXPECT_EQ(back.width, 1280);
    EXPECT_EQ(back.height, 720);
    EXPECT_TRUE(back.hasPosition);
    EXPECT_EQ(back.x, -300);
    EXPECT_EQ(back.y, 40);
    EXPECT_TRUE(back.fullscreen);

    LaunchOptions sized;
    std::string error;
    ASSERT_TRUE(parseLaunchOptions({"--size", "400x866"}, sized, error)) << error;
    // The option replaces one part of the remembered state: 1280x720 gives way to 400x866, while x
    // stays -300 from the store.
    const WindowSettings forced = WindowSettings::load(store, sized);
    EXPECT_EQ(forced.width, 400) << "--size wins over the remembered size";
    EXPECT_EQ(forced.height, 866);
    EXPECT_EQ(forced.x, -300) << "the place is still the remembered one";

    // Storing false first means the true read below can come from nothing but the option. The last
    // load, with default options, then shows that loading with --fullscreen did not write the flag
    // back to the store.
    left.fullscreen = false;
    left.save(store);
    LaunchOptions full;
    ASSERT_TRUE(parseLaunchOptions({"--fullscreen"}, full, error)) << error;
    EXPECT_TRUE(full.fullscreen);
    EXPECT_TRUE(WindowSettings::load(store, full).fullscreen);
    EXPECT_FALSE(WindowSettings::load(store, defaults).fullscreen);
}

TEST(WindowSettings, StoredValuesOutOfRangeAreReportedAndReplacedByDefaults) {
    // The two flags say which half of the stored state survives. Size and place are judged apart:
    // 640x480 at x 99999 keeps its size but loses its place, while -5x-5 at 10,10 becomes 450x800
    // and keeps its place.
    struct Case {
        int width, height, x, y;
        bool sizeKept, placeKept;
    };
    const Case cases[] = {
        {0, 800, 10, 10, false, true},       {450, 99999, 10, 10, false, true},
        {-5, -5, 10, 10, false, true},       {640, 480, 99999, 0, true, false},
        {640, 480, 0, -40000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
        KeyValueStore store;
        ASSERT_TRUE(store.openInMemory());
        // The keys are written directly instead of through save, so load meets the bad numbers
        // exactly as a store could hold them.
        store.setIntegerForKey(WindowSettings::kWidthKey, c.width);
        store.setIntegerForKey(WindowSettings::kHeightKey, c.height);
        store.setIntegerForKey(WindowSettings::kXKey, c.x);
        store.setIntegerForKey(WindowSettings::kYKey, c.y);
        // Load is the one call between starting and ending the capture, so the newline count below
        // measures its output alone.
        testing::internal::CaptureStderr();
        const WindowSettings got = WindowSettings::load(store, LaunchOptions{});
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(got.width, c.sizeKept ? c.width : 450);
        EXPECT_EQ(got.height, c.sizeKept ? c.height : 800);
        EXPECT_EQ(got.hasPosition, c.placeKept);
        // One report per load, even for -5x-5 where width and height are both out of range.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        EXPECT_NE(err.find("window"), std::string::npos) << err;
    }
}

// The stick has two thresholds: a side is taken at 16000 and let go below 8000. Between them the
// answer depends on what was held before, so a stick trembling around one value does not press and
// release repeatedly.
TEST(StickAsButtons, PushingPastTheThresholdHoldsASideAndTheGapStopsChatter) {
    struct Step {
        int value;
        int held;
    };
    // The order matters. 12000 gives 1 because 16000 came before it, whereas 15000 from rest gives
    // 0. At the lower edge -8000 still holds and 7999 releases. Going from 20000 to -20000
    // switches sides in one update, with no 0 in between.
    const std::vector<Step> steps = {
        {0, 0},       {15000, 0},  {16000, 1},  {12000, 1},  {9000, 1},   {7999, 0},   {-15999, 0},
        {-16000, -1}, {-8000, -1}, {-7000, 0},  {20000, 1},  {-20000, -1}, {32767, 1}, {0, 0},
    };
    // One object takes all the steps, since update relies on the side it already holds.
    StickAsButtons stick;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i << " value " << steps[i].value);
        EXPECT_EQ(stick.update(steps[i].value), steps[i].held);
    }
}

class ControllerEventsTest : public testing_support::EngineTest {};

TEST_F(ControllerEventsTest, ButtonsReachTheGameAsKeysAndOtherEventsAreLeftAlone) {
    std::vector<std::string> heard;
    auto* keys = EventListenerKeyboard::create();
    // Both callbacks keep a reference to the local list, so the listener has to be removed before
    // the test returns. The checks are EXPECT and not ASSERT, so a failed one still reaches that
    // removal.
    keys->onKeyPressed = [&heard](KeyCode k, Event*) { heard.push_back(std::string(keyCodeName(k)) + " down"); };
    keys->onKeyReleased = [&heard](KeyCode k, Event*) { heard.push_back(std::string(keyCodeName(k)) + " up"); };
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.addEventListenerWithFixedPriority(keys, 1);

    SdlControllers controllers;
    // The result of handle says whether the event belonged to a controller, not whether a key was
    // sent: the guide button returns true yet adds nothing to the list.
    auto button = [&](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = which;
        return controllers.handle(e, events);
    };
    EXPECT_TRUE(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_TRUE(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE)) << "a controller event, ignored";
    EXPECT_EQ(heard, (std::vector<std::string>{"pad-a down", "pad-a up", "pad-dpleft down"}));

    // A stick of a controller never opened, a pulled-out one and other events change nothing.
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 77;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // 30000 is well past the 16000 a stick needs to hold a side, so only the unknown controller id
    // 77 keeps this from becoming a d-pad press.
    axis.caxis.value = 30000;
    EXPECT_TRUE(controllers.handle(axis, events));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 77;
    EXPECT_TRUE(controllers.handle(removed, events));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // False leaves the event for other handling; a keyboard event is not a controller's to
    // consume.
    EXPECT_FALSE(controllers.handle(key, events));
    EXPECT_EQ(heard.size(), 3u);
    events.removeEventListener(keys);
}

// The surface is 360x640 for a 720x1280 design, so one pixel covers two design units. The 7-unit
// gold band is therefore about 3.5 pixels wide, which is why the tests sample its middle.
class FocusFrameRenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = SdlRenderer::createSoftware(360, 640);
        ASSERT_NE(renderer, nullptr);
        Director& d = Director::getInstance();
        d.setFrameSize(Size(360, 640));
        d.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedHeight);
        // The Director is given a bare pointer while the fixture keeps ownership, so TearDown must
        // clear it before the renderer is freed.
        d.setRenderer(renderer.get());
        button = ui::Widget::create();
        button->setContentSize(Size(200, 100));
        button->setPosition(Vec2(360, 640));
        button->setTouchEnabled(true);
        scene->addChild(button);
        ring = ui::FocusRing::create();
        ring->addButton(button);
        // Order 5 places the ring after the button, which is added with the default order.
        scene->addChild(ring, 5);
        step(1);
    }
    void TearDown() override {
        Director::getInstance().setRenderer(nullptr);
        EngineTest::TearDown();
        renderer.reset();
    }
    // The colour drawn at a design point.
    Color4B at(float x, float y) {
        // Every sample draws a new frame first, so a test can move or hide the button and read the
        // result at once, without stepping the engine.
        Director::getInstance().drawScene();
        Image frame;
        EXPECT_TRUE(renderer->readPixels(frame));
        const Vec2 px = Director::getInstance().convertToWindow(Vec2(x, y));
        const uint8_t* p = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Gold or its light inner line, over the black backdrop.
    static bool isGold(Color4B c) { return c.r > 180 && c.g > 130 && c.r - c.b > 40; }

    std::unique_ptr<SdlRenderer> renderer;
    ui::Widget* button = nullptr;
    ui::FocusRing* ring = nullptr;
};

TEST_F(FocusFrameRenderTest, AGoldFrameSurroundsTheFocusedButtonOnlyWhileKeysAreInUse) {
    // The button's box spans x 260..460, y 590..690; the gold band lies 6 to 13 units outside it.
    const float band = ui::FocusRing::kGap + ui::FocusRing::kGoldWidth / 2;
    // One point in the middle of each side of the band. With a gap of 6 and a width of 7 the
    // offset is about 9.5, so the first point lies near y 699.5.
    const Vec2 onTheFrame[] = {{360, 690 + band}, {360, 590 - band}, {260 - band, 640}, {460 + band, 640}};
    for (const Vec2& p : onTheFrame) EXPECT_FALSE(isGold(at(p.x, p.y))) << "no frame before a key";

    // This is a static switch, not a property of one ring. It is turned on after the four points
    // were found empty, so the gold seen next is due to it.
    ui::FocusRing::setKeysInUse(true);
    for (const Vec2& p : onTheFrame) {
        const Color4B c = at(p.x, p.y);
        EXPECT_TRUE(isGold(c)) << p.x << "," << p.y << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
    EXPECT_FALSE(isGold(at(360, 640))) << "the button itself is not covered";
    // y 750 is far beyond the band's outer edge at 703.
    EXPECT_FALSE(isGold(at(360, 690 + 60))) << "nor what lies well away from it";

    // It follows the button when it moves, and goes with it when it hides.
    button->setPosition(Vec2(360, 300));
    // Centred on y 300 and 100 high, the button now ends at 350, so the band is sought near 359.5.
    // The old spot must be empty as well, or the frame would have been left behind.
    EXPECT_TRUE(isGold(at(360, 350 + band)));
    EXPECT_FALSE(isGold(at(360, 690 + band)));
    button->setVisible(false);
    EXPECT_FALSE(isGold(at(360, 350 + band)));
}

}  // namespace
