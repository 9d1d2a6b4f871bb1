/*
 * Turns notes and chords timed in beats into audio, then closes the result into a seamless loop.
 * playNotes and playPads convert beats to seconds and note numbers to hertz, and add each note to
 * a bus. finishLoop must run after all parts are in, because it replaces both buses with
 * loop-length versions and mixes from those.
 */
#include "content/generator/sound/Music.h"

#include "content/generator/sound/Instruments.h"
#include "content/generator/sound/Loudness.h"

#include <algorithm>

namespace content::sound {

void playNotes(Buffer& dst, const std::vector<SeqNote>& notes, const Meter& meter, int transpose, float gain,
               const std::function<void(Buffer&, double, double, double, float)>& play, uint32_t seed) {
    Noise variation(seed);
    for (const SeqNote& n : notes) {
        // One draw per note, in list order, so inserting a note changes the gains of those after
        // it.
        const float g = gain * static_cast<float>(variation.range(0.88, 1.0));
        play(dst, meter.seconds(n.beat), midiHz(n.midi + transpose), meter.seconds(n.beats), g);
    }
}

std::vector<int> voicing(const SeqChord& chord, int lowest) {
    std::vector<int> out;
    for (int tone : chord.tones) {
        // Each tone moves by octaves into the twelve semitones from lowest: root 65 with tones 0,
        // 4, 7 and lowest 57 gives 57, 60, 65.
        int m = chord.root + tone;
        while (m < lowest) m += 12;
        while (m >= lowest + 12) m -= 12;
        out.push_back(m);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void playPads(Buffer& dst, const std::vector<SeqChord>& chords, const Meter& meter, int centre, float gain) {
    for (const SeqChord& c : chords) {
        const std::vector<int> tones = voicing(c, centre - 5);
        // Release a little before the next chord so changes do not smear.
        const double hold = meter.seconds(c.beats) - 0.25;
        // Dividing by the root of the note count keeps triads and four-note chords at similar
        // power.
        for (int m : tones) padNote(dst, meter.seconds(c.beat), midiHz(m), hold, gain / std::sqrt(float(tones.size())));
    }
}

Buffer finishLoop(Mixdown& mix, const Meter& meter, const ReverbSettings& reverb) {
    const size_t loop = samplesOf(meter.loopSeconds());
    auto fold = [loop](Buffer& b) {
        Buffer out(loop, 0.0f);
        // The modulo wraps tails of any length, and a bus shorter than the loop stays silent after
        // its end.
        for (size_t i = 0; i < b.size(); ++i) out[i % loop] += b[i];
        b = std::move(out);
    };
    fold(mix.dry);
    fold(mix.send);
    Buffer wet = mix.send;
    loopReverb(wet, reverb);
    Buffer out(loop, 0.0f);
    for (size_t i = 0; i < loop; ++i) out[i] = mix.dry[i] + wet[i];
    normaliseMusic(out);
    fadeEdges(out, 0.004, 0.008);
    return out;
}

}  // namespace content::sound
