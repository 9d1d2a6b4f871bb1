#pragma once
// Looping motion sampled into key frames: a generated animation describes
// where a bone is at each point of its cycle and this turns that into key
// frames for a movement of a given length, started part-way through its cycle
// so that many copies of one motion never move in step.
#include "content/generator/fx/ArmatureJson.h"

#include <functional>
#include <vector>

namespace content::fx {

/// A bone's pose at one point of its cycle.
struct Pose {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int alpha = 255;
};

/// Key frames for a movement of `duration` frames, one every `step` frames,
/// following `at(phase)` for phase 0..1. The bone is `offset` frames into its
/// cycle at frame 0; where the cycle wraps the bone jumps back to phase 0, so
/// `at` should hide it (alpha 0) at both ends unless it returns to its start.
std::vector<Key> sampleLoop(int duration, int step, int offset, const std::function<Pose(double)>& at);

}  // namespace content::fx
