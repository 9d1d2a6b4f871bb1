// The layout reader on a small fixture document: every widget type and
// field it reads, nested lookups, timelines frame by frame, files found
// through FileUtils, and a table of broken documents.
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/UiFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// The document shared by four of the tests below, whose expected names, sizes and frame values are
// worked out from these numbers; change one here and the matching checks must follow. Some entries
// are there for an edge case: "someToolField" is an unknown field to be ignored without a word,
// the opacity key at frame 15 has its tween turned off, and the "showexit" position keys leave out
// "x".
const char* const kFixture = R"({
  "designWidth": 720, "designHeight": 1280,
  "textures": ["reader-normal.png"],
  "someToolField": {"ignored": true},
  "root": {
    "type": "Layout", "name": "root",
    "children": [
      {"type": "Widget", "name": "top", "x": 360, "y": 1280, "children": [
        {"type": "TextAtlas", "name": "curscore", "text": "120", "charMapFile": "reader-digits.png",
         "itemWidth": 10, "itemHeight": 20, "startChar": "0", "x": 5, "y": -40},
        {"type": "Button", "name": "btnpause", "normal": "reader-normal.png", "pressed": "reader-pressed.png",
         "x": 300, "y": -60, "tag": 7, "zOrder": 3, "text": "II", "fontSize": 20, "textColor": [10, 20, 30]},
        {"type": "LoadingBar", "name": "curprogress", "image": "reader-bar.png", "percent": 30,
         "direction": "right", "x": -200, "y": -100, "anchorX": 0, "anchorY": 0.5}
      ]},
      {"type": "Layout", "name": "panel", "width": 300, "height": 200, "x": 10, "y": 20, "clipping": true,
       "backgroundColor": [0, 0, 255], "backgroundOpacity": 128, "opacity": 200, "color": [255, 128, 0],
       "visible": false, "children": [
        {"type": "ImageView", "name": "deepimage", "image": "reader-normal.png", "x": 50, "y": 50,
         "scaleX": 2, "scaleY": 0.5, "rotation": 30}
      ]},
      {"type": "ScrollView", "name": "ScrollView", "width": 400, "height": 600, "innerWidth": 400,
       "innerHeight": 2000, "bounce": false, "children": [
        {"type": "Layout", "name": "Panel_level", "children": [
          {"type": "Button", "name": "1", "normal": "reader-normal.png", "x": 100, "y": 1700, "touchEnabled": false}
        ]}
      ]},
      {"type": "Text", "name": "textexp", "text": "Hello", "fontSize": 28, "hAlign": "center",
       "textColor": [1, 2, 3, 4]},
      {"type": "ImageView", "name": "stretched", "image": "reader-normal.png", "width": 200, "height": 10}
    ]
  },
  "animations": {
    "Animation0": {"startFrame": 0, "endFrame": 30, "tracks": {
      "btnpause": {
        "position": [{"frame": 0, "x": 300, "y": -60}, {"frame": 30, "x": 360, "y": 0}],
        "scale": [{"frame": 10, "x": 1, "y": 1}, {"frame": 20, "x": 2, "y": 3}],
        "rotation": [{"frame": 0, "value": 0}, {"frame": 30, "value": 90}],
        "opacity": [{"frame": 0, "value": 0}, {"frame": 15, "value": 255, "tween": false},
                    {"frame": 30, "value": 100}]
      },
      "panel": {"visible": [{"frame": 0, "value": false}, {"frame": 12, "value": true}]}
    }},
    "showexit": {"startFrame": 40, "endFrame": 50, "tracks": {
      "curscore": {"position": [{"frame": 40, "y": 0}, {"frame": 50, "y": 100}]}
    }}
  }
})";

