#pragma once
#include <string>

namespace engine {
class Node;
}

/// Makes the animated pictures that bubbles put on the board: particle
/// effects and skeletal animations. The engine's readers for those files are
/// installed here by whoever provides them; without a factory, or when it
/// gives null, the bubble goes on without the picture (the game rules tied to
/// the picture, such as counting a freed creature, still run).
class BubbleArtFactory {
public:
    virtual ~BubbleArtFactory() = default;
    /// A particle effect from a ".plist" file that removes itself when it ends; null when unavailable.
    virtual engine::Node* createParticle(const std::string& plistFile) = 0;
    /// A skeletal animation playing `movement` (looped when `loop`); null when unavailable.
    virtual engine::Node* createArmature(const std::string& name, const std::string& movement, bool loop) = 0;

    /// The installed factory, or null. Not owned.
    static BubbleArtFactory* getInstance();
    /// Installs a factory (null removes it). The caller keeps ownership.
    static void setInstance(BubbleArtFactory* factory);
};
