#pragma once
// A tiny text sequencer for the music. Melodies are written as
// "A5:2 G5:1 -:1 | C6:4" (note, length in units; "-" rests; bars split by
// "|" and checked to add up), chords as "F Dm Bb C7 | Am,Dm" (one or more per
// bar, sharing the bar equally).
#include <string>
#include <vector>

namespace content::sound {

struct SeqNote {
    double beat;   ///< start, in beats from the top of the piece
    double beats;  ///< length in beats
    int midi;      ///< MIDI note number
};

struct SeqChord {
    double beat, beats;
    int root;                 ///< MIDI number of the root in octave 3 (C3 = 48)
    std::vector<int> tones;   ///< semitones above the root, root first
};

/// MIDI number of a name like "C5", "F#4", "Bb3"; throws on a bad name.
int noteNumber(const std::string& name);
/// Parses a melody; `unit` is the length of one unit in beats. Throws when a
/// bar does not last `beatsPerBar` beats.
std::vector<SeqNote> parseMelody(const std::string& text, double unit, double beatsPerBar);
/// Parses a chord chart, one group per bar.
std::vector<SeqChord> parseChords(const std::string& text, double beatsPerBar);
/// The chord sounding at `beat` (the last one when past the end).
const SeqChord& chordAt(const std::vector<SeqChord>& chords, double beat);

/// Tempo and metre: converts beats to seconds.
struct Meter {
    double bpm;
    double beatsPerBar;
    int bars;
    double beatSeconds() const { return 60.0 / bpm; }
    double seconds(double beat) const { return beat * beatSeconds(); }
    double loopSeconds() const { return seconds(beatsPerBar * bars); }
};

}  // namespace content::sound
