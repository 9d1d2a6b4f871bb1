#pragma once
#include "engine/base/Math.h"
#include "game/bubble/BubbleType.h"

#include <string>

namespace engine {
class Armature;
class Node;
class Sprite;
}  // namespace engine

/// The pictures and effects the classic screens put up, each tolerant of
/// missing content: a missing file is reported once by its reader and the
/// screen goes on without the picture.
struct ClassicArt {
    /// A skeletal animation `name` from `file`, loading the file when the
    /// loading screen has not; null when unavailable.
    static engine::Armature* createArmature(const std::string& file, const std::string& name);
    /// A particle effect from a ".plist" file; null when unavailable.
    static engine::Node* createParticle(const std::string& plistFile);
    /// A picture from the preloaded sprite sheets, else from its own file.
    static engine::Sprite* createPicture(const std::string& name);
    /// The one-shot pop effect "tx_pt1" at `position`, removing itself when
    /// it ends; null when unavailable.
    static engine::Node* createPopEffect(engine::Vec2 position);
    /// The drifting "points" picture of a crushed bubble at `position`.
    static engine::Node* createPointsPopup(engine::Vec2 position);
    /// A random plain colour: 1 + (lrand48() modulo 7).
    static BubbleType randomPlainColor();
};
