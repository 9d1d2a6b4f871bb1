/*
 * Turns music written as text into timed notes and chords. Both parsers cut the text into bars at
 * '|', place each bar at its index times beatsPerBar, and read pitches through the same
 * letter-and-accidental reader. Malformed text throws std::runtime_error with the offending piece
 * in the message, so mistakes surface while parsing. chordAt then looks up the parsed chords by
 * beat.
 */
#include "content/generator/sound/Sequencer.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace content::sound {

namespace {

int pitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// Letter plus optional '#' or 'b'; returns the pitch class and how many
// characters it used.
int readPitch(const std::string& s, size_t& pos) {
    if (pos >= s.size() || pitchClass(s[pos]) < 0) throw std::runtime_error("bad note name '" + s + "'");
    int pc = pitchClass(s[pos++]);
    if (pos < s.size() && s[pos] == '#') ++pc, ++pos;
    else if (pos < s.size() && s[pos] == 'b') --pc, ++pos;
    // May fall outside 0..11: "Cb" gives -1 and "B#" gives 12. Callers rely on this or fold it
    // back themselves.
    return pc;
}

std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> bars;
    std::string current;
    for (char c : text) {
        if (c == '|') bars.push_back(current), current.clear();
        else current += c;
    }
    // The last bar has no '|' after it, so it is added here. A trailing '|' therefore makes an
    // extra empty bar, which parseChords rejects.
    bars.push_back(current);
    return bars;
}

std::vector<int> chordTones(const std::string& quality, const std::string& symbol) {
    if (quality.empty()) return {0, 4, 7};
    if (quality == "m") return {0, 3, 7};
    if (quality == "7") return {0, 4, 7, 10};
    if (quality == "maj7") return {0, 4, 7, 11};
    if (quality == "m7") return {0, 3, 7, 10};
    if (quality == "sus2") return {0, 2, 7};
    if (quality == "sus4") return {0, 5, 7};
    if (quality == "add9") return {0, 4, 7, 14};
    if (quality == "6") return {0, 4, 7, 9};
    throw std::runtime_error("unknown chord '" + symbol + "'");
}

}  // namespace

int noteNumber(const std::string& name) {
    size_t pos = 0;
    const int pc = readPitch(name, pos);
    if (pos >= name.size()) throw std::runtime_error("note without octave '" + name + "'");
    const int octave = std::stoi(name.substr(pos));
    // C5 is 12 * 6 + 0 = 72. An unfolded pitch class crosses the octave correctly: Cb4 is 60 - 1 =
    // 59, the same as B3.
    return 12 * (octave + 1) + pc;
}

std::vector<SeqNote> parseMelody(const std::string& text, double unit, double beatsPerBar) {
    std::vector<SeqNote> notes;
    const std::vector<std::string> bars = splitBars(text);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        std::istringstream tokens(bars[bar]);
        std::string token;
        double beat = bar * beatsPerBar;
        const double barStart = beat;
        while (tokens >> token) {
            const size_t colon = token.find(':');
            if (colon == std::string::npos) throw std::runtime_error("note without length '" + token + "'");
            const double beats = std::stod(token.substr(colon + 1)) * unit;
            const std::string name = token.substr(0, colon);
            // A rest adds no note but still advances the beat below, so it counts towards the
            // bar's length.
            if (name != "-") notes.push_back({beat, beats, noteNumber(name)});
            beat += beats;
        }
        // Lengths are summed as doubles, so a tiny tolerance lets fractional units add up without
        // a false error.
        if (std::fabs(beat - barStart - beatsPerBar) > 1e-9)
            throw std::runtime_error("bar " + std::to_string(bar + 1) + " lasts " + std::to_string(beat - barStart) +
                                     " beats: " + bars[bar]);
    }
    return notes;
}

std::vector<SeqChord> parseChords(const std::string& text, double beatsPerBar) {
    std::vector<SeqChord> chords;
    const std::vector<std::string> bars = splitBars(text);
    for (size_t bar = 0; bar < bars.size(); ++bar) {
        std::string group;
        std::istringstream(bars[bar]) >> group;
        std::vector<std::string> symbols;
        std::string symbol;
        std::istringstream parts(group);
        while (std::getline(parts, symbol, ',')) symbols.push_back(symbol);
        if (symbols.empty()) throw std::runtime_error("empty chord bar " + std::to_string(bar + 1));
        // Two chords in a four-beat bar get 2 beats each, starting at beats 0 and 2 of the bar.
        const double each = beatsPerBar / symbols.size();
        for (size_t k = 0; k < symbols.size(); ++k) {
            size_t pos = 0;
            const int pc = readPitch(symbols[k], pos);
            // Folds the root into 48..59, even for a negative pitch class: "Cb" gives -1, then 11,
            // so 59.
            chords.push_back({bar * beatsPerBar + k * each, each, 48 + ((pc % 12) + 12) % 12,
                              chordTones(symbols[k].substr(pos), symbols[k])});
        }
    }
    return chords;
}

// Returns the first chord that ends after `beat`, so the list must be in time order and not empty.
// The small margin gives a beat on a boundary, or a rounding error before it, to the next chord.
// The reference points into the caller's vector.
const SeqChord& chordAt(const std::vector<SeqChord>& chords, double beat) {
    for (const SeqChord& c : chords)
        if (beat < c.beat + c.beats - 1e-9) return c;
    return chords.back();
}

}  // namespace content::sound