// Counts newline characters, so a last line without one is not counted. The tests use it to check
// that one problem gives one line on stderr.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class LayoutReaderTest : public testing_support::UiTest {
protected:
    // The picture sizes matter to the tests: a widget without a width and height takes its size
    // from them, so the button becomes 100 × 40 and the bar 200 × 20. The digits picture is 100
    // wide, room for ten glyphs of the fixture's 10 × 20.
    void SetUp() override {
        UiTest::SetUp();
        testing_support::addSolidPicture("reader-normal.png", 100, 40, {255, 255, 255, 255});
        testing_support::addSolidPicture("reader-pressed.png", 100, 40, {255, 0, 0, 255});
        testing_support::addSolidPicture("reader-bar.png", 200, 20, {0, 255, 0, 255});
        testing_support::addSolidPicture("reader-digits.png", 100, 20, {255, 255, 255, 255});
    }
    // Puts the layout into the running scene, so that step() moves its timelines and the scene
    // keeps it alive. A failed load is reported here but still returns null, so callers must check
    // before using the result.
    Widget* loadFixture() {
        std::string error;
        Widget* root = LayoutReader::createFromText(kFixture, error);
        EXPECT_NE(root, nullptr) << error;
        if (root) scene->addChild(root);
        return root;
    }
    // Uses EXPECT because a fatal ASSERT can only return from a void function. The failure names
    // the missing widget, and the caller still needs its own ASSERT_NE before using the pointer.
    template <typename T>
    T* find(Widget* root, const std::string& name) {
        T* widget = Helper::seek<T>(root, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(LayoutReaderTest, FixtureBuildsEveryWidgetWithItsFields) {
    // Only one stderr capture can be open at a time. It is closed on the line after the load,
    // before any ASSERT can leave the test with it still running.
    testing::internal::CaptureStderr();
    Widget* root = loadFixture();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a clean document reports nothing";
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(720, 1280)) << "the root takes the design size";

    auto* button = find<Button>(root, "btnpause");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent()->getName(), "top");
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getLocalZOrder(), 3);
    EXPECT_EQ(button->getPosition(), Vec2(300, -60));
    // The fixture gives this button no anchor, so this is the default for a button: its centre.
    // The panel further down shows that a Layout defaults to its lower left corner, (0, 0).
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getContentSize(), Size(100, 40)) << "sized by its picture";
    EXPECT_EQ(button->getPressedTextureName(), "reader-pressed.png");
    // Also a default: the fixture says nothing of touch here, while the button named "1" turns it
    // off with "touchEnabled": false.
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getTitleText(), "II");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 20);
    EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));

    auto* score = find<TextAtlas>(root, "curscore");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "120");
    // Three digits of 10 × 20 side by side; the size follows the text, not the 100 × 20 picture.
    EXPECT_EQ(score->getContentSize(), Size(30, 20));

    auto* bar = find<LoadingBar>(root, "curprogress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 0.5f));
    // The full picture size, although the bar stands at 30 percent: progress does not change the
    // content size.
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));

    auto* panel = find<Layout>(root, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isBackGroundColorEnabled());
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0, 0, 255));
    // The background's opacity (128) and the widget's own (200) are separate fields, and neither
    // may overwrite the other.
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);
    EXPECT_EQ(panel->getOpacity(), 200);
    EXPECT_EQ(panel->getColor(), Color3B(255, 128, 0));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));

    auto* deep = find<ImageView>(root, "deepimage");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getParent(), panel);
    EXPECT_FLOAT_EQ(deep->getScaleX(), 2);
    EXPECT_FLOAT_EQ(deep->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(deep->getRotation(), 30);

    auto* view = find<ScrollView>(root, "ScrollView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 2000));
    EXPECT_FALSE(view->isBounceEnabled());
    EXPECT_TRUE(view->isTouchEnabled());
    auto* level = find<Button>(root, "1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getParent()->getName(), "Panel_level");
    // The document lists "Panel_level" as a child of the scroll view itself, but the reader hangs
    // it in the inner container, so the parent chain has one more node than the JSON.
    EXPECT_EQ(level->getParent()->getParent(), view->getInnerContainer());
    EXPECT_FALSE(level->isTouchEnabled());

    auto* text = find<Text>(root, "textexp");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 28);
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextAlignment::Center);
    // A fourth number in "textColor" is the alpha. The pause button gives three and is checked as
    // a plain Color3B.
    EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 4));

    auto* stretched = find<ImageView>(root, "stretched");
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->getContentSize(), Size(200, 10)) << "a given size stretches the picture";

    ASSERT_TRUE(root->hasAnimations());
    EXPECT_EQ(root->getAnimations()->getTimelineNames(), (std::vector<std::string>{"Animation0", "showexit"}));
}

