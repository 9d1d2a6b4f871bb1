// The armature file reader: what a good document yields, and how every kind
// of broken document is refused with a message naming the faulty field.
#include "engine/fx/ArmatureData.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The expected curves are computed in double, so their own rounding stays far below the bound used
// in the comparison.
constexpr double kPiD = 3.14159265358979323846;

// A small valid file; the broken cases below each damage one thing in it.
const char* const kBase = R"({
  "version": 1,
  "textures": ["p.png", "q.png"],
  "plists": ["sheet.plist"],
  "armatures": [{
    "name": "a",
    "bones": [
      {"name": "b", "displays": ["p.png", "q.png"], "x": 3, "y": -4, "scaleX": 2, "scaleY": 0.5,
       "rotation": 30, "anchorX": 0, "anchorY": 1, "z": 2},
      {"name": "c", "parent": "b", "display": "frame_c"}
    ],
    "movements": [{
      "name": "m", "duration": 10, "loop": true, "speed": 1.5, "durationTo": 4,
      "timelines": [{"bone": "b", "frames": [
        {"frame": 0, "tween": "backOut"},
        {"frame": 5, "x": 9, "opacity": 7, "display": 1, "event": "hit"},
        {"frame": 10, "display": -1, "tween": "instant"}
      ]}]
    }]
  }]
})";

// Parses `kBase` anew on each call, so a caller may damage the tree without affecting the next
// case. EXPECT_TRUE is used because GoogleTest's ASSERT macros return without a value and do not
// compile in a function that returns one.
Json::Value baseDocument() {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = kBase;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    return root;
}

// Turns an edited tree back into text, since the reader under test takes text. The empty
// indentation puts it all on one line.
std::string write(const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, root);
}

