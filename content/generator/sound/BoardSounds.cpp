// The sounds of play on the board: the shot, the swap of the two waiting
// bubbles, a crush, a miss and breaking ice.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/sound/Effect.h"
#include "content/generator/sound/Partials.h"

#include <algorithm>
#include <cmath>

namespace content::sound {
namespace {

// A quick airy whoosh (noise swept up then settling) with a light "thwip".
Buffer shoot() {
    Buffer b;
    addNoise(b, 0, 0.32, Band::Band, sweep(700, 3200, 0.16), 1.4,
             [](double t) { return t < 0.05 ? t / 0.05 : std::exp(-(t - 0.05) / 0.07); }, 0.9f, 101);
    addNoise(b, 0, 0.25, Band::High, [](double) { return 5000.0; }, 0.7, hit(0.015, 0.05), 0.15f, 102);
    addTone(b, 0, 0.2, Wave::Sine, glide(320, 980, 0.04), hit(0.004, 0.035), 0.35f);
    return b;
}

// Two bubbly blips, up then down, as the bubbles trade places.
Buffer swap() {
    Buffer b;
    addTone(b, 0, 0.16, Wave::Sine, glide(430, 760, 0.025), hit(0.003, 0.035), 0.6f);
    addTone(b, 0.075, 0.16, Wave::Sine, glide(900, 620, 0.03), hit(0.003, 0.04), 0.5f);
    addNoise(b, 0, 0.2, Band::Band, sweep(2000, 4500, 0.12), 1.0, hit(0.02, 0.04), 0.12f, 201);
    return b;
}

// A soft round pop: a falling sine "blop", a tiny burst of air and a ring.
Buffer pop() {
    Buffer b;
    addTone(b, 0, 0.14, Wave::Sine, glide(1150, 360, 0.022), hit(0.0015, 0.03), 0.8f);
    addNoise(b, 0, 0.04, Band::Band, [](double) { return 3500.0; }, 0.9, hit(0.0008, 0.005), 0.5f, 301);
    addTone(b, 0.004, 0.2, Wave::Sine, glide(1900, 1700, 0.05), hit(0.002, 0.03), 0.12f);
    lowPass(b, 7000);
    return b;
}

// A dull, soft thud: a low falling sine with a muffled knock. Phone speakers
// play little below 300 Hz, so a short wooden "tock" in the middle band
// carries the thud where the low sine cannot.
Buffer miss() {
    Buffer b;
    addTone(b, 0, 0.35, Wave::Sine, glide(170, 60, 0.05), hit(0.002, 0.07), 0.6f);
    addNoise(b, 0, 0.12, Band::Low, [](double) { return 500.0; }, 0.8, hit(0.001, 0.02), 0.9f, 401);
    addTone(b, 0, 0.12, Wave::Triangle, glide(260, 200, 0.02), hit(0.001, 0.022), 0.35f);
    addTone(b, 0.002, 0.16, Wave::Sine, glide(760, 420, 0.03), hit(0.002, 0.045), 0.8f);
    addNoise(b, 0, 0.08, Band::Band, glide(1500, 700, 0.02), 1.4, hit(0.001, 0.02), 1.1f, 402);
    // The first milliseconds stack every layer's attack into one needle:
    // round it off so the thud can be as loud as the other effects.
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    for (float& s : b) s /= peak;
    softClip(b, 2.5f);
    return b;
}

// Ice breaking: a crunchy crack, then glassy shards tinkling down.
Buffer ice() {
    Buffer b;
    addNoise(b, 0, 0.09, Band::Band, glide(4500, 2500, 0.03), 1.5, hit(0.001, 0.018), 0.8f, 501);
    addNoise(b, 0.012, 0.07, Band::High, [](double) { return 6000.0; }, 0.8, hit(0.001, 0.012), 0.4f, 502);
    strike(b, 0.0, 1760, 0.35f, glassBell(0.25));
    Noise random(503);
    double at = 0.02;
    for (int i = 0; i < 11; ++i) {
        strike(b, at, random.range(2300, 5600), static_cast<float>(0.22 * (1.0 - i / 14.0)), glassBell(0.09));
        at += random.range(0.018, 0.05);
    }
    return b;
}

}  // namespace
}  // namespace content::sound

CONTENT_GENERATOR("sound_board") {
    using namespace content::sound;
    out.wav("sound", "shootbubble.wav", finishEffect(shoot(), 0.32));
    out.wav("sound", "changebubble.wav", finishEffect(swap(), 0.24));
    out.wav("sound", "clearbubble.wav", finishEffect(pop(), 0.18));
    out.wav("sound", "noclearbubble.wav", finishEffect(miss(), 0.35));
    out.mp3("sound", "bingkuai.mp3", finishEffect(ice(), 0.7));
}