TEST_F(LayoutReaderTest, ATimelineShowsItsKeyFrameValuesAtTheRightFrames) {
    Widget* root = loadFixture();
    ASSERT_NE(root, nullptr);
    auto* button = Helper::seek<Button>(root, "btnpause");
    Widget* panel = Helper::seekWidgetByName(root, "panel");
    int ended = 0;
    ActionTimeline* timeline = root->getAnimations()->play("Animation0", false);
    ASSERT_NE(timeline, nullptr);
    timeline->setLastFrameCallback([&ended] { ++ended; });

    // One row for each frame looked at. Position runs 60 units over 30 frames, so frame 5 adds 10
    // to both x and y. Scale has keys only at 10 and 20: it keeps the first key's value before
    // them, the last one's after them, and at frame 11 is a tenth of the way, 1.1 by 1.2. Opacity
    // climbs 17 a frame to 255 at frame 15, so frame 5 gives 85; it then stays at 255 until it
    // jumps to 100 at frame 30. The panel's visibility switches at frame 12 with nothing in
    // between.
    struct Expected {
        int frame;
        float x, y, scaleX, scaleY, rotation;
        int opacity;
        bool visible;
    };
    // Straight lines between key frames; opacity holds after its untweened key.
    const std::vector<Expected> table = {
        {0, 300, -60, 1, 1, 0, 0, false},
        {5, 300 + 60 * 5 / 30.0f, -60 + 60 * 5 / 30.0f, 1, 1, 90 * 5 / 30.0f, 85, false},
        {11, 300 + 60 * 11 / 30.0f, -60 + 60 * 11 / 30.0f, 1.1f, 1.2f, 90 * 11 / 30.0f, 187, false},
        {12, 300 + 60 * 12 / 30.0f, -60 + 60 * 12 / 30.0f, 1.2f, 1.4f, 90 * 12 / 30.0f, 204, true},
        {15, 300 + 60 * 15 / 30.0f, -60 + 60 * 15 / 30.0f, 1.5f, 2, 45, 255, true},
        {22, 300 + 60 * 22 / 30.0f, -60 + 60 * 22 / 30.0f, 2, 3, 90 * 22 / 30.0f, 255, true},
        {29, 300 + 60 * 29 / 30.0f, -60 + 60 * 29 / 30.0f, 2, 3, 87, 255, true},
        {30, 360, 0, 2, 3, 90, 100, true},
    };
    // The frame reached so far. Rows must be in rising order, as each one steps only the
    // difference: 5 frames, then 6, then 1 and so on. The first row steps 0 frames, which shows
    // that play() applies the start frame at once.
    int at = 0;
    for (const Expected& e : table) {
        SCOPED_TRACE(testing::Message() << "frame " << e.frame);
        step(e.frame - at);
        at = e.frame;
        // One engine step moves the timeline by exactly one frame.
        EXPECT_EQ(timeline->getCurrentFrame(), e.frame);
        EXPECT_NEAR(button->getPositionX(), e.x, 1e-3f);
        EXPECT_NEAR(button->getPositionY(), e.y, 1e-3f);
        EXPECT_NEAR(button->getScaleX(), e.scaleX, 1e-4f);
        EXPECT_NEAR(button->getScaleY(), e.scaleY, 1e-4f);
        EXPECT_NEAR(button->getRotation(), e.rotation, 1e-3f);
        EXPECT_EQ(button->getOpacity(), e.opacity);
        EXPECT_EQ(panel->isVisible(), e.visible);
        // The once-timeline calls back on its last frame, not one earlier.
        EXPECT_EQ(ended, e.frame == 30 ? 1 : 0);
        EXPECT_EQ(timeline->isPlaying(), e.frame < 30);
    }
    // Well past the end, the callback must not come again and the button must stay in its final
    // pose.
    step(30);
    EXPECT_EQ(ended, 1) << "called back once";
    EXPECT_EQ(button->getPosition(), Vec2(360, 0));
}

