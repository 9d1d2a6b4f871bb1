#pragma once
#include <functional>

class Bubble;

/// How the two queue bubbles of a game screen trade places.
struct QueueSwapJump {
    /// Each jump's length in seconds.
    double seconds = 0.2;
    /// The waiting bubble's jump into the launcher, and the ready one's back.
    float toReadyHeight = 60.0f;
    float toWaitHeight = 60.0f;
    /// After the jump back, before the swap counts as done.
    double settle = 0.0;
};

/// Jumps `ready` to where `wait` stands and `wait` to where `ready` stands
/// (the screen then exchanges its pointers); `done` runs once the jump back
/// and the settle have ended.
void runQueueSwap(Bubble* ready, Bubble* wait, const QueueSwapJump& jump, std::function<void()> done);