TEST(ArmatureData, ReadsEveryFieldAndFillsLeftOutKeyFrameValues) {
    ArmatureFileData file;
    std::string error;
    ASSERT_TRUE(parseArmatureFile(kBase, file, error)) << error;
    EXPECT_EQ(file.textures, (std::vector<std::string>{"p.png", "q.png"}));
    EXPECT_EQ(file.plists, (std::vector<std::string>{"sheet.plist"}));
    // The sizes are asserted because the lines after them index into the lists.
    ASSERT_EQ(file.armatures.size(), 1u);
    const ArmatureData& arm = file.armatures[0];
    ASSERT_EQ(arm.bones.size(), 2u);
    const BoneData& b = arm.bones[0];
    EXPECT_EQ(b.displays, (std::vector<std::string>{"p.png", "q.png"}));
    // -1 marks a bone without a parent. The name in `parent` is resolved to a position in the same
    // list, so bone `c` gets index 0 for `b`.
    EXPECT_EQ(b.parentIndex, -1);
    EXPECT_FLOAT_EQ(b.x, 3);
    EXPECT_FLOAT_EQ(b.y, -4);
    EXPECT_FLOAT_EQ(b.scaleX, 2);
    EXPECT_FLOAT_EQ(b.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(b.rotation, 30);
    EXPECT_FLOAT_EQ(b.anchorX, 0);
    EXPECT_FLOAT_EQ(b.anchorY, 1);
    EXPECT_EQ(b.z, 2);
    EXPECT_EQ(arm.bones[1].parentIndex, 0);
    // A single `display` is stored as a list of one, so both spellings end up in the same field.
    EXPECT_EQ(arm.bones[1].displays, (std::vector<std::string>{"frame_c"}));
    // Bone `c` gives no anchor, so it falls back to the middle.
    EXPECT_FLOAT_EQ(arm.bones[1].anchorX, 0.5f);

    const MovementData* m = arm.findMovement("m");
    // Asserted because the checks below read through the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->duration, 10);
    EXPECT_TRUE(m->loop);
    EXPECT_FLOAT_EQ(m->speed, 1.5f);
    EXPECT_EQ(m->durationTo, 4);
    ASSERT_EQ(m->timelines.size(), 1u);
    EXPECT_EQ(m->timelines[0].boneIndex, 0);
    // Key frames are complete once read: a value left out is filled in from an earlier source, so
    // a change to that filling shows up in the checks below.
    const auto& keys = m->timelines[0].frames;
    ASSERT_EQ(keys.size(), 3u);
    // The first key frame starts from the bind pose.
    EXPECT_FLOAT_EQ(keys[0].x, b.x);
    EXPECT_FLOAT_EQ(keys[0].scaleY, b.scaleY);
    EXPECT_FLOAT_EQ(keys[0].rotation, b.rotation);
    // The bone gives no opacity or display index, so the first key gets the fixed values 255 and
    // 0.
    EXPECT_EQ(keys[0].opacity, 255);
    EXPECT_EQ(keys[0].displayIndex, 0);
    EXPECT_EQ(keys[0].tween, TweenEasing::BackOut);
    EXPECT_EQ(keys[1].frame, 5);
    EXPECT_FLOAT_EQ(keys[1].x, 9);
    // Frame 5 gives no y, so -4 comes down from the bone by way of the first key.
    EXPECT_FLOAT_EQ(keys[1].y, b.y);
    EXPECT_EQ(keys[1].opacity, 7);
    EXPECT_EQ(keys[1].event, "hit");
    // Later key frames repeat the one before, except its event.
    EXPECT_FLOAT_EQ(keys[2].x, 9);
    EXPECT_EQ(keys[2].opacity, 7);
    // -1 is an accepted index although it names no entry of the list; the broken cases below show
    // that -2 is refused.
    EXPECT_EQ(keys[2].displayIndex, -1);
    EXPECT_EQ(keys[2].tween, TweenEasing::Instant);
    // A repeated event would make the `hit` of frame 5 occur a second time at frame 10.
    EXPECT_TRUE(keys[2].event.empty());
}

TEST(ArmatureData, EasingsStartAtZeroEndAtOneAndKeepTheirShape) {
    // Each expected curve is written out here as its own formula, so a slip in easeTween is not
    // carried over into the check.
    const struct {
        TweenEasing easing;
        std::function<double(double)> curve;
    } cases[] = {
        {TweenEasing::Linear, [](double t) { return t; }},
        {TweenEasing::SineIn, [](double t) { return 1 - std::cos(t * kPiD / 2); }},
        {TweenEasing::SineOut, [](double t) { return std::sin(t * kPiD / 2); }},
        {TweenEasing::SineInOut, [](double t) { return (1 - std::cos(t * kPiD)) / 2; }},
        {TweenEasing::QuadIn, [](double t) { return t * t; }},
        {TweenEasing::QuadOut, [](double t) { return t * (2 - t); }},
        {TweenEasing::BackOut,
         [](double t) { return 1 + 2.70158 * std::pow(t - 1, 3) + 1.70158 * std::pow(t - 1, 2); }},
        {TweenEasing::Instant, [](double t) { return t < 1 ? 0.0 : 1.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tweenEasingName(c.easing));
        // Both ends matter because a tween has to leave one key at 0 and reach the next at 1, or
        // the pose would jump. BackOut meets this at the start since 1 - 2.70158 + 1.70158 = 0,
        // and Instant stays at 0 until t is 1.
        EXPECT_FLOAT_EQ(easeTween(c.easing, 0), 0);
        EXPECT_FLOAT_EQ(easeTween(c.easing, 1), 1);
        // The ends alone cannot tell the curves apart, but the inner points can: at 0.5 QuadIn
        // gives 0.25 and QuadOut 0.75. The bound of 1e-5 leaves room for float input and results.
        for (double t : {0.1, 0.25, 0.5, 0.8})
            EXPECT_NEAR(easeTween(c.easing, static_cast<float>(t)), c.curve(t), 1e-5);
    }
    // At 0.8 the curve is 1 - 2.70158 * 0.008 + 1.70158 * 0.04, about 1.046. Code that uses an
    // eased value must not assume that it stays between 0 and 1.
    EXPECT_GT(easeTween(TweenEasing::BackOut, 0.8f), 1.0f);  // overshoots before settling
}

TEST(ArmatureData, BrokenTextIsRefusedOnOneLine) {
    const std::string base = kBase;
    std::string deep;
    // A parser that recurses for each open bracket needs a depth limit, and reaching that limit
    // has to come back as an ordinary error rather than an exception or a crash.
    for (int i = 0; i < 100000; ++i) deep += '[';
    // Some rows fail as JSON text, others in the shape of a well-formed document. A list at the
    // root parses and is then refused for not being an object, while a bare string is already
    // refused by the strict parser. Comments, duplicate keys and NaN count as bad text too.
    const struct {
        const char* label;
        std::string text;
        const char* expected;
    } cases[] = {
        {"empty", "", "document: not valid JSON"},
        {"half a document", base.substr(0, base.size() / 2), "document: not valid JSON"},
        {"trailing text", base + " x", "document: not valid JSON"},
        {"comment", "// hi\n" + base, "document: not valid JSON"},
        {"duplicate key", R"({"armatures": [], "armatures": []})", "document: not valid JSON"},
        {"NaN", R"({"armatures": [{"name": "a", "bones": [{"name": "b", "x": NaN}]}]})", "document: not valid JSON"},
        {"deep nesting", deep, "document: not valid JSON"},
        {"list at the root", "[1, 2]", "document: must be an object"},
        {"string at the root", "\"a\"", "document: not valid JSON"},
        {"no armatures", "{}", "armatures: missing"},
        {"line break and NUL in a field name", R"({"bad\u000a\u0000name": 1, "armatures": []})",
         "document: unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ArmatureFileData file;
        // Filled beforehand to show that a refused parse empties the output instead of leaving old
        // data in it.
        file.textures.push_back("stale");
        std::string error;
        EXPECT_FALSE(parseArmatureFile(c.text, file, error));
        // rfind with start 0 can match at the front alone, so this is a starts-with check and the
        // rest of the message is free to change.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        // The JSON parser's own messages span several lines, and one row has an escaped line break
        // in a field name, so either could bring a line break into the message.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(file.textures.empty() && file.armatures.empty());
    }
}

// Each row makes one change to a document that is otherwise valid and gives the start of the
// message it must cause.
TEST(ArmatureData, EachBrokenFieldIsNamedInTheMessage) {
    using Edit = std::function<void(Json::Value&)>;
    // These helpers walk to one part of the tree. The `-> Json::Value&` return type is needed:
    // without it the lambdas would return copies, and an edit would be lost before the document is
    // written.
    const auto arm = [](Json::Value& r) -> Json::Value& { return r["armatures"][0]; };
    const auto bone = [arm](Json::Value& r, int i) -> Json::Value& { return arm(r)["bones"][i]; };
    const auto move = [arm](Json::Value& r) -> Json::Value& { return arm(r)["movements"][0]; };
    const auto key = [move](Json::Value& r, int i) -> Json::Value& { return move(r)["timelines"][0]["frames"][i]; };
    // The rows mark out the ranges. A key may sit at frame 10 of a movement of duration 10, as in
    // the base, but not at 11. With two displays the index runs from -1 to 1, and opacity ends at
    // 255. A parent must stand earlier in the list than its child, which rules out loops among the
    // bones.
    const struct {
        const char* label;
        // Assigning to the index just past the end of a Json array extends it, which is how some
        // rows add a second armature, movement or timeline.
        Edit edit;
        // Paths give list positions, such as `bones[1]`, rather than names, so they still work
        // when the name is what is broken. A colon at the end pins the complete path.
        const char* path;
    } cases[] = {
        {"version 2", [](Json::Value& r) { r["version"] = 2; }, "version:"},
        {"unknown top field", [](Json::Value& r) { r["armature"] = 1; }, "document: unknown field \"armature\""},
        {"texture not a string", [](Json::Value& r) { r["textures"][1] = 5; }, "textures[1]:"},
        {"plists not a list", [](Json::Value& r) { r["plists"] = "sheet.plist"; }, "plists:"},
        {"empty armature list", [](Json::Value& r) { r["armatures"] = Json::arrayValue; },
         "armatures: must not be empty"},
        {"armature not an object", [](Json::Value& r) { r["armatures"][0] = 3; }, "armatures[0]: must be an object"},
        {"armature without name", [arm](Json::Value& r) { arm(r).removeMember("name"); }, "armatures[0].name: missing"},
        {"two armatures one name", [](Json::Value& r) { r["armatures"][1] = r["armatures"][0]; },
         "armatures[1].name: armature \"a\" listed twice"},
        {"no bones", [arm](Json::Value& r) { arm(r)["bones"] = Json::arrayValue; },
         "armatures[0].bones: must not be empty"},
        {"empty bone name", [bone](Json::Value& r) { bone(r, 0)["name"] = ""; }, "armatures[0].bones[0].name:"},
        {"bone listed twice", [bone](Json::Value& r) { bone(r, 1)["name"] = "b"; }, "armatures[0].bones[1].name:"},
        {"unknown parent", [bone](Json::Value& r) { bone(r, 1)["parent"] = "zz"; }, "armatures[0].bones[1].parent:"},
        {"parent listed later", [bone](Json::Value& r) { bone(r, 0)["parent"] = "c"; },
         "armatures[0].bones[0].parent:"},
        {"own parent", [bone](Json::Value& r) { bone(r, 1)["parent"] = "c"; }, "armatures[0].bones[1].parent:"},
        {"display and displays", [bone](Json::Value& r) { bone(r, 0)["display"] = "p.png"; },
         "armatures[0].bones[0]: give either"},
        {"empty display name", [bone](Json::Value& r) { bone(r, 0)["displays"][1] = ""; },
         "armatures[0].bones[0].displays[1]:"},
        {"x as text", [bone](Json::Value& r) { bone(r, 0)["x"] = "3"; }, "armatures[0].bones[0].x: must be a number"},
        {"x far away", [bone](Json::Value& r) { bone(r, 0)["x"] = 1e9; }, "armatures[0].bones[0].x:"},
        {"rotation as bool", [bone](Json::Value& r) { bone(r, 1)["rotation"] = true; },
         "armatures[0].bones[1].rotation:"},
        {"fractional z", [bone](Json::Value& r) { bone(r, 0)["z"] = 1.5; }, "armatures[0].bones[0].z:"},
        {"misspelt bone field", [bone](Json::Value& r) { bone(r, 0)["scalex"] = 1; },
         "armatures[0].bones[0]: unknown field"},
        {"movement without duration", [move](Json::Value& r) { move(r).removeMember("duration"); },
         "armatures[0].movements[0].duration: missing"},
        {"zero duration", [move](Json::Value& r) { move(r)["duration"] = 0; }, "armatures[0].movements[0].duration:"},
        {"huge duration", [move](Json::Value& r) { move(r)["duration"] = 1e12; },
         "armatures[0].movements[0].duration:"},
        {"loop as text", [move](Json::Value& r) { move(r)["loop"] = "yes"; }, "armatures[0].movements[0].loop:"},
        {"zero speed", [move](Json::Value& r) { move(r)["speed"] = 0; }, "armatures[0].movements[0].speed:"},
        {"negative durationTo", [move](Json::Value& r) { move(r)["durationTo"] = -1; },
         "armatures[0].movements[0].durationTo:"},
        {"movement listed twice", [arm](Json::Value& r) { arm(r)["movements"][1] = arm(r)["movements"][0]; },
         "armatures[0].movements[1].name:"},
        {"timeline of no bone", [move](Json::Value& r) { move(r)["timelines"][0]["bone"] = "zz"; },
         "armatures[0].movements[0].timelines[0].bone:"},
        {"two timelines one bone", [move](Json::Value& r) { move(r)["timelines"][1] = move(r)["timelines"][0]; },
         "armatures[0].movements[0].timelines[1].bone:"},
        {"no key frames", [move](Json::Value& r) { move(r)["timelines"][0]["frames"] = Json::arrayValue; },
         "armatures[0].movements[0].timelines[0].frames: must not be empty"},
        {"key frame without frame", [key](Json::Value& r) { key(r, 1).removeMember("frame"); },
         "armatures[0].movements[0].timelines[0].frames[1].frame: missing"},
        {"key frame past the end", [key](Json::Value& r) { key(r, 2)["frame"] = 11; },
         "armatures[0].movements[0].timelines[0].frames[2].frame:"},
        {"key frames out of order", [key](Json::Value& r) { key(r, 1)["frame"] = 0; },
         "armatures[0].movements[0].timelines[0].frames[1].frame: must come after"},
        {"negative frame", [key](Json::Value& r) { key(r, 0)["frame"] = -1; },
         "armatures[0].movements[0].timelines[0].frames[0].frame:"},
        {"opacity 256", [key](Json::Value& r) { key(r, 1)["opacity"] = 256; },
         "armatures[0].movements[0].timelines[0].frames[1].opacity:"},
        {"display past the list", [key](Json::Value& r) { key(r, 1)["display"] = 2; },
         "armatures[0].movements[0].timelines[0].frames[1].display:"},
        {"display below -1", [key](Json::Value& r) { key(r, 1)["display"] = -2; },
         "armatures[0].movements[0].timelines[0].frames[1].display:"},
        {"unknown easing", [key](Json::Value& r) { key(r, 0)["tween"] = "bounce"; },
         "armatures[0].movements[0].timelines[0].frames[0].tween: unknown easing"},
        {"empty event", [key](Json::Value& r) { key(r, 1)["event"] = ""; },
         "armatures[0].movements[0].timelines[0].frames[1].event:"},
        {"key frame not an object", [key](Json::Value& r) { key(r, 1) = 5; },
         "armatures[0].movements[0].timelines[0].frames[1]: must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The edits are made in place, so each row needs a new tree.
        Json::Value root = baseDocument();
        c.edit(root);
        ArmatureFileData file;
        std::string error;
        EXPECT_FALSE(parseArmatureFile(write(root), file, error));
        // Checking the front of the message ties the failure to the edited field; a refusal for
        // some other reason would not pass.
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << error;
        // Nothing is handed over in part: in the row with two armatures of one name the first is
        // sound, yet the list must still be empty.
        EXPECT_TRUE(file.armatures.empty());
    }
}

}  // namespace
