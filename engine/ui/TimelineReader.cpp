/*
 * Turns the "animations" object of a layout file into ActionTimelines on the root widget. For each
 * named timeline, readTracks finds the target widgets by name and collects their key frames;
 * readTimelines then settles the frame range, creates the timeline and hands the tracks over. Bad
 * input is logged and skipped at the smallest level possible, be it a key, a property, a track or
 * a timeline, so the rest still loads.
 */
#include "engine/base/Log.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutJson.h"

#include <algorithm>

namespace engine::ui::detail {

namespace {

struct PropertyField {
    const char* key;
    TimelineProperty property;
};

// Only these names are looked up in a track; other members are passed over without a message. The
// table's order is also the order in which a widget's tracks are added.
const PropertyField kProperties[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
    {"visible", TimelineProperty::Visible},
};

// Frames stay within this, so frame arithmetic cannot overflow.
constexpr int kMaxFrame = 1000000;

// A number out of range is replaced by the fallback, not clamped: -5 with a fallback of 0 gives 0,
// and so does 2000000.
int frameNumber(const JsonFields& f, const char* key, int fallback) {
    const int frame = f.integer(key, fallback);
    if (frame >= 0 && frame <= kMaxFrame) return frame;
    f.complain(key, "a frame number from 0 to 1000000");
    return fallback;
}

// A key's missing values default to what the widget shows when loaded.
KeyFrame readKey(const JsonFields& f, TimelineProperty property, const Node& target) {
    KeyFrame key;
    key.frame = frameNumber(f, "frame", 0);
    key.tween = f.flag("tween", true);
    switch (property) {
        // A left-out coordinate comes from the widget, not from the key before. For a widget at
        // (10, 20), a key with only x = 40 means (40, 20).
        case TimelineProperty::Position:
            key.x = f.number("x", target.getPositionX());
            key.y = f.number("y", target.getPositionY());
            break;
        case TimelineProperty::Scale:
            key.x = f.number("x", target.getScaleX());
            key.y = f.number("y", target.getScaleY());
            break;
        case TimelineProperty::Rotation:
            key.x = f.number("value", target.getRotation());
            break;
        case TimelineProperty::Opacity:
            key.x = f.number("value", target.getOpacity());
            break;
        case TimelineProperty::Visible:
            // Properties with a single value use x alone; visibility is stored there as 1 or 0.
            key.x = f.flag("value", target.isVisible()) ? 1.0f : 0.0f;
            break;
    }
    return key;
}

// Holds a track until the timeline exists. The timeline needs its end frame on creation, and that
// may depend on the last key of all tracks.
struct PendingTrack {
    Node* target;
    TimelineProperty property;
    std::vector<KeyFrame> keys;
};

void readTracks(const JsonFields& timeline, Widget* root, std::vector<PendingTrack>& out) {
    const Json::Value* tracks = timeline.find("tracks");
    // Having no tracks is no error; the timeline is still made, just empty.
    if (!tracks) return;
    if (!tracks->isObject()) {
        timeline.complain("tracks", "an object of widget names");
        return;
    }
    for (const std::string& widgetName : tracks->getMemberNames()) {
        const Json::Value& track = (*tracks)[widgetName];
        const std::string where = timeline.where() + ", track '" + widgetName + "'";
        Widget* target = Helper::seekWidgetByName(root, widgetName);
        if (!target) {
            logError("%s: no widget of that name; track left out", where.c_str());
            continue;
        }
        if (!track.isObject()) {
            logError("%s: should be an object of properties; left out", where.c_str());
            continue;
        }
        const JsonFields properties(track, where);
        for (const PropertyField& p : kProperties) {
            const Json::Value* keys = properties.find(p.key);
            if (!keys) continue;
            if (!keys->isArray()) {
                properties.complain(p.key, "an array of key frames");
                continue;
            }
            PendingTrack pending{target, p.property, {}};
            for (const Json::Value& key : *keys) {
                // The frame must be present here, so the fallback of 0 in readKey only serves a
                // frame whose value is unusable.
                if (!key.isObject() || !key.isMember("frame")) {
                    properties.complain(p.key, "key frame objects with a \"frame\"");
                    continue;
                }
                pending.keys.push_back(readKey(JsonFields(key, where + " " + p.key), p.property, *target));
            }
            // A property whose keys were all rejected, or whose array is empty, yields no track at
            // all.
            if (!pending.keys.empty()) out.push_back(std::move(pending));
        }
    }
}

}  // namespace

void readTimelines(const Json::Value& animations, Widget* root, const std::string& source) {
    if (!animations.isObject()) {
        logError("%s: \"animations\" should be an object of named timelines; none loaded", source.c_str());
        return;
    }
    for (const std::string& name : animations.getMemberNames()) {
        const Json::Value& object = animations[name];
        const std::string where = source + ": timeline '" + name + "'";
        if (!object.isObject()) {
            logError("%s: should be an object; left out", where.c_str());
            continue;
        }
        const JsonFields f(object, where);
        std::vector<PendingTrack> tracks;
        readTracks(f, root, tracks);
        // Without an end frame the timeline runs to its last key frame.
        const int start = frameNumber(f, "startFrame", 0);
        // Starts at the start frame, so the default end can never lie before it. With start 10 and
        // keys at 5 and 40 the end is 40; with the key at 5 alone, or with no keys, it is 10.
        int lastKey = start;
        for (const PendingTrack& t : tracks)
            for (const KeyFrame& k : t.keys) lastKey = std::max(lastKey, k.frame);
        int end = frameNumber(f, "endFrame", lastKey);
        if (end < start) {
            logError("%s: \"endFrame\" %d is before \"startFrame\" %d; using the start", where.c_str(), end, start);
            end = start;
        }
        ActionTimeline* timeline = ActionTimeline::create(name, start, end, root);
        for (PendingTrack& t : tracks) timeline->addTrack(t.target, t.property, std::move(t.keys));
        // Reached only for a usable timeline, so a layout without one does not get an animations
        // object made here.
        root->getAnimations()->addTimeline(timeline);
    }
}

}  // namespace engine::ui::detail
