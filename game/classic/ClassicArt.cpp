#include "game/classic/ClassicArt.h"

#include "engine/actions/Actions.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

engine::Armature* ClassicArt::createArmature(const std::string& file, const std::string& name) {
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::getInstance();
    if (!armatures.getArmatureData(name) && !armatures.addArmatureFileInfo(file)) return nullptr;
    return engine::Armature::create(name);
}

engine::Node* ClassicArt::createParticle(const std::string& plistFile) {
    return engine::ParticleSystem::create(plistFile);
}

engine::Sprite* ClassicArt::createPicture(const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create(name);
}

engine::Node* ClassicArt::createPopEffect(engine::Vec2 position) {
    engine::Armature* pop = createArmature("tx_pt1.ExportJson", "tx_pt1");
    if (!pop) return nullptr;
    pop->setPosition(position);
    pop->setScale(1.2f);
    // Played once, whatever the file says, so that it always ends. The node
    // leaves through an action: it must not free itself inside its own update.
    pop->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            if (type == engine::MovementEventType::Complete && movement == "Animation1")
                armature->runAction(engine::RemoveSelf::create());
        });
    pop->getAnimation()->play("Animation1", -1, 0);
    return pop;
}

engine::Node* ClassicArt::createPointsPopup(engine::Vec2 position) {
    engine::Sprite* points = createPicture("xiaochushuzi_10.png");
    points->setPosition(position);
    points->setScale(0.2f);
    points->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, 1.2f), engine::ScaleTo::create(0.2, 1.0f),
                                               engine::FadeOut::create(0.7), engine::RemoveSelf::create()));
    points->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.08, engine::Vec2(-3, 2)), engine::MoveBy::create(0.3, engine::Vec2(-2, 2)),
        engine::MoveBy::create(0.3, engine::Vec2(2, 2)))));
    return points;
}

BubbleType ClassicArt::randomPlainColor() { return static_cast<BubbleType>(1 + lrand48() % kColorCount); }