TEST_F(LayoutReaderTest, TimelinesLoopStopStartLateAndCanBeReleased) {
    Widget* root = loadFixture();
    ASSERT_NE(root, nullptr);
    LayoutAnimations* animations = root->getAnimations();
    auto* button = Helper::seek<Button>(root, "btnpause");
    auto* score = Helper::seek<TextAtlas>(root, "curscore");

    int ended = 0;
    ActionTimeline* loop = animations->play("Animation0", true);
    ASSERT_NE(loop, nullptr);
    loop->setLastFrameCallback([&ended] { ++ended; });
    step(30);
    // Frame 30 and frame 0 are the same moment of a loop, so a round is 30 steps, not 31.
    EXPECT_EQ(loop->getCurrentFrame(), 0) << "the end wraps to the start";
    EXPECT_EQ(button->getPosition(), Vec2(300, -60));
    step(45);
    // 45 steps are one full round and 15 more. The loop has passed its end twice by now, yet the
    // last-frame callback has not run: it belongs to timelines that finish.
    EXPECT_EQ(loop->getCurrentFrame(), 15);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(animations->isPlaying("Animation0"));

    animations->stop("Animation0");
    // Stopping leaves the widgets where they are, here halfway through the move, instead of
    // putting them back to the start frame.
    const Vec2 frozen = button->getPosition();
    step(7);
    EXPECT_EQ(button->getPosition(), frozen);
    EXPECT_FALSE(animations->isAnyPlaying());

    // A timeline that starts at frame 40; a key without "x" keeps the widget's x.
    ActionTimeline* late = animations->play("showexit", false);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getCurrentFrame(), 40);
    // The first key is applied by play() itself, before any step: y goes from the document's -40
    // to 0, while x stays 5.
    EXPECT_EQ(score->getPosition(), Vec2(5, 0));
    step(5);
    EXPECT_EQ(late->getCurrentFrame(), 45);
    // Frame 45 is halfway between the keys at 40 (y = 0) and 50 (y = 100).
    EXPECT_FLOAT_EQ(score->getPositionY(), 50);

    // A paused layout's timelines wait.
    root->pause();
    step(3);
    // The three paused frames are lost to the timeline, not caught up on later, so it needs five
    // more steps after resume() to reach frame 50.
    EXPECT_EQ(late->getCurrentFrame(), 45);
    root->resume();
    step(5);
    EXPECT_FALSE(late->isPlaying());

    animations->releaseActions();
    EXPECT_TRUE(animations->getTimelineNames().empty());
    testing::internal::CaptureStderr();
    // An unknown or released name is no crash: play() returns null and writes a single line that
    // names the timeline.
    EXPECT_EQ(animations->play("Animation0", false), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Animation0"), std::string::npos);
    EXPECT_EQ(lineCount(err), 1);
}

