// The sounds of the special bubbles: bomb, lightning, vortex, death and the
// countdown alarm clock.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/sound/Effect.h"
#include "content/generator/sound/Partials.h"

#include <algorithm>
#include <cmath>

namespace content::sound {
namespace {

// A low boom: a sharp crack, a falling sub thump, and a rumbling noise cloud
// whose brightness dies away. The crack and a mid-band "punch" (noise and a
// falling tone between 300 and 2,000 Hz) are what a phone speaker plays of it.
Buffer bomb() {
    Buffer b;
    addNoise(b, 0, 0.05, Band::High, [](double) { return 2500.0; }, 0.7, hit(0.0008, 0.008), 0.7f, 601);
    addNoise(b, 0, 0.45, Band::Band, glide(1600, 450, 0.1), 0.9, hit(0.001, 0.1), 2.4f, 604);
    addTone(b, 0, 0.35, Wave::Triangle, glide(620, 300, 0.07), hit(0.001, 0.08), 0.8f);
    addTone(b, 0, 1.0, Wave::Sine, glide(140, 42, 0.12), hit(0.003, 0.28), 1.0f);
    addTone(b, 0, 0.5, Wave::Triangle, glide(260, 90, 0.06), hit(0.002, 0.09), 0.35f);
    addNoise(b, 0, 1.6, Band::Low, glide(3200, 140, 0.12), 0.8, hit(0.004, 0.32), 1.6f, 602);
    addNoise(b, 0.05, 1.3, Band::Low, [](double) { return 180.0; }, 1.0, hit(0.08, 0.35), 0.9f, 603);
    softClip(b, 1.8f);
    return b;
}

// A crackle of electricity: sparse sharp sparks over a short buzzing zap and
// a distant rumble.
Buffer lightning() {
    Buffer b;
    Noise random(701);
    double at = 0;
    for (int i = 0; i < 46; ++i) {
        const float level = static_cast<float>(random.range(0.35, 1.0) * std::exp(-at / 0.35));
        addNoise(b, at, 0.03, Band::High, [](double) { return 2200.0; }, 0.9, hit(0.0004, random.range(0.002, 0.006)),
                 level, 710 + i);
        at += random.range(0.004, 0.03) * (1.0 + at * 3.0);
    }
    // The zap: a buzzing saw wobbling around 110 Hz through a bright band.
    Buffer zap;
    addTone(zap, 0, 0.45, Wave::Saw, [](double t) { return 110.0 + 35.0 * std::sin(kTwoPi * 23.0 * t); },
            hit(0.002, 0.12), 0.5f);
    Svf band;
    band.set(1800.0, 1.3);
    for (float& s : zap) {
        band.process(s);
        s = band.bp;
    }
    mixAt(b, zap, 0.0);
    addNoise(b, 0.02, 1.0, Band::Low, [](double) { return 260.0; }, 0.8, hit(0.03, 0.25), 0.6f, 702);
    // Sparks are needle-thin: round their peaks off so the crackle can be as
    // loud as the other effects without clipping.
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    for (float& s : b) s /= peak;
    softClip(b, 3.0f);
    return b;
}

// The vortex swallowing: a swirling noise band and a sliding "shwoop" that
// spiral down, then a soft plop.
Buffer vortex() {
    Buffer b;
    auto centre = [](double t) { return 2200.0 * std::exp(-t * 2.2) * (1.0 + 0.35 * std::sin(kTwoPi * (9.0 - 6.0 * t) * t)); };
    addNoise(b, 0, 0.9, Band::Band, centre, 5.0, swell(0.15, 0.35, 0.9), 1.2f, 801);
    auto shwoop = [](double t) { return (950.0 * std::exp(-t * 2.6) + 90.0) * (1.0 + 0.04 * std::sin(kTwoPi * 11.0 * t)); };
    addTone(b, 0, 0.85, Wave::Triangle, shwoop, swell(0.08, 0.4, 0.85), 0.35f);
    addTone(b, 0.78, 0.2, Wave::Sine, glide(260, 90, 0.03), hit(0.002, 0.04), 0.5f);
    return b;
}

// The death bubble: a dark downward groan and a hollow knock — ominous but
// still friendly.
Buffer death() {
    Buffer b;
    addTone(b, 0, 0.3, Wave::Sine, glide(180, 70, 0.04), hit(0.002, 0.06), 0.7f);
    Buffer groan;
    for (double detune : {0.994, 1.006})
        addTone(groan, 0.02, 0.85, Wave::Saw, [detune](double t) { return detune * 230.0 * std::pow(0.32, t / 0.85); },
                swell(0.05, 0.35, 0.85), 0.35f);
    Svf low;
    size_t i = 0;
    for (float& s : groan) {
        if ((i & 15) == 0) low.set(1400.0 * std::exp(-double(i) / kRate * 2.0) + 200.0, 2.0);
        ++i;
        low.process(s);
        s = low.lp;
    }
    mixAt(b, groan, 0.0);
    addTone(b, 0.05, 0.7, Wave::Sine, [](double t) { return 440.0 * std::pow(0.75, t / 0.7) * (1 + 0.01 * std::sin(kTwoPi * 6 * t)); },
            swell(0.1, 0.3, 0.7), 0.12f);
    return b;
}

// A wind-up alarm clock: the hammer strikes two bells in turn, very fast.
Buffer alarm() {
    Buffer b;
    const Timbre bellA = {{1.0, 1.0, 0.06}, {1.49, 0.5, 0.04}, {2.31, 0.3, 0.03}, {3.6, 0.12, 0.02}};
    const double duration = 0.6, rate = 19.0;
    for (int k = 0; k * (1.0 / rate) < duration; ++k) {
        const double at = k / rate;
        const float fade = static_cast<float>(at > duration - 0.15 ? (duration - at) / 0.15 : 1.0);
        strike(b, at, k % 2 ? 2550.0 : 2380.0, 0.5f * fade, bellA, Strike{0.0008, -1, 0.06, 0.5});
        addNoise(b, at, 0.01, Band::High, [](double) { return 6000.0; }, 0.7, hit(0.0003, 0.0015), 0.25f * fade,
                 900 + k);
    }
    return b;
}

}  // namespace
}  // namespace content::sound

CONTENT_GENERATOR("sound_powers") {
    using namespace content::sound;
    out.mp3("sound", "pp_bomb.mp3", finishEffect(bomb(), 1.5));
    out.mp3("sound", "pp_shandian.mp3", finishEffect(lightning(), 1.1));
    out.mp3("sound", "pp_xuanwo.mp3", finishEffect(vortex(), 1.0));
    out.mp3("sound", "pp_siwang.mp3", finishEffect(death(), 0.95));
    out.mp3("sound", "pp_naozhong.mp3", finishEffect(alarm(), 0.75));
}
