#pragma once
// Skeletal animation data as read from an `.ExportJson` file (format in
// docs/formats/armature.md). Plain values only: no scene graph, no caches.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Animation frames per second of every movement.
constexpr int kArmatureFrameRate = 60;

/// How a key frame moves towards the next one.
enum class TweenEasing { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, BackOut, Instant };

/// Eased progress for `t` in [0, 1]; 0 and 1 map to themselves (Instant gives 0 before 1).
float easeTween(TweenEasing easing, float t);
/// The file's name for an easing ("linear", "sineInOut", ...).
const char* tweenEasingName(TweenEasing easing);

/// One bone: where it sits in its parent bone's space when nothing plays.
struct BoneData {
    std::string name;
    /// Empty for a top-level bone; otherwise a bone listed earlier.
    std::string parent;
    /// Picture files or sprite-frame names; key frames pick one by index.
    std::vector<std::string> displays;
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    /// Degrees, clockwise.
    float rotation = 0;
    /// Where the picture hangs on the bone, as a fraction of its size.
    float anchorX = 0.5f, anchorY = 0.5f;
    /// Draw order among sibling bones; below 0 draws behind the parent's picture.
    int z = 0;
    /// Index of the parent in ArmatureData::bones, -1 for a top-level bone.
    int parentIndex = -1;
};

/// A bone's local values at one frame of a movement.
struct KeyFrameData {
    int frame = 0;
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    uint8_t opacity = 255;
    /// Index into BoneData::displays; -1 shows nothing.
    int displayIndex = 0;
    /// Easing from this key frame to the next.
    TweenEasing tween = TweenEasing::Linear;
    /// Frame event fired when this key frame is reached; empty for none.
    std::string event;
};

/// The key frames of one bone in one movement, in rising frame order.
struct BoneTimelineData {
    std::string bone;
    int boneIndex = -1;
    std::vector<KeyFrameData> frames;
};

/// One named animation of an armature.
struct MovementData {
    std::string name;
    /// Length in frames (at least 1); key frames lie in [0, duration].
    int duration = 1;
    bool loop = false;
    /// Playback rate multiplier of this movement.
    float speed = 1;
    /// Frames to blend from the previous pose when played with durationTo -1.
    int durationTo = 0;
    std::vector<BoneTimelineData> timelines;
};

/// A skeleton: bones listed parents first, and its movements.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    /// Index in `bones`, -1 when absent.
    int boneIndex(const std::string& boneName) const;
    /// Null when absent.
    const MovementData* findMovement(const std::string& movementName) const;
};

/// Everything one file holds.
struct ArmatureFileData {
    /// Picture files, resolved through the file search paths.
    std::vector<std::string> textures;
    /// Sprite sheets, relative to the armature file.
    std::vector<std::string> plists;
    std::vector<ArmatureData> armatures;
};

/// Parses and validates a whole file. On any fault returns false with `error`
/// naming the field (e.g. "armatures[0].bones[2].parent: ...") and leaves `out` empty.
bool parseArmatureFile(std::string_view json, ArmatureFileData& out, std::string& error);

}  // namespace engine
