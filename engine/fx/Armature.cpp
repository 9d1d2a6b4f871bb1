#include "engine/fx/Armature.h"

#include "engine/base/Log.h"
#include "engine/fx/ArmatureDataManager.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createRef<Armature>(name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    data_ = ArmatureDataManager::getInstance().shareArmatureData(name);
    if (!data_) {
        logError("armature '%s' is not loaded", name.c_str());
        return false;
    }
    setName(name);
    // Parents come first in the data, so each parent exists before its children.
    bones_.reserve(data_->bones.size());
    for (const BoneData& boneData : data_->bones) {
        Bone* bone = Bone::create(boneData, this);
        Node* parent = this;
        if (boneData.parentIndex >= 0) parent = bones_[static_cast<size_t>(boneData.parentIndex)];
        parent->addChild(bone, boneData.z);
        // Held here too, so a bone taken out of the tree never dangles.
        bone->retain();
        bones_.push_back(bone);
    }
    animation_ = std::make_unique<ArmatureAnimation>(this);
    scheduleUpdate();
    return true;
}

Armature::~Armature() {
    for (Bone* bone : bones_) bone->release();
}

Bone* Armature::getBone(const std::string& name) const {
    const int index = data_ ? data_->boneIndex(name) : -1;
    return index >= 0 ? bones_[static_cast<size_t>(index)] : nullptr;
}

void Armature::update(float dt) {
    // A listener may remove this armature from the scene; keep it alive until the step ends.
    RefPtr<Armature> hold(this);
    animation_->update(dt);
}

}  // namespace engine
