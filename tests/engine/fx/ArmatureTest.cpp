// Armatures on the real scene graph, stepped in exact frames: bones follow
// their key frames, parents carry children, displays switch, and events and
// movement notices arrive on the right frames.
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kPiD = 3.14159265358979323846;

// Bind pose and key values of the fixture below, for the expectations.
constexpr float kRootX = 100, kRootY = 50, kArmX = 10, kHandX = 5;
// These repeat numbers written in the JSON below, and nothing ties the two together: a change to
// "slide", "swing" or "kick" has to be made in both places.
constexpr float kSlideToX = 200, kSlideToY = 80, kSlideOpacity = 55;
constexpr int kSlideKey = 10;
constexpr float kSwingTurn = 90;
// With 90 degrees over 30 frames the arm turns 3 degrees per frame.
constexpr int kSwingLength = 30;
constexpr int kKickHit = 5, kKickLength = 12;

// A key's "x" is the bone's position itself, not an offset from the bind pose: "ease" runs from 0
// to 100 although the root is bound at 100. A first key without values starts from the bind pose,
// and a later one keeps what the key before it had, so "slide" stays at x 200 from frame 10 to 20.
// Events sit on the hand's timelines alone, which listen() checks.
const char* const kRig = R"({
  "version": 1,
  "textures": ["rig/root.png", "rig/armA.png", "rig/armB.png", "rig/hand.png"],
  "armatures": [{
    "name": "rig",
    "bones": [
      {"name": "root", "display": "rig/root.png", "x": 100, "y": 50},
      {"name": "arm", "parent": "root", "displays": ["rig/armA.png", "rig/armB.png"], "x": 10, "z": -1},
      {"name": "hand", "parent": "arm", "display": "rig/hand.png", "x": 5, "anchorX": 0}
    ],
    "movements": [
      {"name": "slide", "duration": 20, "timelines": [{"bone": "root", "frames": [
        {"frame": 0}, {"frame": 10, "x": 200, "y": 80, "opacity": 55}, {"frame": 20}]}]},
      {"name": "ease", "duration": 10, "timelines": [{"bone": "root", "frames": [
        {"frame": 0, "x": 0, "tween": "sineIn"}, {"frame": 10, "x": 100}]}]},
      {"name": "swing", "duration": 30, "loop": true, "timelines": [
        {"bone": "arm", "frames": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": 90}]},
        {"bone": "hand", "frames": [{"frame": 0, "event": "tick"}, {"frame": 10, "event": "beat"},
                                     {"frame": 20, "event": "tock"}]}]},
      {"name": "flip", "duration": 20, "timelines": [{"bone": "arm", "frames": [
        {"frame": 0}, {"frame": 10, "display": 1}, {"frame": 15, "display": -1}, {"frame": 18, "display": 0}]}]},
      {"name": "kick", "duration": 12, "timelines": [{"bone": "hand", "frames": [
        {"frame": 0, "event": "begin"}, {"frame": 5, "event": "hit"}, {"frame": 12, "event": "end"}]}]},
      {"name": "kickFast", "duration": 12, "speed": 2, "timelines": [{"bone": "hand", "frames": [
        {"frame": 0, "event": "begin"}, {"frame": 5, "event": "hit"}, {"frame": 12, "event": "end"}]}]}
    ]
  }]
})";

Texture2D* makePicture(int w, int h, uint8_t shade, const std::string& name) {
    Image image;
    image.allocate(w, h);
    // Bytes 3, 7, 11 and so on are alpha and become 255. The other three of each pixel get
    // `shade`, which makes an opaque grey.
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = i % 4 == 3 ? 255 : shade;
    return Texture2D::createWithImage(std::move(image), name);
}

// Counts newlines, so an unfinished last line is not included.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Remembers which textures are drawn, in order.
class DrawOrderRenderer : public Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    // One entry per draw call, so a texture drawn twice appears twice. The pointers are only
    // compared, not owned.
    void drawTriangles(const Texture2D* texture, const Vertex*, int, BlendMode) override { drawn.push_back(texture); }
    bool readPixels(Image&) override { return false; }
    std::vector<const Texture2D*> drawn;
};

// What a listener heard, with the engine frame it arrived in.
struct Heard {
    // Taken from the fixture's own counter of engine frames, not from the animation's position.
    int frame;
    std::string what;  // "start", "complete", "loop" or the frame event's name
    // Set for frame events alone: `origin` is the frame of the key, `current` the animation frame
    // reached when the event fired. Movement notices leave both at -1, so an expected {12,
    // "complete"} matches without naming them.
    int origin = -1, current = -1;
    bool operator==(const Heard& o) const {
        return frame == o.frame && what == o.what && origin == o.origin && current == o.current;
    }
};

