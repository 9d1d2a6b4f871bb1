/*
 * Turns one bone's data into a scene node with a child sprite for its picture. Poses go in through
 * applyPose, which sets the node's transform and passes the display index on to
 * changeDisplayIndex, and come back out through getPose. The bone data is pointed to, not copied,
 * so it must stay alive.
 */
#include "engine/fx/Bone.h"

#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Bone* Bone::create(const BoneData& data, Armature* armature) { return createRef<Bone>(data, armature); }

bool Bone::init(const BoneData& data, Armature* armature) {
    if (!Node::init()) return false;
    data_ = &data;
    armature_ = armature;
    setName(data.name);
    display_ = Sprite::create();
    display_->setAnchorPoint(Vec2(data.anchorX, data.anchorY));
    addChild(display_, 0);
    // Runs last because it needs both `data_` and the sprite.
    applyPose(bindPose());
    return true;
}

Bone* Bone::getParentBone() const {
    // Bones only ever hang from bones or from their armature.
    return data_->parentIndex >= 0 ? static_cast<Bone*>(getParent()) : nullptr;
}

// Opacity isn't part of the bone data, so it keeps the pose's default of 255.
BonePose Bone::bindPose() const {
    BonePose pose;
    pose.x = data_->x;
    pose.y = data_->y;
    pose.scaleX = data_->scaleX;
    pose.scaleY = data_->scaleY;
    pose.rotation = data_->rotation;
    pose.displayIndex = data_->displays.empty() ? -1 : 0;
    return pose;
}

void Bone::changeDisplayIndex(int index) {
    // With two displays, 0 and 1 are valid; 2 becomes -1 and shows nothing.
    if (index < 0 || index >= static_cast<int>(data_->displays.size())) index = -1;
    // Repeating an index costs no cache lookup. The field starts at -2, so the first call goes
    // through even for -1.
    if (index == displayIndex_) return;
    displayIndex_ = index;
    if (index < 0) {
        display_->setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    const std::string& name = data_->displays[static_cast<size_t>(index)];
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        display_->setSpriteFrame(frame);
        return;
    }
    // Not a sheet frame: a picture file (a missing one is reported once by the cache).
    display_->setTexture(TextureCache::getInstance().addImage(name));
}

void Bone::applyPose(const BonePose& pose) {
    setPosition(pose.x, pose.y);
    setScale(pose.scaleX, pose.scaleY);
    setRotation(pose.rotation);
    display_->setOpacity(pose.opacity);
    changeDisplayIndex(pose.displayIndex);
}

// Read from the live node, so changes made outside applyPose show up too.
BonePose Bone::getPose() const {
    BonePose pose;
    pose.x = position_.x;
    pose.y = position_.y;
    pose.scaleX = scaleX_;
    pose.scaleY = scaleY_;
    pose.rotation = rotation_;
    pose.opacity = display_->getOpacity();
    pose.displayIndex = displayIndex_;
    return pose;
}

}  // namespace engine
