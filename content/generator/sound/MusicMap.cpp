// "bj.mp3": the loop of the level map. G major waltz, 120 bpm, twenty-four
// bars: a music-box tune doubled by a glockenspiel, oom-pah-pah harp chords
// over a plucked bass, and a soft pad.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/sound/Instruments.h"
#include "content/generator/sound/Music.h"

namespace content::sound {
namespace {

// The last bar steps down into the first note, so the wrap never falls silent.
const char* const kTune =
    "D5:2 G5:2 B5:2 | B5:3 A5:1 G5:2 | E5:2 G5:2 C6:2 | A5:4 F#5:2 |"
    "D5:2 G5:2 B5:2 | D6:3 C6:1 B5:2 | C6:2 A5:2 E5:2 | F#5:4 -:2 |"
    "E6:2 D6:2 C6:2 | D6:2 C6:2 A5:2 | B5:2 D6:2 F#5:2 | G5:4 B5:2 |"
    "A5:2 C6:2 E6:2 | D6:3 C6:1 A5:2 | B5:4 A5:1 G5:1 | G5:4 -:2 |"
    "D5:2 G5:2 B5:2 | B5:3 A5:1 G5:2 | E5:2 G5:2 C6:2 | A5:3 B5:1 C6:2 |"
    "B5:2 G5:2 E5:2 | C6:3 B5:1 A5:2 | A5:2 C6:2 E5:2 | F#5:3 A5:1 F#5:1 E5:1";

const char* const kChords =
    "G | Em | C | D | G | Em | Am | D | C | D7 | Bm | Em | Am | D | G | G |"
    "G | Em | C | D | Em | C | Am7 | D";

void waltz(Mixdown& mix, const std::vector<SeqChord>& chords, const Meter& m) {
    for (int bar = 0; bar < m.bars; ++bar) {
        const double top = bar * m.beatsPerBar;
        const SeqChord& chord = chordAt(chords, top);
        int bass = chord.root - 12;  // C2 .. B2
        // Alternate root and fifth on the downbeat, bar by bar.
        if (bar % 2 == 1) bass += 7;
        bassNote(mix.dry, m.seconds(top), midiHz(bass), m.seconds(0.9), 1.0f);
        const std::vector<int> tones = voicing(chord, 55);
        for (int beat = 1; beat <= 2; ++beat)
            for (size_t k = 0; k < tones.size() && k < 3; ++k)
                harpNote(mix.send, m.seconds(top + beat) + 0.008 * k, midiHz(tones[k]), beat == 1 ? 0.42f : 0.34f);
        for (int beat = 0; beat < 3; ++beat)
            shakerHit(mix.dry, m.seconds(top + beat), beat ? 0.55f : 0.3f, uint32_t(1000 + bar * 3 + beat));
    }
}

}  // namespace
}  // namespace content::sound

CONTENT_GENERATOR("sound_music_map") {
    using namespace content::sound;
    const Meter meter{120.0, 3.0, 24};
    const std::vector<SeqChord> chords = parseChords(kChords, meter.beatsPerBar);
    const std::vector<SeqNote> tune = parseMelody(kTune, 0.5, meter.beatsPerBar);
    Mixdown mix;
    playNotes(mix.send, tune, meter, 0, 1.0f, musicBoxNote, 21);
    playNotes(mix.send, tune, meter, 12, 0.3f,
              [](Buffer& b, double at, double hz, double, float g) { glockNote(b, at, hz, g); }, 22);
    playPads(mix.send, chords, meter, 60, 0.3f);
    waltz(mix, chords, meter);
    ReverbSettings room;
    room.roomSize = 0.86;
    room.wet = 0.3;
    out.mp3("sound", "bj.mp3", finishLoop(mix, meter, room));
}
