/*
 * Reads an armature document from JSON text into plain data, and supplies the lookups and easing
 * curves that playback uses. parseArmatureFile() parses the text, then descends through armatures,
 * bones, movements, timelines and key frames, with one reader for each level. A reader fills a
 * local object and adds it to its parent only once every check has passed. The readers share one
 * error string, which keeps the first fault with its path, and a false return carries it up to the
 * top. Bones must be read before movements, because timelines refer to them by index.
 */
#include "engine/fx/ArmatureData.h"

#include <json/json.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace engine {

namespace {

constexpr float kPiF = 3.14159265358979323846f;
// Every number in the file stays within this, so transforms stay finite.
constexpr double kNumberLimit = 1e6;
// Limits both a movement's duration and its durationTo.
constexpr int kMaxDuration = 1000000;
constexpr int kMaxZ = 1000000;
constexpr int kMaxDepth = 64;

struct EasingName {
    TweenEasing easing;
    const char* name;
};
// Used in both directions, from name to easing when reading and back in tweenEasingName(). An
// easing without a row here could not be named in a file, and tweenEasingName() would report it as
// "linear".
constexpr EasingName kEasings[] = {
    {TweenEasing::Linear, "linear"},       {TweenEasing::SineIn, "sineIn"},   {TweenEasing::SineOut, "sineOut"},
    {TweenEasing::SineInOut, "sineInOut"}, {TweenEasing::QuadIn, "quadIn"},   {TweenEasing::QuadOut, "quadOut"},
    {TweenEasing::BackOut, "backOut"},     {TweenEasing::Instant, "instant"},
};

// Reads fields of one JSON object and keeps the first fault, with the path
// of the field it concerns.
class Fields {
public:
    // Keeps references to the object and the error string, so both must outlive the reader.
    Fields(const Json::Value& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    const std::string& path() const { return path_; }
    bool fail(const std::string& what) { return failAt(path_.empty() ? "document" : path_, what); }
    // Returns false in every case, so a check can report and leave in one statement. A later fault
    // does not replace the first.
    bool failAt(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = where + ": " + what;
        return false;
    }
    // Within "armatures[0].bones[2]", the key "x" gives "armatures[0].bones[2].x"; at the
    // document's root it is the bare key.
    std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    // Needs an object underneath; readObjectList() and parseArmatureFile() check for that before a
    // Fields is built.
    bool has(const char* key) const { return object_.isMember(key); }
    const Json::Value& get(const char* key) const { return object_[key]; }

    /// Fails on any key outside `allowed`, so misspelt fields are caught.
    bool onlyKeys(std::initializer_list<const char*> allowed) {
        for (const std::string& key : object_.getMemberNames()) {
            bool known = false;
            for (const char* name : allowed) known = known || key == name;
            if (!known) return fail("unknown field \"" + printable(key) + "\"");
        }
        return true;
    }

    // An optional field that is absent succeeds and leaves `out` alone, so the caller's default or
    // inherited value stands. The other field readers treat absence the same way.
    bool string(const char* key, std::string& out, bool required, bool allowEmpty) {
        if (!has(key)) return !required || failAt(pathOf(key), "missing");
        const Json::Value& v = get(key);
        if (!v.isString()) return failAt(pathOf(key), "must be a string");
        std::string text = v.asString();
        if (text.empty() && !allowEmpty) return failAt(pathOf(key), "must not be empty");
        out = std::move(text);
        return true;
    }

    bool number(const char* key, float& out) {
        if (!has(key)) return true;
        const Json::Value& v = get(key);
        if (!v.isNumeric()) return failAt(pathOf(key), "must be a number");
        const double d = v.asDouble();
        if (!std::isfinite(d) || std::fabs(d) > kNumberLimit)
            return failAt(pathOf(key), "must be a number within +-1000000");
        out = static_cast<float>(d);
        return true;
    }

    // The type is tested before asInt() is called, since that throws on a value it cannot convert.
    // Both limits are inclusive.
    bool integer(const char* key, int& out, int lo, int hi, bool required) {
        if (!has(key)) return !required || failAt(pathOf(key), "missing");
        const Json::Value& v = get(key);
        if (!v.isInt() || v.asInt() < lo || v.asInt() > hi)
            return failAt(pathOf(key),
                          "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = v.asInt();
        return true;
    }

    bool boolean(const char* key, bool& out) {
        if (!has(key)) return true;
        const Json::Value& v = get(key);
        if (!v.isBool()) return failAt(pathOf(key), "must be true or false");
        out = v.asBool();
        return true;
    }

    // Appends to `out` without clearing it. An empty list is accepted; an empty string inside one
    // is not.
    bool stringList(const char* key, std::vector<std::string>& out) {
        if (!has(key)) return true;
        const Json::Value& list = get(key);
        if (!list.isArray()) return failAt(pathOf(key), "must be a list of strings");
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const std::string where = pathOf(key) + "[" + std::to_string(i) + "]";
            if (!list[i].isString() || list[i].asString().empty()) return failAt(where, "must be a non-empty string");
            out.push_back(list[i].asString());
        }
        return true;
    }

    /// Keeps error text on one readable line.
    static std::string printable(const std::string& text) {
        std::string out;
        // Text is cut to 40 bytes. Without the cast, bytes above 0x7F would be negative where char
        // is signed, and non-ASCII names would turn into question marks.
        for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
        return text.size() > 40 ? out + "..." : out;
    }

private:
    const Json::Value& object_;
    std::string path_;
    std::string& error_;
};

// "armatures[0]" with key "bones" and index 2 gives "armatures[0].bones[2]"; an empty path gives
// "armatures[0]" for the first armature.
std::string indexed(const std::string& path, const char* key, Json::ArrayIndex i) {
    return (path.empty() ? key : path + "." + key) + "[" + std::to_string(i) + "]";
}

// A list field that must hold objects; `each` reads one of them.
template <typename Each>
bool readObjectList(Fields& parent, const char* key, bool requireOne, Each each) {
    // With requireOne, a missing list and an empty one are both faults; without it, both pass and
    // `each` is not called.
    if (!parent.has(key)) return !requireOne || parent.failAt(parent.pathOf(key), "missing");
    const Json::Value& list = parent.get(key);
    if (!list.isArray()) return parent.failAt(parent.pathOf(key), "must be a list");
    if (requireOne && list.empty()) return parent.failAt(parent.pathOf(key), "must not be empty");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const std::string where = indexed(parent.path(), key, i);
        if (!list[i].isObject()) return parent.failAt(where, "must be an object");
        // The callback has already recorded its own fault, so nothing is added here.
        if (!each(list[i], where)) return false;
    }
    return true;
}

// Adds one bone, checked against those before it. A parent must already be listed, so the third
// bone can hang only from index 0 or 1. That rules out cycles and lets Armature::init() build the
// tree in a single pass.
bool readBone(const Json::Value& value, const std::string& path, ArmatureData& armature, std::string& error) {
    Fields f(value, path, error);
    if (!f.onlyKeys({"name", "parent", "display", "displays", "x", "y", "scaleX", "scaleY", "rotation", "anchorX",
                     "anchorY", "z"}))
        return false;
    BoneData bone;
    // The parent may be left out or given as an empty string; both make the bone a child of the
    // armature itself.
    if (!f.string("name", bone.name, true, false) || !f.string("parent", bone.parent, false, true)) return false;
    if (armature.boneIndex(bone.name) >= 0)
        return f.failAt(f.pathOf("name"), "bone \"" + Fields::printable(bone.name) + "\" listed twice");
    if (!bone.parent.empty()) {
        bone.parentIndex = armature.boneIndex(bone.parent);
        if (bone.parentIndex < 0)
            return f.failAt(f.pathOf("parent"), "no bone \"" + Fields::printable(bone.parent) + "\" listed before it");
    }
    if (f.has("display") && f.has("displays")) return f.fail("give either \"display\" or \"displays\", not both");
    if (f.has("display")) {
        std::string one;
        if (!f.string("display", one, true, false)) return false;
        bone.displays.push_back(one);
    }
    if (!f.stringList("displays", bone.displays)) return false;
    if (!f.number("x", bone.x) || !f.number("y", bone.y) || !f.number("scaleX", bone.scaleX) ||
        !f.number("scaleY", bone.scaleY) || !f.number("rotation", bone.rotation) ||
        !f.number("anchorX", bone.anchorX) || !f.number("anchorY", bone.anchorY) ||
        !f.integer("z", bone.z, -kMaxZ, kMaxZ, false))
        return false;
    armature.bones.push_back(std::move(bone));
    return true;
}

// Adds one key frame to the timeline, with every left-out value filled in, so that sampling needs
// no look back at earlier keys.
bool readKeyFrame(const Json::Value& value, const std::string& path, const BoneData& bone, int duration,
                  BoneTimelineData& timeline, std::string& error) {
    Fields f(value, path, error);
    if (!f.onlyKeys({"frame", "x", "y", "scaleX", "scaleY", "rotation", "opacity", "display", "tween", "event"}))
        return false;
    // Left-out values repeat the previous key frame; the first starts from the bind pose.
    KeyFrameData key;
    if (timeline.frames.empty()) {
        key.x = bone.x, key.y = bone.y, key.scaleX = bone.scaleX, key.scaleY = bone.scaleY;
        key.rotation = bone.rotation;
        // The first picture shows by default; a bone that lists none gets -1.
        key.displayIndex = bone.displays.empty() ? -1 : 0;
    } else {
        key = timeline.frames.back();
        // An event belongs to its own key alone; if inherited, it would fire again at each later
        // key.
        key.event.clear();
    }
    if (!f.integer("frame", key.frame, 0, duration, true)) return false;
    // Two keys on the same frame would make sampleTimeline() divide by zero, and its search relies
    // on ascending order.
    if (!timeline.frames.empty() && key.frame <= timeline.frames.back().frame)
        return f.failAt(f.pathOf("frame"),
                        "must come after the previous key frame's " + std::to_string(timeline.frames.back().frame));
    // integer() writes an int while the key stores a byte, so the value passes through this local
    // and is narrowed after the range check.
    int opacity = key.opacity;
    // Two pictures allow -1 to 1. A bone without pictures gives -1 here, which leaves -1 as the
    // one accepted index.
    const int lastDisplay = static_cast<int>(bone.displays.size()) - 1;
    if (!f.number("x", key.x) || !f.number("y", key.y) || !f.number("scaleX", key.scaleX) ||
        !f.number("scaleY", key.scaleY) || !f.number("rotation", key.rotation) ||
        !f.integer("opacity", opacity, 0, 255, false) ||
        !f.integer("display", key.displayIndex, -1, lastDisplay, false) || !f.string("event", key.event, false, false))
        return false;
    key.opacity = static_cast<uint8_t>(opacity);
    // Starts as the name of the easing the key already has, so a left-out "tween" finds that same
    // easing again in the table below.
    std::string tween = tweenEasingName(key.tween);
    if (!f.string("tween", tween, false, false)) return false;
    bool known = false;
    for (const EasingName& e : kEasings) {
        if (tween == e.name) {
            key.tween = e.easing;
            known = true;
        }
    }
    if (!known) return f.failAt(f.pathOf("tween"), "unknown easing \"" + Fields::printable(tween) + "\"");
    timeline.frames.push_back(std::move(key));
    return true;
}

// Ties one bone to its key frames. The bone's index is stored beside its name, and playback finds
// the bone by that index.
bool readTimeline(const Json::Value& value, const std::string& path, const ArmatureData& armature,
                  MovementData& movement, std::string& error) {
    Fields f(value, path, error);
    if (!f.onlyKeys({"bone", "frames"})) return false;
    BoneTimelineData timeline;
    if (!f.string("bone", timeline.bone, true, false)) return false;
    timeline.boneIndex = armature.boneIndex(timeline.bone);
    if (timeline.boneIndex < 0)
        return f.failAt(f.pathOf("bone"), "no bone \"" + Fields::printable(timeline.bone) + "\" in the armature");
    // start() keeps a single timeline pointer for each bone, so a second timeline would silently
    // replace the first.
    for (const BoneTimelineData& other : movement.timelines)
        if (other.boneIndex == timeline.boneIndex)
            return f.failAt(f.pathOf("bone"), "bone \"" + Fields::printable(timeline.bone) + "\" has two timelines");
    // The reference stays valid because no bones are added once movements are being read.
    const BoneData& bone = armature.bones[static_cast<size_t>(timeline.boneIndex)];
    if (!readObjectList(f, "frames", true, [&](const Json::Value& v, const std::string& where) {
            return readKeyFrame(v, where, bone, movement.duration, timeline, error);
        }))
        return false;
    movement.timelines.push_back(std::move(timeline));
    return true;
}

// Reads the duration before the timelines, as each key frame is checked against it. A key may lie
// on the duration itself, which is the last frame a play-once movement reaches.
bool readMovement(const Json::Value& value, const std::string& path, ArmatureData& armature, std::string& error) {
    Fields f(value, path, error);
    if (!f.onlyKeys({"name", "duration", "loop", "speed", "durationTo", "timelines"})) return false;
    MovementData movement;
    if (!f.string("name", movement.name, true, false)) return false;
    if (armature.findMovement(movement.name))
        return f.failAt(f.pathOf("name"), "movement \"" + Fields::printable(movement.name) + "\" listed twice");
    // The lower limit of 1 matters to playback, which wraps a loop by subtracting the duration and
    // by taking a remainder with it. durationTo cannot be negative, since a negative argument to
    // play() means this value is to be used.
    if (!f.integer("duration", movement.duration, 1, kMaxDuration, true) || !f.boolean("loop", movement.loop) ||
        !f.number("speed", movement.speed) || !f.integer("durationTo", movement.durationTo, 0, kMaxDuration, false))
        return false;
    // A speed of 0 or less would never advance, as update() turns such a step into 0, and the
    // movement would never complete.
    if (!(movement.speed > 0)) return f.failAt(f.pathOf("speed"), "must be above 0");
    if (!readObjectList(f, "timelines", false, [&](const Json::Value& v, const std::string& where) {
            return readTimeline(v, where, armature, movement, error);
        }))
        return false;
    armature.movements.push_back(std::move(movement));
    return true;
}

// Armature names must be unique within the file. Bones are read before movements whatever their
// order in the JSON, so each timeline can look up its bone.
bool readArmature(const Json::Value& value, const std::string& path, ArmatureFileData& file, std::string& error) {
    Fields f(value, path, error);
    if (!f.onlyKeys({"name", "bones", "movements"})) return false;
    ArmatureData armature;
    if (!f.string("name", armature.name, true, false)) return false;
    for (const ArmatureData& other : file.armatures)
        if (other.name == armature.name)
            return f.failAt(f.pathOf("name"), "armature \"" + Fields::printable(armature.name) + "\" listed twice");
    if (!readObjectList(f, "bones", true, [&](const Json::Value& v, const std::string& where) {
            return readBone(v, where, armature, error);
        }))
        return false;
    if (!readObjectList(f, "movements", false, [&](const Json::Value& v, const std::string& where) {
            return readMovement(v, where, armature, error);
        }))
        return false;
    file.armatures.push_back(std::move(armature));
    return true;
}

// jsoncpp's messages span lines; the log wants one.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        if (c == '*' && out.empty()) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Turns both ways the reader can fail, a false return and an exception, into one error line.
bool parseDocument(std::string_view json, Json::Value& root, std::string& error) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // Comes after strictMode(), which writes a stack limit of its own that would otherwise replace
    // this one.
    builder.settings_["stackLimit"] = kMaxDepth;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool ok = false;
    try {
        // The text is passed as a pair of pointers, so it need not end in a null character.
        ok = reader->parse(json.data(), json.data() + json.size(), &root, &errors);
    } catch (const std::exception& e) {
        // The reader throws when nesting goes past the stack limit.
        errors = e.what();
    }
    if (!ok) error = "document: not valid JSON: " + oneLine(errors);
    return ok;
}

}  // namespace

