#pragma once
// Struck tones built from exponentially decaying sine partials: bells,
// chimes, music boxes, plucked strings. Each partial is a rotating complex
// number, so a tone costs a few multiplies per sample.
#include "content/generator/sound/Dsp.h"

#include <vector>

namespace content::sound {

/// One partial: frequency ratio to the fundamental, amplitude, 1/e decay time.
struct Partial {
    double ratio, amp, tau;
};
using Timbre = std::vector<Partial>;

/// How a struck tone starts and ends.
struct Strike {
    double attack = 0.002;   ///< raised-cosine rise, seconds
    double hold = -1;        ///< when >= 0, the tone is damped after this many seconds
    double release = 0.06;   ///< length of that damping fade
    double maxSeconds = 4.0; ///< hard limit on the tail
};

/// Adds a struck tone at `hz` (peak roughly `amp`) starting `at` seconds into dst.
void strike(Buffer& dst, double at, double hz, float amp, const Timbre& timbre, const Strike& how = {});

/// Harmonic partials 1..count with amplitude 1/n^tilt, the n-th decaying
/// `tau / (1 + damping (n - 1))`: a plucked string.
Timbre stringTimbre(int count, double tilt, double tau, double damping);

/// A few ready timbres: the fundamental's decay is the last argument.
Timbre musicBox(double tau = 1.2);     ///< tuned steel tine: bright, sweet
Timbre glassBell(double tau = 0.5);    ///< high, inharmonic, shimmering
Timbre marimba(double tau = 0.35);     ///< warm wooden bar
Timbre coinBell(double tau = 0.35);    ///< near-harmonic metallic chime

}  // namespace content::sound
