#pragma once
#include <functional>

class Bubble;

/// The fall of a bubble that lost its hold: after `delay` it hops up a little
/// and drops while fading, then `landed` runs (the screen crushes it there).
/// Stops what the bubble was running first, since a ripple would fight the fall.
void runBubbleDrop(Bubble* bubble, float delay, std::function<void()> landed);
