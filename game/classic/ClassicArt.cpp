/*
 * Builds the pictures and effects of the classic screens and picks random bubble colours. Pictures
 * and skeletal animations come through ScreenArt, particles straight from the engine. Nothing here
 * joins the scene: a node is handed back for the caller to add, the pop effect with its animation
 * already started.
 */
#include "game/classic/ClassicArt.h"

#include "engine/actions/Actions.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/bubble/ScreenArt.h"

#include <cstdlib>

engine::Armature* ClassicArt::createArmature(const std::string& file, const std::string& name) {
    return ScreenArt::createArmature(file, name);
}

engine::Node* ClassicArt::createParticle(const std::string& plistFile) {
    return engine::ParticleSystem::create(plistFile);
}

engine::Sprite* ClassicArt::createPicture(const std::string& name) { return ScreenArt::createPicture(name); }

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
    ScreenArt::runPointsDrift(points, position, 1.2f, 1.0f);
    return points;
}

// The remainder is taken before the 1 is added and lrand48 is never negative, so the result runs
// from 1 to kColorCount: with 7 colours a draw of 13 leaves 6 and gives type 7.
BubbleType ClassicArt::randomPlainColor() { return static_cast<BubbleType>(1 + lrand48() % kColorCount); }
