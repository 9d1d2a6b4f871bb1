/*
 * Runs the Director's main loop at a fixed frame time, looking for an end request before each
 * frame; 0.02 s rounds to one frame.
 */
#include "engine/core/HeadlessLoop.h"

#include "engine/core/Director.h"

#include <cmath>

namespace engine {

void HeadlessLoop::stepFrames(int frames) {
    Director& director = Director::getInstance();
    for (int i = 0; i < frames && !director.isEndRequested(); ++i) {
        if (director.isAnimating()) director.mainLoop(kFrameTime);
        ++frames_;
    }
}

void HeadlessLoop::stepSeconds(double seconds) {
    stepFrames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

}  // namespace engine