TEST_F(LayoutReaderTest, FilesAreFoundThroughFileUtilsAndTheirTimelinesByFileName) {
    namespace fs = std::filesystem;
    // The process id in the directory name keeps test runs going on at the same time from
    // overwriting or deleting each other's files.
    const fs::path dir = fs::temp_directory_path() / ("tessarine-layouts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(dir / "reader-test.json") << kFixture;
    std::ofstream(dir / "reader-broken.json") << "{\"root\": {\"type\": ";
    FileUtils& files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the search paths are saved here and put back at
    // the end; otherwise later tests would go on searching a deleted directory.
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.addSearchPath(dir.string(), true);

    Widget* root = LayoutReader::createFromFile("reader-test.json");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    EXPECT_NE(Helper::seekWidgetByName(root, "deepimage"), nullptr);
    // The source is the name as it was asked for, not the full path in the temporary directory.
    // That name is the key for the TimelineManager calls below.
    EXPECT_EQ(root->getAnimations()->getSourceFile(), "reader-test.json");
    ActionTimeline* played = TimelineManager::getInstance().playAction("reader-test.json", "Animation0");
    ASSERT_NE(played, nullptr);
    // The manager starts the layout's own timeline, not a copy, so a change made through either
    // pointer shows in both.
    EXPECT_EQ(played, root->getAnimations()->getTimeline("Animation0"));
    EXPECT_TRUE(played->isPlaying());
    TimelineManager::getInstance().releaseActions("reader-test.json");
    // Releasing by file name also empties the layout that is still in the scene; the widgets
    // themselves stay.
    EXPECT_EQ(root->getAnimations()->getTimeline("Animation0"), nullptr);

    // The pictures it names, each once; none for a broken or missing file, silently.
    std::vector<std::string> pictures = LayoutReader::picturesIn("reader-test.json");
    // Sorted so that the check does not depend on the order in which the names were gathered.
    // "reader-normal.png" appears several times in the document and must still come out once.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{"reader-bar.png", "reader-digits.png", "reader-normal.png",
                                                  "reader-pressed.png"}));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LayoutReader::picturesIn("reader-broken.json").empty());
    EXPECT_TRUE(LayoutReader::picturesIn("reader-missing.json").empty());
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());

    for (const char* bad : {"reader-missing.json", "reader-broken.json"}) {
        SCOPED_TRACE(bad);
        testing::internal::CaptureStderr();
        // Unlike createFromText(), which hands the problem back in a string, loading by file name
        // reports it on stderr itself, in one line that includes the file name.
        EXPECT_EQ(LayoutReader::createFromFile(bad), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(bad), std::string::npos) << err;
        EXPECT_EQ(lineCount(err), 1) << err;
    }

    // A layout that is gone leaves the registry.
    root->removeFromParent();
    // No frame has run since the layout was made, so the autorelease pool still holds it after it
    // leaves the scene. This step drains the pool, and with that the layout goes.
    step(1);
    EXPECT_TRUE(TimelineManager::getInstance().layoutsOf("reader-test.json").empty());
    files.setSearchPaths(savedPaths);
    fs::remove_all(dir);
}

