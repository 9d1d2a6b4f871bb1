#pragma once
#include "engine/base/Math.h"
#include "game/bubble/BubbleArtFactory.h"

#include <string>

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

/// The pictures, effects and sounds the story screen puts up, each tolerant
/// of missing content: a missing file is reported once by its reader and the
/// screen goes on without it.
struct StoryArt {
    /// A skeletal animation `name` from "<name>.ExportJson", loading the file
    /// when the loading screen has not; null when unavailable.
    static engine::Armature* createArmature(const std::string& name);
    /// A particle effect from a ".plist" file; null when unavailable.
    static engine::Node* createParticle(const std::string& plistFile, bool removeWhenDone = false);
    /// A picture from the preloaded sprite sheets, else from its own file (never null).
    static engine::Sprite* createPicture(const std::string& name);
    /// Plays a sound straight on the audio engine (no sound switch; the effects volume still applies).
    static void playDirect(const std::string& file);
    /// The drifting points picture of a crushed bubble, running its actions.
    static engine::Sprite* createPointsPicture(const std::string& picture, engine::Vec2 position, bool tinted);
};

/// The bubbles' animated pictures on the story board (rescue creatures,
/// clocks, sparkles), made by the engine's readers; the story screen installs
/// it while it runs.
class StoryBubbleArt : public BubbleArtFactory {
public:
    engine::Node* createParticle(const std::string& plistFile) override;
    engine::Node* createArmature(const std::string& name, const std::string& movement, bool loop) override;
    /// The one instance the story screen installs.
    static StoryBubbleArt& shared();
};
