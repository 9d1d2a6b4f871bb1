#pragma once
// A small room reverb (parallel damped combs into series all-passes), used on
// the music. loopReverb() treats the buffer as a loop, so the tail of the end
// rings on into the beginning and the wrap stays seamless.
#include "content/generator/sound/Dsp.h"

namespace content::sound {

struct ReverbSettings {
    double roomSize = 0.82;  ///< comb feedback, 0..1
    double damping = 0.35;   ///< high-frequency loss in the combs, 0..1
    double wet = 0.25;       ///< level of the reverberated signal
    double preDelay = 0.015; ///< seconds before the reverberation starts
};

/// Adds reverberation to a buffer that loops: processes it twice in a row and
/// keeps the second pass, whose reverb state already holds the loop's tail.
void loopReverb(Buffer& loop, const ReverbSettings& settings);

}  // namespace content::sound
