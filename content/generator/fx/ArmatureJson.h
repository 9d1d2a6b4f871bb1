#pragma once
// Writes skeletal animation files (.ExportJson, docs/formats/armature.md) for
// the animations that are generated rather than hand-written: plain values in,
// the file's text out, fields in a fixed order so the bytes never change.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace content::fx {

/// One key frame; only the values set are written (the rest repeat the previous key).
struct Key {
    explicit Key(int frameIndex) : frame(frameIndex) {}
    Key& at(double px, double py) { return x = px, y = py, *this; }
    Key& scale(double s) { return scaleX = s, scaleY = s, *this; }
    Key& scale(double sx, double sy) { return scaleX = sx, scaleY = sy, *this; }
    Key& turn(double degrees) { return rotation = degrees, *this; }
    Key& alpha(int value) { return opacity = value, *this; }
    Key& show(int index) { return display = index, *this; }
    Key& ease(const char* name) { return tween = name, *this; }
    Key& fire(const char* name) { return event = name, *this; }

    int frame;
    std::optional<double> x, y, scaleX, scaleY, rotation;
    std::optional<int> opacity, display;
    std::string tween, event;
};

struct BoneSpec {
    std::string name, parent;
    std::vector<std::string> displays;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, anchorX = 0.5, anchorY = 0.5;
    int z = 0;
};

struct MovementSpec {
    std::string name;
    int duration = 1;
    bool loop = false;
    /// Frames of blending from the pose shown before (written when above 0).
    int durationTo = 0;
    std::vector<std::pair<std::string, std::vector<Key>>> timelines;
};

struct ArmatureSpec {
    std::string name;
    std::vector<BoneSpec> bones;
    std::vector<MovementSpec> movements;
};

/// The whole file for one armature; every picture its bones show is listed under "textures".
std::string armatureJson(const ArmatureSpec& armature);

}  // namespace content::fx
