#pragma once
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureData.h"
#include "engine/fx/Bone.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A skeleton on screen, built from an armature loaded by the
/// ArmatureDataManager: one Bone (holding a Sprite) per bone, nested as the
/// bones are, so a parent's transform carries its children. The armature's
/// own position is the skeleton's origin. Its animation advances in the
/// node's per-frame update.
class Armature : public Node {
public:
    /// Null (one stderr line) when no armature of that name is loaded.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);
    ~Armature() override;
    const char* getTypeName() const override { return "Armature"; }

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    /// Null when the armature has no such bone.
    Bone* getBone(const std::string& name) const;
    /// Every bone, in the order the data lists them (parents first).
    const std::vector<Bone*>& getBones() const { return bones_; }
    const ArmatureData& getArmatureData() const { return *data_; }

    void update(float dt) override;

private:
    // Kept alive here so the bones' data survives the file being unloaded.
    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_;
    std::unique_ptr<ArmatureAnimation> animation_;
};

}  // namespace engine