// Maps the way between two keys, 0 to 1, onto the eased way. At 0.5, QuadIn gives 0.25, QuadOut
// 0.75 and SineInOut 0.5. The ends are exact for every easing, whatever the curve would round to.
float easeTween(TweenEasing easing, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case TweenEasing::Linear:
            return t;
        case TweenEasing::SineIn:
            return 1 - std::cos(t * kPiF * 0.5f);
        case TweenEasing::SineOut:
            return std::sin(t * kPiF * 0.5f);
        case TweenEasing::SineInOut:
            return 0.5f * (1 - std::cos(t * kPiF));
        case TweenEasing::QuadIn:
            return t * t;
        case TweenEasing::QuadOut:
            return 1 - (1 - t) * (1 - t);
        case TweenEasing::BackOut: {
            // Overshoots by about 10 % before settling on 1.
            constexpr float s = 1.70158f;
            const float u = t - 1;
            // At t = 0.5, u is -0.5 and the result about 1.088, already past the target. Callers
            // must therefore cope with values above 1.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case TweenEasing::Instant:
            // Holds the earlier key the whole way; the jump comes at t = 1, which is handled
            // above.
            return 0;
    }
    return t;
}

const char* tweenEasingName(TweenEasing easing) {
    for (const EasingName& e : kEasings)
        if (e.easing == easing) return e.name;
    return "linear";
}

