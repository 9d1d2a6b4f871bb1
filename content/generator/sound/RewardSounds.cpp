// The happy sounds: coins, stars, the score count, a rescued creature.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/sound/Effect.h"
#include "content/generator/sound/Partials.h"

namespace content::sound {
namespace {

// The classic two-note coin chime, B5 then E6, on a metallic bell.
Buffer coins() {
    Buffer b;
    strike(b, 0, midiHz(83), 0.5f, coinBell(0.08), Strike{0.001, 0.07, 0.01, 1.0});
    strike(b, 0.07, midiHz(88), 0.55f, coinBell(0.3));
    strike(b, 0.07, midiHz(88) * 2.76, 0.06f, {{1.0, 1.0, 0.12}});
    return b;
}

// A bright, clear ding with a sparkle an octave up.
Buffer ding() {
    Buffer b;
    strike(b, 0, midiHz(88), 0.55f, glassBell(0.45));
    strike(b, 0.03, midiHz(100), 0.12f, glassBell(0.2));
    strike(b, 0, midiHz(76), 0.15f, {{1.0, 1.0, 0.5}});
    return b;
}

// A star lands on the result panel: a soft impact, then a major chord chime.
Buffer starLands() {
    Buffer b;
    addTone(b, 0, 0.4, Wave::Sine, glide(150, 55, 0.05), hit(0.002, 0.08), 0.8f);
    addNoise(b, 0, 0.1, Band::Band, glide(2500, 800, 0.03), 0.9, hit(0.001, 0.02), 0.5f, 1101);
    const int chord[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) strike(b, 0.02 + 0.012 * k, midiHz(chord[k]), 0.28f, musicBox(0.6));
    addNoise(b, 0.03, 0.8, Band::High, [](double) { return 7000.0; }, 0.7, hit(0.03, 0.2), 0.12f, 1102);
    return b;
}

// Stars burst apart: a shower of tiny high bells on a major pentatonic scale.
Buffer starsScatter() {
    Buffer b;
    const int scale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    Noise random(1201);
    double at = 0;
    for (int i = 0; i < 16; ++i) {
        const int note = scale[static_cast<int>(random.uniform() * 10)];
        strike(b, at, midiHz(note), static_cast<float>(0.3 * (1.0 - i / 20.0)), glassBell(0.16));
        at += 0.012 + 0.03 * i / 15.0 + random.range(0, 0.012);
    }
    addNoise(b, 0, 0.5, Band::High, [](double) { return 6500.0; }, 0.7, hit(0.01, 0.12), 0.2f, 1202);
    return b;
}

// The score counts up: quick ticks rising in pitch, then a closing ding.
Buffer scoreCount() {
    Buffer b;
    const int ticks = 22;
    for (int k = 0; k < ticks; ++k) {
        const double hz = 1200.0 * std::pow(2.0, k / 24.0);
        strike(b, k * 0.048, hz, 0.32f, {{1.0, 1.0, 0.018}, {2.0, 0.3, 0.01}});
    }
    strike(b, ticks * 0.048 + 0.02, midiHz(96), 0.45f, coinBell(0.35));
    strike(b, ticks * 0.048 + 0.02, midiHz(91), 0.25f, coinBell(0.3));
    return b;
}

// A creature is rescued: a rising magic arpeggio over a shimmer.
Buffer bonus() {
    Buffer b;
    const int notes[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) strike(b, k * 0.055, midiHz(notes[k]), 0.35f, musicBox(0.35 + 0.05 * k));
    addNoise(b, 0, 0.6, Band::Band, sweep(2500, 9000, 0.35), 1.5, swell(0.1, 0.3, 0.6), 0.18f, 1301);
    return b;
}

// The baby dinosaur's happy chirp, twice: a buzzy voice through two formants
// with a rise-and-fall pitch, like a squeaky "yip!".
Buffer creatureChirp() {
    Buffer voice;
    auto chirp = [&](double at, double base) {
        addTone(voice, at, 0.17, Wave::Saw,
                [base](double t) { return base * (1.0 + 0.7 * std::sin(kPi * std::min(t / 0.15, 1.0) * 0.8)); },
                swell(0.015, 0.06, 0.17), 0.6f);
    };
    chirp(0, 520);
    chirp(0.2, 620);
    Svf f1, f2;
    f1.set(1100.0, 3.0);
    f2.set(2600.0, 4.0);
    Buffer b(voice.size());
    for (size_t i = 0; i < voice.size(); ++i) {
        f1.process(voice[i]);
        f2.process(voice[i]);
        b[i] = f1.bp + 0.6f * f2.bp + 0.1f * voice[i];
    }
    return b;
}

}  // namespace
}  // namespace content::sound

CONTENT_GENERATOR("sound_rewards") {
    using namespace content::sound;
    out.mp3("sound", "coins.mp3", finishEffect(coins(), 0.6));
    out.mp3("sound", "ding2.mp3", finishEffect(ding(), 1.0));
    out.mp3("sound", "jiesuan_xingxingzaxia.mp3", finishEffect(starLands(), 1.1));
    out.mp3("sound", "xingxing_sankai.mp3", finishEffect(starsScatter(), 1.0));
    out.mp3("sound", "jiesuan_score.mp3", finishEffect(scoreCount(), 1.5));
    out.mp3("sound", "bonus.mp3", finishEffect(bonus(), 1.0));
    out.mp3("sound", "long3.mp3", finishEffect(creatureChirp(), 0.45));
}
