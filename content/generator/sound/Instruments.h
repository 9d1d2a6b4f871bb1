#pragma once
// The instruments of the music loops. Each adds one note into a buffer at a
// time in seconds; loudness is a linear gain around 1.
#include "content/generator/sound/Dsp.h"

namespace content::sound {

/// Warm sustained chord tone: two detuned saws through a soft low-pass,
/// slow attack and release. `hold` is how long the note is held.
void padNote(Buffer& dst, double at, double hz, double hold, float gain);
/// Round plucked bass: sine body with a little second and third harmonic.
void bassNote(Buffer& dst, double at, double hz, double hold, float gain);
/// Harp-like pluck for arpeggios.
void harpNote(Buffer& dst, double at, double hz, float gain);
/// Music-box lead: a bright tine with a slow, sweet decay.
void musicBoxNote(Buffer& dst, double at, double hz, double hold, float gain);
/// Glockenspiel sparkle for ornaments.
void glockNote(Buffer& dst, double at, double hz, float gain);
/// Brushed shaker hit: band-passed noise, a few tens of milliseconds.
void shakerHit(Buffer& dst, double at, float gain, uint32_t seed);
/// Soft, round kick drum.
void softKick(Buffer& dst, double at, float gain);

}  // namespace content::sound
