#pragma once
#include "engine/base/Math.h"

class BubbleStoryLayer;

namespace engine {
class Node;
}

/// One flight of a poison (minus three) or bonus (plus three) effect from a
/// popped bubble to the shot counter. The flight's action owns it: it is
/// deleted when it arrives, or with the screen if the screen goes first.
class Some_Trail {
public:
    Some_Trail(BubbleStoryLayer* owner, bool bonus, engine::Vec2 start, engine::Vec2 target, float delay = 0.0f);
    ~Some_Trail();
    Some_Trail(const Some_Trail&) = delete;
    Some_Trail& operator=(const Some_Trail&) = delete;

    /// Creates the particle effect at the start (z-order 2000 on the owner) and flies it.
    static void launch(BubbleStoryLayer* owner, bool bonus, engine::Vec2 start, engine::Vec2 target);

    bool isBonus() const { return bonus_; }
    /// The particle file of this kind of flight.
    const char* particleFile() const;
    /// Seconds the flight takes (without the delay).
    float flightTime() const;

private:
    void arrive();

    BubbleStoryLayer* owner_;
    engine::Node* effect_ = nullptr;
    engine::Vec2 target_;
    engine::Vec2 start_;
    float delay_;
    bool bonus_;
};
