#pragma once
// Helpers for the short sound effects: tones and noise bands whose pitch and
// level follow functions of time, and the common finish (trim, fade, level).
#include "content/generator/sound/Dsp.h"

#include <functional>

namespace content::sound {

using Curve = std::function<double(double)>;  ///< a value as a function of seconds

enum class Wave { Sine, Triangle, Saw, Square };
enum class Band { Low, Band, High };

/// A glide from f0 towards f1 with time constant tau (fast at first, then settling).
Curve glide(double f0, double f1, double tau);
/// An exponential sweep from f0 to f1 over `seconds`, then holding f1.
Curve sweep(double f0, double f1, double seconds);
/// Raised-cosine attack then exponential decay (see strikeEnvelope).
Curve hit(double attack, double tau);
/// Rise over `attack`, hold, then fall to zero over `release`, ending at `length`.
Curve swell(double attack, double release, double length);

/// Adds a tone of `wave` whose frequency is hz(t) and level amp * env(t).
void addTone(Buffer& dst, double at, double seconds, Wave wave, const Curve& hz, const Curve& env, float amp);
/// Adds seeded white noise through a state-variable filter of `band` with
/// cutoff centre(t) and resonance q, at level amp * env(t).
void addNoise(Buffer& dst, double at, double seconds, Band band, const Curve& centre, double q, const Curve& env,
              float amp, uint32_t seed);
/// Runs the whole buffer through a low-pass at `hz` (softens harsh tops).
void lowPass(Buffer& b, double hz);

/// Removes offset, trims the tail once it is 60 dB down (or at `maxSeconds`,
/// fading out over the last tenth), fades the start by a few milliseconds and
/// brings the effect to the common loudness.
Buffer finishEffect(Buffer b, double maxSeconds);

}  // namespace content::sound