// GoogleTest prints values through this operator when a comparison fails. It has to be in the
// namespace of Heard to be found.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{" << h.frame << " " << h.what << " " << h.origin << " " << h.current << "}";
}

// Each test starts with the four rig pictures cached and kRig loaded, then makes its own armature.
// `frame`, `heard` and `movementSeen` connect the stepping helpers with the listeners.
class ArmatureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ArmatureDataManager::getInstance().removeAll();
        // mkdtemp fills in the X's within this string, so `dir` can be taken from it only after
        // the call.
        std::string pattern = (fs::temp_directory_path() / "tessarine-armature-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        const struct {
            const char* key;
            int w, h;
        } pictures[] = {{"rig/root.png", 8, 8}, {"rig/armA.png", 4, 2}, {"rig/armB.png", 6, 3}, {"rig/hand.png", 2, 2}};
        for (const auto& p : pictures) {
            // The shade depends on the width: 8 gives 160 and 2 gives 40. A picture wider than 12
            // would go past 255 and wrap in the cast.
            Texture2D* texture = makePicture(p.w, p.h, static_cast<uint8_t>(p.w * 20), p.key);
            TextureCache::getInstance().addTexture(p.key, texture);
            textures.push_back(p.key);
        }
        // Comes after the pictures, because kRig names them and they exist in the cache only. If
        // the load fails, the assertion ends SetUp() and GoogleTest skips the test body.
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(writeFile("rig.ExportJson", kRig)));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance().removeAll();
        for (const std::string& key : textures) TextureCache::getInstance().removeTextureForKey(key);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }

    std::string writeFile(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // Creates no folders, so `name` must lie directly in `dir`. The temporary stream closes
        // the file before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    Texture2D* picture(const std::string& key) { return TextureCache::getInstance().getTextureForKey(key); }

    // Returns null when create() fails, and then adds nothing to the scene.
    Armature* makeRig() {
        Armature* armature = Armature::create("rig");
        if (armature) scene->addChild(armature);
        return armature;
    }
    // Listens to both kinds of notice, stamping each with the engine frame.
    void listen(Armature* armature) {
        // Both callbacks write to the fixture through `this`. Setting a callback again replaces
        // it, which a later test uses to swap the frame event listener while keeping this one.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                // The notice must name the movement the test expects, so `movementSeen` has to be
                // set before the first step after play().
                EXPECT_EQ(id, movementSeen);
                const char* what = type == MovementEventType::Start      ? "start"
                                   : type == MovementEventType::Complete ? "complete"
                                                                         : "loop";
                heard.push_back({frame, what});
            });
        armature->getAnimation()->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& name, int origin, int current) {
                EXPECT_EQ(bone->getName(), "hand");
                heard.push_back({frame, name, origin, current});
            });
    }
    void stepCounted(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step, so notices from the first step carry frame 1, not 0. A count
            // of 0 does nothing, which lets the tests check a pose straight after play().
            ++frame;
            step(1);
        }
    }
    // Picks the entries with one name and keeps their order of arrival.
    std::vector<Heard> heardOnly(const std::string& what) const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.what == what) out.push_back(h);
        return out;
    }

    fs::path dir;
    std::vector<std::string> textures;
    std::vector<Heard> heard;
    std::string movementSeen;
    // Counts from the start of the test. A test that makes several rigs has to set it back to 0
    // itself.
    int frame = 0;
};