TEST_F(LayoutReaderTest, BrokenDocumentsAreRefusedOrReadWithDefaults) {
    // The brackets are balanced, so nothing but the depth, 400 arrays within two objects, can make
    // the parser refuse this text.
    const std::string deepJson =
        std::string("{\"root\": {\"children\": ") + std::string(400, '[') + std::string(400, ']') + "}}";
    std::string deepWidgets = "{\"type\": \"Widget\", \"name\": \"w0\"}";
    // Wraps from the inside out: w0 is the innermost widget and w79 the outermost, 80 levels in
    // all. As JSON that is about 160 levels deep, which the parser accepts, so it is the reader's
    // own widget limit that gets tested.
    for (int i = 1; i < 80; ++i)
        deepWidgets =
            "{\"type\": \"Widget\", \"name\": \"w" + std::to_string(i) + "\", \"children\": [" + deepWidgets + "]}";
    deepWidgets = "{\"root\": " + deepWidgets + "}";

    struct Case {
        const char* what;
        std::string json;
        const char* problem;  // in the error (refused) or on stderr (read)
        bool refused;
        int lines;  // stderr lines when read
        // Called only for documents that are read, with a widget already known not to be null.
        std::function<void(Widget*)> check;
    };
    const auto none = [](Widget*) {};
    // Two kinds of trouble. Text that does not parse, or that has no usable root object, is
    // refused as a whole. Anything wrong further in costs only that part: the field keeps its
    // default, one line goes to stderr and the rest is still read. With "x": "left" and "y": 9 the
    // button ends up at (0, 9). The value 1e39 is valid JSON but beyond the largest float, about
    // 3.4e38, so x stays 0. An opacity of 999 is simply clamped to 255, without a report.
    const std::vector<Case> cases = {
        {"empty", "", "not valid JSON", true, 0, none},
        {"truncated", "{\"root\": {\"type\": \"Layout\"", "not valid JSON", true, 0, none},
        {"trailing garbage", "{\"root\": {}} x", "not valid JSON", true, 0, none},
        {"nested past the parser's limit", deepJson, "not valid JSON", true, 0, none},
        {"not an object", "[1, 2]", "JSON object", true, 0, none},
        {"no root", "{\"designWidth\": 10}", "\"root\"", true, 0, none},
        {"root not an object", "{\"root\": [1]}", "\"root\"", true, 0, none},
        {"unknown fields only", R"({"root": {"type": "Button", "wobble": 3, "x": 4}, "extra": []})", "", false, 0,
         [](Widget* w) { EXPECT_EQ(w->getPositionX(), 4); }},
        {"unknown type", R"({"root": {"type": "Gizmo", "name": "g"}})", "unknown type \"Gizmo\"", false, 1,
         [](Widget* w) { EXPECT_NE(dynamic_cast<Layout*>(w), nullptr); }},
        {"no type", R"({"root": {"name": "g"}})", "no \"type\"", false, 1,
         [](Widget* w) { EXPECT_NE(dynamic_cast<Layout*>(w), nullptr); }},
        {"number as text", R"({"root": {"type": "Button", "name": "b", "x": "left", "y": 9}})",
         "\"x\" should be a number", false, 1, [](Widget* w) { EXPECT_EQ(w->getPosition(), Vec2(0, 9)); }},
        {"number out of range", R"({"root": {"type": "Layout", "x": 1e39}})", "in range", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getPositionX(), 0); }},
        {"fractional tag", R"({"root": {"type": "Layout", "tag": 1.5}})", "\"tag\"", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getTag(), Node::kInvalidTag); }},
        {"negative width", R"({"root": {"type": "Layout", "width": -5, "height": 7}})", "\"width\"", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getContentSize(), Size(0, 7)); }},
        {"short colour", R"({"root": {"type": "Layout", "color": [1, 2]}})", "\"color\"", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getColor(), Color3B::white()); }},
        {"opacity past 255 is clamped", R"({"root": {"type": "Layout", "opacity": 999}})", "", false, 0,
         [](Widget* w) { EXPECT_EQ(w->getOpacity(), 255); }},
        {"flag as text", R"({"root": {"type": "Layout", "visible": "yes"}})", "true or false", false, 1,
         [](Widget* w) { EXPECT_TRUE(w->isVisible()); }},
        {"children not an array", R"({"root": {"type": "Layout", "children": {"a": 1}}})", "\"children\"", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getChildrenCount(), 0u); }},
        {"a child that is not an object", R"({"root": {"type": "Layout", "children": [3, {"type": "Layout"}]}})",
         "\"children\"", false, 1, [](Widget* w) { EXPECT_EQ(w->getChildrenCount(), 1u); }},
        {"widgets nested too deep", deepWidgets, "deeper than", false, 1,
         [](Widget* w) {
             // With w79 as level 1, w16 is level 64 and must still be built. The innermost, w0,
             // would be level 80 and is cut off, while its outer widgets remain.
             EXPECT_NE(Helper::seekWidgetByName(w, "w16"), nullptr);
             EXPECT_EQ(Helper::seekWidgetByName(w, "w0"), nullptr);
         }},
        {"bad alignment", R"({"root": {"type": "Text", "hAlign": "middle"}})", "\"hAlign\"", false, 1,
         [](Widget* w) { EXPECT_EQ(static_cast<Text*>(w)->getTextHorizontalAlignment(), TextAlignment::Left); }},
        {"bad direction", R"({"root": {"type": "LoadingBar", "direction": "up", "percent": 40}})", "\"direction\"",
         false, 1,
         [](Widget* w) {
             // The bad direction falls back to Left, and the percent in the same widget is still
             // read.
             EXPECT_EQ(static_cast<LoadingBar*>(w)->getDirection(), LoadingBar::Direction::Left);
             EXPECT_FLOAT_EQ(static_cast<LoadingBar*>(w)->getPercent(), 40);
         }},
        {"bad start character",
         R"({"root": {"type": "TextAtlas", "startChar": [], "text": "12", "charMapFile": "reader-digits.png",)"
         R"( "itemWidth": 10, "itemHeight": 20}})",
         "\"startChar\"", false, 1, [](Widget* w) { EXPECT_EQ(w->getContentSize(), Size(20, 20)); }},
        {"textures not a list", R"({"textures": "a.plist", "root": {"type": "Layout"}})", "\"textures\"", false, 1,
         none},
        {"animations not an object", R"({"root": {"type": "Layout"}, "animations": 3})", "\"animations\"", false, 1,
         [](Widget* w) { EXPECT_FALSE(w->hasAnimations()); }},
        {"track of a missing widget",
         R"({"root": {"type": "Layout", "name": "r"}, "animations": {"a": {"tracks": {"ghost": {"scale": []}}}}})",
         "no widget", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getAnimations()->getTimeline("a")->getTrackCount(), 0u); }},
        {"end before start",
         R"({"root": {"type": "Layout", "name": "r"}, "animations": {"a": {"startFrame": 9, "endFrame": 2}}})",
         "before", false, 1, [](Widget* w) { EXPECT_EQ(w->getAnimations()->getTimeline("a")->getEndFrame(), 9); }},
        {"key frame without a frame",
         R"({"root": {"type": "Layout", "name": "r"}, "animations": {"a": {"tracks": {"r": {"rotation":)"
         R"( [{"value": 4}, {"frame": 6, "value": 8}]}}}}})",
         "\"rotation\"", false, 1,
         [](Widget* w) {
             ActionTimeline* a = w->getAnimations()->getTimeline("a");
             // The key without a "frame" is dropped, but its track lives on with the other one. No
             // "endFrame" is given, so the timeline ends at that key, frame 6.
             EXPECT_EQ(a->getTrackCount(), 1u);
             EXPECT_EQ(a->getEndFrame(), 6) << "runs to its last key frame";
         }},
        {"negative frame", R"({"root": {"type": "Layout", "name": "r"}, "animations": {"a": {"startFrame": -3}}})",
         "\"startFrame\"", false, 1,
         [](Widget* w) { EXPECT_EQ(w->getAnimations()->getTimeline("a")->getStartFrame(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled in beforehand to prove that a successful read clears the string, so callers may
        // reuse one.
        std::string error = "stale";
        testing::internal::CaptureStderr();
        Widget* widget = LayoutReader::createFromText(c.json, error);
        // Closes the capture before the first check, so neither the early continue nor a failing
        // ASSERT can leave it open for the next case.
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.refused) {
            EXPECT_EQ(widget, nullptr);
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
            EXPECT_EQ(err, "") << "the caller reports it";
            continue;
        }
        ASSERT_NE(widget, nullptr) << error;
        EXPECT_EQ(error, "");
        // An exact count, so a problem reported twice fails just as one that is not reported at
        // all.
        EXPECT_EQ(lineCount(err), c.lines) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        // The widget is never added to the scene and only the autorelease pool holds it. That is
        // enough here because no frame is stepped in this loop; a check that steps would need to
        // give it an owner first.
        c.check(widget);
    }
}

}  // namespace
