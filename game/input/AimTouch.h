#pragma once
#include "engine/base/Math.h"

#include <functional>

class KeyAim;

namespace engine {
class Node;
class Touch;
}  // namespace engine

/// Adds the touch listener of a screen with a launcher (at `screen`'s scene
/// graph priority): a finger going down takes over from the key aim, moving
/// it runs `moved`, lifting it `ended`, a cancelled touch `cancelled`.
void addAimTouchListener(engine::Node* screen, KeyAim& keyAim, std::function<void(engine::Touch*)> moved,
                         std::function<void(engine::Touch*)> ended, std::function<void()> cancelled);
/// Adds the hovering mouse of such a screen: `hovered` runs with every
/// position the mouse moves to (window coordinates).
void addAimHoverListener(engine::Node* screen, std::function<void(engine::Vec2)> hovered);