TEST_F(ArmatureTest, BuildsNestedBonesAtTheirBindPoseDrawnInZOrder) {
    Armature* rig = makeRig();
    ASSERT_NE(rig, nullptr);
    Bone* root = rig->getBone("root");
    Bone* arm = rig->getBone("arm");
    Bone* hand = rig->getBone("hand");
    // Everything below dereferences the three bones, so a missing one ends the test here.
    ASSERT_TRUE(root && arm && hand);
    EXPECT_EQ(rig->getBone("nose"), nullptr);
    EXPECT_EQ(root->getParent(), rig);
    EXPECT_EQ(arm->getParentBone(), root);
    EXPECT_EQ(hand->getParentBone(), arm);
    EXPECT_EQ(root->getPosition(), Vec2(kRootX, kRootY));
    EXPECT_EQ(hand->getDisplay()->getTexture(), picture("rig/hand.png"));
    // The file gives anchorX 0 and no anchorY, which leaves the vertical anchor at the middle.
    EXPECT_EQ(hand->getDisplay()->getAnchorPoint(), Vec2(0, 0.5f));
    // Nothing is rotated in the bind pose, so the offsets along the chain simply add up: 100 + 10
    // + 5 = 115 across, and 50 up from the root alone.
    EXPECT_EQ(hand->convertToWorldSpace(Vec2()), Vec2(kRootX + kArmX + kHandX, kRootY));

    // The arm (z -1) goes behind the root's picture; the hand rides on the arm, after its picture.
    DrawOrderRenderer renderer;
    scene->visit(renderer, RenderState());
    const std::vector<const Texture2D*> expected = {picture("rig/armA.png"), picture("rig/hand.png"),
                                                    picture("rig/root.png")};
    // The whole list is compared, so a picture drawn twice, or the arm's unused second picture,
    // would fail as well.
    EXPECT_EQ(renderer.drawn, expected);
}

TEST_F(ArmatureTest, BoneReachesKeyFrameValuesOnTheirFrames) {
    Armature* rig = makeRig();
    rig->getAnimation()->play("slide");
    Bone* root = rig->getBone("root");
    int at = 0;
    // Target 0 takes no step, so play() itself must already put the bone on frame 0. Target 25
    // lies past the end at 20 and checks that the last pose is held.
    for (int target : {0, 1, 5, 10, 15, 20, 25}) {
        stepCounted(target - at);
        at = target;
        SCOPED_TRACE(target);
        // Stops at 1 from frame 10 on, since the key at 20 changes nothing. Frame 5 gives t 0.5,
        // which means x 150, y 65 and opacity 155.
        const float t = std::min(target, kSlideKey) / static_cast<float>(kSlideKey);
        // Exactly on the frame, not a rounding error next to it.
        EXPECT_EQ(rig->getAnimation()->getCurrentFrame(), static_cast<double>(std::min(target, 20)));
        EXPECT_FLOAT_EQ(root->getPositionX(), kRootX + (kSlideToX - kRootX) * t);
        EXPECT_FLOAT_EQ(root->getPositionY(), kRootY + (kSlideToY - kRootY) * t);
        // Opacity is a whole number, so the interpolated value is rounded, not cut off: a float
        // result just under 155 still counts as 155.
        EXPECT_EQ(root->getDisplay()->getOpacity(), std::lround(255 + (kSlideOpacity - 255) * t));
    }
}

TEST_F(ArmatureTest, EasedKeyFrameFollowsItsCurve) {
    Armature* rig = makeRig();
    rig->getAnimation()->play("ease");
    int at = 0;
    for (int target : {0, 2, 5, 8, 10}) {
        stepCounted(target - at);
        at = target;
        // The sine-in curve over 10 frames: 0 at frame 0, about 29.3 at frame 5 where a straight
        // line would give 50, and 100 at frame 10.
        const double expected = 100 * (1 - std::cos(target / 10.0 * kPiD / 2));
        EXPECT_NEAR(rig->getBone("root")->getPositionX(), expected, 1e-3) << "frame " << target;
    }
    // Sine-in starts slower than a straight line.
    EXPECT_LT(100 * (1 - std::cos(0.5 * kPiD / 2)), 50);
}

TEST_F(ArmatureTest, ParentRotationCarriesTheChildBone) {
    Armature* rig = makeRig();
    // Moves the armature off the origin so that its own position has to show up in the world
    // coordinates too.
    rig->setPosition(40, 60);
    // The 0 asks for a single pass although the file says "loop". Looping, frame 30 would wrap to
    // frame 0 and the arm would be back at 0 degrees instead of 90.
    rig->getAnimation()->play("swing", -1, 0);
    Bone* hand = rig->getBone("hand");
    int at = 0;
    for (int target : {0, 10, 15, 30}) {
        stepCounted(target - at);
        at = target;
        SCOPED_TRACE(target);
        // Clockwise: the arm's x axis turns from (1, 0) towards (0, -1).
        const double angle = kSwingTurn * target / kSwingLength * kPiD / 180;
        const Vec2 world = hand->convertToWorldSpace(Vec2());
        EXPECT_NEAR(world.x, 40 + kRootX + kArmX + kHandX * std::cos(angle), 1e-3);
        EXPECT_NEAR(world.y, 60 + kRootY - kHandX * std::sin(angle), 1e-3);
        EXPECT_FLOAT_EQ(hand->getRotation(), 0);  // the hand itself never turns
    }
}

