#include "game/story/StoryArt.h"

#include "engine/actions/Actions.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

engine::Armature* StoryArt::createArmature(const std::string& name) {
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    if (!armatures.getArmatureData(name) && !armatures.addArmatureFileInfo(name + ".ExportJson")) return nullptr;
    return engine::Armature::create(name);
}

engine::Node* StoryArt::createParticle(const std::string& plistFile, bool removeWhenDone) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(plistFile);
    if (particles && removeWhenDone) particles->setAutoRemoveOnFinish(true);
    return particles;
}

engine::Sprite* StoryArt::createPicture(const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create(name);
}

void StoryArt::playDirect(const std::string& file) { engine::AudioEngine::getInstance().playEffect(file); }

engine::Sprite* StoryArt::createPointsPicture(const std::string& picture, engine::Vec2 position, bool tinted) {
    engine::Sprite* points = createPicture(picture);
    points->setPosition(position);
    points->setScale(0.2f);
    if (tinted) points->setColor(engine::Color3B(255, 255, 0));
    const float peak = tinted ? 1.2f : 0.9f;
    const float rest = tinted ? 1.0f : 0.7f;
    points->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, peak), engine::ScaleTo::create(0.2, rest),
                                               engine::FadeOut::create(0.7), engine::RemoveSelf::create()));
    points->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.08, engine::Vec2(-3, 2)), engine::MoveBy::create(0.3, engine::Vec2(-2, 2)),
        engine::MoveBy::create(0.3, engine::Vec2(2, 2)))));
    return points;
}

engine::Node* StoryBubbleArt::createParticle(const std::string& plistFile) {
    return StoryArt::createParticle(plistFile, true);
}

engine::Node* StoryBubbleArt::createArmature(const std::string& name, const std::string& movement, bool loop) {
    engine::Armature* armature = StoryArt::createArmature(name);
    if (armature) armature->getAnimation()->play(movement, -1, loop ? 1 : 0);
    return armature;
}

StoryBubbleArt& StoryBubbleArt::shared() {
    static StoryBubbleArt art;
    return art;
}
