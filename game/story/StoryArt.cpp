/*
 * Builds the story mode's animations, particles and pictures and starts its sounds, largely by
 * forwarding to ScreenArt and the engine. StoryBubbleArt offers two of these creators through the
 * BubbleArtFactory interface, so code that knows only the interface can use them. Armatures and
 * particles may be null, which is tested before they are configured.
 */
#include "game/story/StoryArt.h"

#include "engine/fx/Armature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "game/bubble/ScreenArt.h"

engine::Armature* StoryArt::createArmature(const std::string& name) {
    return ScreenArt::createArmature(name + ".ExportJson", name);
}

engine::Node* StoryArt::createParticle(const std::string& plistFile, bool removeWhenDone) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(plistFile);
    if (particles && removeWhenDone) particles->setAutoRemoveOnFinish(true);
    return particles;
}

engine::Sprite* StoryArt::createPicture(const std::string& name) { return ScreenArt::createPicture(name); }

void StoryArt::playDirect(const std::string& file) { engine::AudioEngine::getInstance().playEffect(file); }

engine::Sprite* StoryArt::createPointsPicture(const std::string& picture, engine::Vec2 position, bool tinted) {
    engine::Sprite* points = createPicture(picture);
    if (tinted) points->setColor(engine::Color3B(255, 255, 0));
    ScreenArt::runPointsDrift(points, position, tinted ? 1.2f : 0.9f, tinted ? 1.0f : 0.7f);
    return points;
}

engine::Node* StoryBubbleArt::createParticle(const std::string& plistFile) {
    // Passing true makes the effect remove itself when it finishes, so the board need not track
    // it.
    return StoryArt::createParticle(plistFile, true);
}

engine::Node* StoryBubbleArt::createArmature(const std::string& name, const std::string& movement, bool loop) {
    engine::Armature* armature = StoryArt::createArmature(name);
    if (armature) armature->getAnimation()->play(movement, -1, loop ? 1 : 0);
    return armature;
}

StoryBubbleArt& StoryBubbleArt::shared() {
    // Built on the first call; later calls return the same object.
    static StoryBubbleArt art;
    return art;
}