TEST_F(ArmatureTest, DisplayIndexSwitchesPicturesAndMinusOneHides) {
    Armature* rig = makeRig();
    rig->getAnimation()->play("flip");
    Bone* arm = rig->getBone("arm");
    // The frames lie on both sides of each switch, 9 and 10, 14 and 15, 17 and 18, because a
    // display index has to hold until its key and then jump, not blend.
    const struct {
        int frame;
        const char* picture;  // null: hidden
    } cases[] = {{0, "rig/armA.png"}, {9, "rig/armA.png"}, {10, "rig/armB.png"}, {14, "rig/armB.png"},
                 {15, nullptr},       {17, nullptr},       {18, "rig/armA.png"}};
    int at = 0;
    for (const auto& c : cases) {
        stepCounted(c.frame - at);
        at = c.frame;
        SCOPED_TRACE(c.frame);
        // A new renderer for each case, so that draws from an earlier frame are not counted.
        DrawOrderRenderer renderer;
        scene->visit(renderer, RenderState());
        const auto drawnArm = [&](const char* key) {
            return std::count(renderer.drawn.begin(), renderer.drawn.end(), picture(key)) > 0;
        };
        if (c.picture) {
            EXPECT_EQ(arm->getDisplay()->getTexture(), picture(c.picture));
            // The two arm pictures differ in size, 4 by 2 and 6 by 3, so the switch must resize
            // the sprite as well as change its texture.
            EXPECT_EQ(arm->getDisplay()->getContentSize(), picture(c.picture)->getContentSize());
            EXPECT_TRUE(drawnArm(c.picture));
        } else {
            EXPECT_EQ(arm->getDisplayIndex(), -1);
            EXPECT_TRUE(arm->getDisplay()->isEmpty());
            EXPECT_FALSE(drawnArm("rig/armA.png") || drawnArm("rig/armB.png"));
            // Hiding the arm's picture leaves the hand it carries on screen.
            EXPECT_TRUE(drawnArm("rig/hand.png"));
        }
    }
}

