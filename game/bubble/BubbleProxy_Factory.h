#pragma once
#include "game/bubble/BubbleType.h"

class BubbleProxy;

/// Makes the behaviour object of each bubble kind.
class BubbleProxy_Factory {
public:
    /// A new proxy owned by the caller, or null for kinds without one (0, 48..50, out of range).
    static BubbleProxy* createProxy(BubbleType type);
};