// Also called while the bones are being read, when it sees just those added so far; the checks for
// duplicates and parents depend on that.
int ArmatureData::boneIndex(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the movements vector, so it holds only while that vector is unchanged.
// Playback keeps it for the whole run; the parser merely tests it for null.
const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    for (const MovementData& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

// `out` is emptied first and filled only on success, so a failed read leaves no half-built
// armatures in it. `error` is empty after success.
bool parseArmatureFile(std::string_view json, ArmatureFileData& out, std::string& error) {
    out = ArmatureFileData();
    error.clear();
    Json::Value root;
    if (!parseDocument(json, root, error)) return false;
    if (!root.isObject()) {
        error = "document: must be an object";
        return false;
    }
    ArmatureFileData file;
    Fields f(root, "", error);
    // A document without a version counts as version 1, the only one accepted.
    int version = 1;
    // Evaluation stops at the first failing check, so nothing after a fault is read.
    bool ok = f.onlyKeys({"version", "textures", "plists", "armatures"}) &&
              f.integer("version", version, 1, 1, false) && f.stringList("textures", file.textures) &&
              f.stringList("plists", file.plists) &&
              readObjectList(f, "armatures", true, [&](const Json::Value& v, const std::string& where) {
                  return readArmature(v, where, file, error);
              });
    if (!ok) return false;
    out = std::move(file);
    return true;
}

}  // namespace engine
