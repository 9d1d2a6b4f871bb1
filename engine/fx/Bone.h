#pragma once
#include "engine/fx/ArmatureData.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Armature;
class Sprite;

/// A bone's local values as the animation sets them.
struct BonePose {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    /// Degrees, clockwise.
    float rotation = 0;
    uint8_t opacity = 255;
    /// -1 shows nothing.
    int displayIndex = -1;
};

/// One bone of an armature: a node at the joint (anchor at its origin, no
/// size) whose transform is the bone's, holding its picture as a Sprite and
/// its child bones. The picture is drawn at z 0 inside the bone, so child
/// bones with a negative z go behind it. Opacity applies to the picture only.
class Bone : public Node {
public:
    /// `data` must outlive the bone (the armature keeps its data alive).
    static Bone* create(const BoneData& data, Armature* armature);
    bool init(const BoneData& data, Armature* armature);
    const char* getTypeName() const override { return "Bone"; }

    const BoneData& getBoneData() const { return *data_; }
    /// The armature this bone belongs to.
    Armature* getArmature() const { return armature_; }
    /// The parent bone, null for a top-level bone.
    Bone* getParentBone() const;
    /// The sprite that shows the current display.
    Sprite* getDisplay() const { return display_; }

    /// Shows display `index` of the bone's list: a loaded sprite frame of that
    /// name, else the picture file; -1 or an index outside the list shows nothing.
    void changeDisplayIndex(int index);
    int getDisplayIndex() const { return displayIndex_; }

    /// Sets position, scale, rotation, the picture's opacity and the display.
    void applyPose(const BonePose& pose);
    /// What applyPose last set (the bind pose after creation).
    BonePose getPose() const;
    /// The bind pose of the bone's data.
    BonePose bindPose() const;

private:
    const BoneData* data_ = nullptr;
    Armature* armature_ = nullptr;
    Sprite* display_ = nullptr;
    int displayIndex_ = -2;
};

}  // namespace engine
