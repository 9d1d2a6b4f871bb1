#pragma once
#include <cstdint>

namespace engine {

/// Drives the Director in exact frames of 1/60 s, with no window and no wall
/// clock: stepping 60 frames advances actions and timers by exactly one second.
/// While the frame loop is stopped (app in the background), frames pass
/// without advancing the game.
class HeadlessLoop {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    /// Steps `frames` frames; returns early when the Director was asked to end.
    void stepFrames(int frames);
    /// Steps the number of whole frames closest to `seconds`.
    void stepSeconds(double seconds);
    uint64_t framesStepped() const { return frames_; }

private:
    uint64_t frames_ = 0;
};

}  // namespace engine
