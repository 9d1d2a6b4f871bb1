#pragma once
// Shared steps of the two music loops: render the parts into two buses (one
// also sent to the reverb), fold everything that rings past the last bar back
// onto the first, and finish the loop so its wrap is seamless.
#include "content/generator/sound/Dsp.h"
#include "content/generator/sound/Reverb.h"
#include "content/generator/sound/Sequencer.h"

#include <functional>
#include <vector>

namespace content::sound {

struct Mixdown {
    Buffer dry;   ///< heard as it is (bass, drums)
    Buffer send;  ///< heard as it is and through the reverb (melody, chords)
};

/// Plays every note through `play(buffer, seconds, hz, holdSeconds, gain)`,
/// transposed by `transpose` semitones; gains vary slightly by a seeded hash
/// so repeated notes do not sound machine-identical.
void playNotes(Buffer& dst, const std::vector<SeqNote>& notes, const Meter& meter, int transpose, float gain,
               const std::function<void(Buffer&, double, double, double, float)>& play, uint32_t seed);

/// Sustained chords on the pad, voiced close around `centre` (a MIDI number).
void playPads(Buffer& dst, const std::vector<SeqChord>& chords, const Meter& meter, int centre, float gain);

/// The chord's tones as MIDI numbers, the lowest at or above `lowest`.
std::vector<int> voicing(const SeqChord& chord, int lowest);

/// Folds the tails past the loop onto its start, adds reverb to the send bus,
/// normalises to the music level and fades the outermost milliseconds (the MP3
/// encoder pads both ends with silence, so the file must start and end at zero).
Buffer finishLoop(Mixdown& mix, const Meter& meter, const ReverbSettings& reverb);

}  // namespace content::sound