TEST_F(ArmatureTest, FrameEventsAndCompleteArriveOnTheirFramesOnce) {
    Armature* rig = makeRig();
    listen(rig);
    movementSeen = "kick";
    rig->getAnimation()->play("kick");
    EXPECT_TRUE(heard.empty());  // nothing from inside play()
    // Runs 20 frames past the end, so that a notice sent twice or late would land in `heard`.
    stepCounted(kKickLength + 20);
    // The first step already moves to frame 1, so "begin", keyed at 0, arrives with origin 0 and
    // current 1. On frame 12 the event "end" comes before "complete", and the exact comparison
    // fixes that order.
    const std::vector<Heard> expected = {{1, "start"},
                                         {1, "begin", 0, 1},
                                         {kKickHit, "hit", kKickHit, kKickHit},
                                         {kKickLength, "end", kKickLength, kKickLength},
                                         {kKickLength, "complete"}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(rig->getAnimation()->isComplete());
    EXPECT_FALSE(rig->getAnimation()->isPlaying());
    // A finished movement rests on its last frame and keeps its name, unlike one ended by stop().
    EXPECT_EQ(rig->getAnimation()->getCurrentFrameIndex(), kKickLength);
    EXPECT_EQ(rig->getAnimation()->getCurrentMovementID(), "kick");
}

TEST_F(ArmatureTest, LoopReportsEachWrapAndFiresEventsAgain) {
    Armature* rig = makeRig();
    listen(rig);
    movementSeen = "swing";
    rig->getAnimation()->play("swing");
    const int passes = 3;
    // 95 steps wrap at 30, 60 and 90 and leave the animation 5 frames into a fourth pass.
    stepCounted(kSwingLength * passes + 5);
    std::vector<Heard> loops, ticks, beats, tocks;
    for (int pass = 0; pass < passes; ++pass) {
        const int begin = pass * kSwingLength;
        loops.push_back({begin + kSwingLength, "loop"});
        // Frame 0 of a pass is reached at the wrap; the very first one in the first step.
        ticks.push_back({pass == 0 ? 1 : begin, "tick", 0, pass == 0 ? 1 : 0});
        beats.push_back({begin + 10, "beat", 10, 10});
        tocks.push_back({begin + 20, "tock", 20, 20});
    }
    // The wrap at 90 opens the fourth pass, which gets as far as its tick but not to the beat at
    // frame 10.
    ticks.push_back({passes * kSwingLength, "tick", 0, 0});
    EXPECT_EQ(heardOnly("loop"), loops);
    EXPECT_EQ(heardOnly("tick"), ticks);
    EXPECT_EQ(heardOnly("beat"), beats);
    EXPECT_EQ(heardOnly("tock"), tocks);
    EXPECT_TRUE(heardOnly("complete").empty());
    EXPECT_EQ(heardOnly("start").size(), 1u);
    EXPECT_TRUE(rig->getAnimation()->isPlaying());
    EXPECT_EQ(rig->getAnimation()->getCurrentFrameIndex(), 5);
    // A looping movement asked to play once stops instead of wrapping.
    heard.clear();
    // The last argument overrides "loop": true from the file. Twice the length is stepped, so a
    // wrap would be noticed.
    rig->getAnimation()->play("swing", -1, 0);
    stepCounted(kSwingLength * 2);
    EXPECT_TRUE(heardOnly("loop").empty());
    EXPECT_EQ(heardOnly("complete").size(), 1u);
}

TEST_F(ArmatureTest, SpeedScalesTheFramesEventsArriveOn) {
    const struct {
        const char* movement;
        // "kickFast" has speed 2 in the file, so with scale 1 it must run like "kick" with scale
        // 2. A scale of 7 jumps over frame 5 in the first step.
        float speedScale;
        int rateNum, rateDen;  // animation frames per engine frame, as a fraction
    } cases[] = {{"kick", 1, 1, 1}, {"kick", 2, 2, 1}, {"kickFast", 1, 2, 1}, {"kick", 7, 7, 1}, {"kick", 0.7f, 7, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " x" + std::to_string(c.speedScale));
        heard.clear();
        frame = 0;
        Armature* rig = makeRig();
        listen(rig);
        movementSeen = c.movement;
        rig->getAnimation()->setSpeedScale(c.speedScale);
        rig->getAnimation()->play(c.movement);
        // The first engine frame at which the movement has reached `keyFrame`.
        const auto arrival = [&](int keyFrame) { return (keyFrame * c.rateDen + c.rateNum - 1) / c.rateNum; };
        stepCounted(arrival(kKickLength) + 2);
        const int hitAt = arrival(kKickHit);
        // `current` is where the step landed, rounded down: at 7/10 step 8 is at 5.6 and reports
        // 5, at speed 7 step 1 reports 7. `origin` remains the key's frame, 5.
        const std::vector<Heard> hits = {{hitAt, "hit", kKickHit, hitAt * c.rateNum / c.rateDen}};
        EXPECT_EQ(heardOnly("hit"), hits);  // once, even when a step skips past it
        const std::vector<Heard> completes = {{arrival(kKickLength), "complete"}};
        EXPECT_EQ(heardOnly("complete"), completes);
        // Otherwise this rig would go on being stepped in the next case and report into the same
        // list.
        rig->removeFromParent();
    }
}

TEST_F(ArmatureTest, ListenerPlayingAnotherMovementEndsTheOldOnesNotices) {
    Armature* rig = makeRig();
    listen(rig);
    // Replaces the frame event listener that listen() set. The movement listener stays, so
    // `movementSeen` is changed before the nested play() and the Start of "slide" passes its
    // check.
    rig->getAnimation()->setFrameEventCallFunc([this, rig](Bone*, const std::string& name, int origin, int current) {
        heard.push_back({frame, name, origin, current});
        // "end" shares its frame with kick's Complete, which must then never arrive.
        if (name == "end") {
            movementSeen = "slide";
            rig->getAnimation()->play("slide");
        }
    });
    movementSeen = "kick";
    rig->getAnimation()->play("kick");
    stepCounted(kKickLength + 1);
    // The new movement does not start within the step that asked for it: "end" arrives on 12, the
    // Start of "slide" on 13.
    const std::vector<Heard> tail = {{kKickLength, "end", kKickLength, kKickLength}, {kKickLength + 1, "start"}};
    ASSERT_GE(heard.size(), tail.size());
    // Looks at the last two entries only; the size check above keeps `end() - 2` inside the
    // vector.
    EXPECT_EQ(std::vector<Heard>(heard.end() - 2, heard.end()), tail);
    EXPECT_TRUE(heardOnly("complete").empty());
    EXPECT_EQ(rig->getAnimation()->getCurrentMovementID(), "slide");
    EXPECT_EQ(rig->getAnimation()->getCurrentFrameIndex(), 1);
}

TEST_F(ArmatureTest, ListenerMayRemoveItsArmatureFromTheScene) {
    Armature* rig = makeRig();
    int completes = 0;
    // The armature leaves the scene from inside its own step. The engine has to finish that step
    // without trouble, and the test does not touch `rig` again afterwards.
    rig->getAnimation()->setMovementEventCallFunc([&](Armature* armature, MovementEventType type, const std::string&) {
        // Start also comes through this callback and has to be let pass, or the armature would be
        // gone before it finished.
        if (type != MovementEventType::Complete) return;
        ++completes;
        armature->removeFromParent();
    });
    rig->getAnimation()->play("kick");
    // The extra steps run on a scene that no longer holds the armature, so a second Complete would
    // be counted here.
    stepCounted(kKickLength + 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, MissingArmatureGivesNullWithOneLine) {
    testing::internal::CaptureStderr();
    Armature* none = Armature::create("ghost");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(lineCount(err), 1u);
    EXPECT_NE(err.find("ghost"), std::string::npos);
}

TEST_F(ArmatureTest, MissingMovementLogsAndChangesNothing) {
    Armature* rig = makeRig();
    listen(rig);
    movementSeen = "slide";
    rig->getAnimation()->play("slide");
    stepCounted(4);
    const Vec2 before = rig->getBone("root")->getPosition();
    // Counted after "slide" has sent its Start, so a refused request that announced a new movement
    // would show up as one more entry.
    const size_t heardBefore = heard.size();
    // Tries both ways to ask for something absent: an unknown name, and an index far beyond the
    // six movements in kRig.
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::internal::CaptureStderr();
        if (attempt == 0)
            rig->getAnimation()->play("moonwalk");
        else
            rig->getAnimation()->playWithIndex(99);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(err), 1u) << err;
        EXPECT_EQ(rig->getAnimation()->getCurrentMovementID(), "slide");
        EXPECT_EQ(rig->getAnimation()->getCurrentFrameIndex(), 4);
        EXPECT_EQ(rig->getBone("root")->getPosition(), before);
    }
    // The movement that was playing goes on as if nothing was asked.
    stepCounted(1);
    // The fifth frame of "slide": 100 + 100 * 5 / 10 = 150, the same as without the two failed
    // requests.
    EXPECT_FLOAT_EQ(rig->getBone("root")->getPositionX(), kRootX + (kSlideToX - kRootX) * 5 / kSlideKey);
    EXPECT_EQ(heard.size(), heardBefore);
}

