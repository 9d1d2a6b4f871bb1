// "bg3.mp3": the loop of the game screens and the title. F major, 100 bpm,
// sixteen bars: a music-box tune over harp arpeggios, a warm pad, round bass
// and a brushed shaker; glockenspiel runs close each phrase.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/sound/Instruments.h"
#include "content/generator/sound/Music.h"

namespace content::sound {
namespace {

// The last bar climbs back into the first note, so the wrap never falls silent.
const char* const kTune =
    "A5:3 G5:1 F5:2 C5:2 | D5:2 F5:2 A5:4 | Bb5:3 A5:1 G5:2 F5:2 | G5:6 -:2 |"
    "A5:3 G5:1 F5:2 C5:2 | E5:2 A5:2 C6:4 | D6:3 C6:1 Bb5:2 G5:2 | C6:6 -:2 |"
    "D6:2 C6:2 A5:2 F5:2 | D6:2 C6:2 Bb5:2 F5:2 | C6:3 A5:1 F5:2 A5:2 | G5:4 E5:2 G5:2 |"
    "F5:2 G5:2 A5:2 Bb5:2 | C6:3 Bb5:1 A5:2 G5:2 | A5:2 E5:2 F5:2 A5:2 | G5:3 F5:1 E5:2 F5:1 G5:1";

const char* const kChords =
    "F | Dm7 | Bbmaj7 | C | F | Am7 | Bbmaj7 | Csus4 | Dm | Bb | F | C | Bbmaj7 | C | Am,Dm | Gm7,C";

// Ornaments: fast upward runs (sixteenths) on the chord, at the end of a phrase.
const char* const kRuns =
    "-:16 | -:16 | -:16 | -:13 C6:1 F6:1 A6:1 | -:16 | -:16 | -:16 | -:13 E6:1 G6:1 C7:1 |"
    "-:16 | -:16 | -:16 | -:13 C6:1 E6:1 G6:1 | -:16 | -:16 | -:16 | -:6 G6:1 Bb6:1 C7:1 -:7";

void arpeggios(Buffer& dst, const std::vector<SeqChord>& chords, const Meter& m) {
    const int pattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int bar = 0; bar < m.bars; ++bar)
        for (int step = 0; step < 8; ++step) {
            const double beat = bar * m.beatsPerBar + step * 0.5;
            std::vector<int> tones = voicing(chordAt(chords, beat), 57);
            tones.resize(3);
            tones.push_back(tones[0] + 12);
            tones.push_back(tones[1] + 12);
            const float accent = step % 2 == 0 ? 1.0f : 0.8f;
            harpNote(dst, m.seconds(beat), midiHz(tones[pattern[step]]), 0.5f * accent);
        }
}

void rhythm(Mixdown& mix, const std::vector<SeqChord>& chords, const Meter& m) {
    for (int bar = 0; bar < m.bars; ++bar) {
        const double top = bar * m.beatsPerBar;
        // Root on one, fifth on three (the second chord's root in split bars).
        const SeqChord& first = chordAt(chords, top);
        const SeqChord& second = chordAt(chords, top + 2);
        const int root1 = first.root - 12;
        const int note3 = &first == &second ? root1 + 7 : second.root - 12;
        bassNote(mix.dry, m.seconds(top), midiHz(root1), m.seconds(1.8), 0.9f);
        bassNote(mix.dry, m.seconds(top + 2), midiHz(note3 > 50 ? note3 - 12 : note3), m.seconds(1.8), 0.75f);
        softKick(mix.dry, m.seconds(top), 0.7f);
        softKick(mix.dry, m.seconds(top + 2), 0.45f);
        for (int step = 0; step < 8; ++step)
            shakerHit(mix.dry, m.seconds(top + step * 0.5), step % 2 ? 0.9f : 0.5f, uint32_t(bar * 8 + step + 1));
    }
}

}  // namespace
}  // namespace content::sound

CONTENT_GENERATOR("sound_music_games") {
    using namespace content::sound;
    const Meter meter{100.0, 4.0, 16};
    const std::vector<SeqChord> chords = parseChords(kChords, meter.beatsPerBar);
    const std::vector<SeqNote> tune = parseMelody(kTune, 0.5, meter.beatsPerBar);
    Mixdown mix;
    playNotes(mix.send, tune, meter, 0, 1.0f, musicBoxNote, 11);
    // In the second half a glockenspiel doubles the tune an octave up, softly.
    std::vector<SeqNote> upper;
    for (const SeqNote& n : tune)
        if (n.beat >= 8 * meter.beatsPerBar) upper.push_back(n);
    playNotes(mix.send, upper, meter, 12, 0.35f,
              [](Buffer& b, double at, double hz, double, float g) { glockNote(b, at, hz, g); }, 12);
    playNotes(mix.send, parseMelody(kRuns, 0.25, meter.beatsPerBar), meter, 0, 0.8f,
              [](Buffer& b, double at, double hz, double, float g) { glockNote(b, at, hz, g); }, 13);
    playPads(mix.send, chords, meter, 62, 0.35f);
    arpeggios(mix.send, chords, meter);
    rhythm(mix, chords, meter);
    out.mp3("sound", "bg3.mp3", finishLoop(mix, meter, ReverbSettings{}));
}
