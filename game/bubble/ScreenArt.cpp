/*
 * Makes pictures and skeletal animations through the engine's shared caches, and sends off points
 * pictures that remove themselves when their run ends.
 */
#include "game/bubble/ScreenArt.h"

#include "engine/actions/Actions.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace ScreenArt {

engine::Sprite* createPicture(const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create(name);
}

engine::Armature* createArmature(const std::string& file, const std::string& name) {
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    // The file is read only when no data is loaded under `name`; a failed read returns null before
    // an armature is attempted.
    if (!armatures.getArmatureData(name) && !armatures.addArmatureFileInfo(file)) return nullptr;
    return engine::Armature::create(name);
}

void runPointsDrift(engine::Sprite* points, engine::Vec2 position, float peak, float rest) {
    points->setPosition(position);
    points->setScale(0.2f);
    // Takes 0.3 + 0.2 + 0.7 = 1.2 s, then the sprite removes itself.
    points->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, peak), engine::ScaleTo::create(0.2, rest),
                                               engine::FadeOut::create(0.7), engine::RemoveSelf::create()));
    // Runs beside the sequence above and has no end of its own, so it relies on that removal. One
    // round shifts the sprite by (-3, 6) in 0.68 s.
    points->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.08, engine::Vec2(-3, 2)), engine::MoveBy::create(0.3, engine::Vec2(-2, 2)),
        engine::MoveBy::create(0.3, engine::Vec2(2, 2)))));
}

}  // namespace ScreenArt