TEST_F(ArmatureTest, PauseStopAndBlendFromThePreviousPose) {
    Armature* rig = makeRig();
    ArmatureAnimation* animation = rig->getAnimation();
    Bone* root = rig->getBone("root");
    animation->play("slide");
    stepCounted(kSlideKey);
    animation->pause();
    // Time goes on for the scene while the animation is paused, so the index has to stay at 10.
    stepCounted(5);
    EXPECT_EQ(animation->getCurrentFrameIndex(), kSlideKey);
    EXPECT_FALSE(animation->isPlaying());
    animation->resume();
    EXPECT_TRUE(animation->isPlaying());

    // Blending over 4 frames from x 200 towards "ease" frame 0 (x 0), then playing it.
    animation->play("ease", 4);
    for (int i = 1; i <= 4; ++i) {
        stepCounted(1);
        // Each blend frame takes a quarter of the way from 200 to 0: 150, 100, 50, 0. The movement
        // itself waits on frame 0 meanwhile.
        EXPECT_FLOAT_EQ(root->getPositionX(), kSlideToX * (1 - i / 4.0f)) << i;
        EXPECT_EQ(animation->getCurrentFrameIndex(), 0);
    }
    // Since the blend used up none of the movement's own frames, 5 more steps reach frame 5 of
    // "ease", where x is about 29.3.
    stepCounted(5);
    EXPECT_NEAR(root->getPositionX(), 100 * (1 - std::cos(0.5 * kPiD / 2)), 1e-3);

    // stop() keeps the pose but forgets the movement, so the ID becomes empty. After pause() the
    // position is kept and resume() can carry on.
    animation->stop();
    const Vec2 held = root->getPosition();
    stepCounted(5);
    EXPECT_EQ(root->getPosition(), held);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "");
}

}  // namespace
