/*
 * Builds effects by layering tones and filtered noise into one growing buffer, with pitch, cutoff
 * and level read from curves over seconds. Each layer measures those seconds from its own start,
 * and its oscillator or filter state lives only for that call, so layers can overlap freely.
 * finishEffect comes last, once the layers are mixed, because its trimming and gain depend on the
 * whole sound.
 */
#include "content/generator/sound/Effect.h"

#include "content/generator/sound/Loudness.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

Curve glide(double f0, double f1, double tau) {
    return [=](double t) { return f1 + (f0 - f1) * std::exp(-t / tau); };
}

// Equal times give equal pitch ratios: from 400 to 100 Hz over 1 s, the value at 0.5 s is 200 Hz.
// Both frequencies must be above zero and seconds must not be zero.
Curve sweep(double f0, double f1, double seconds) {
    return [=](double t) { return f0 * std::pow(f1 / f0, std::min(t / seconds, 1.0)); };
}

Curve hit(double attack, double tau) {
    return [=](double t) { return strikeEnvelope(t, attack, tau); };
}

Curve swell(double attack, double release, double length) {
    return [=](double t) {
        // Together with the strict comparisons below, this return keeps a zero attack or release
        // from reaching its division.
        if (t < 0 || t >= length) return 0.0;
        if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
        if (t > length - release) return 0.5 + 0.5 * std::cos(kPi * (t - (length - release)) / release);
        return 1.0;
    };
}

void addTone(Buffer& dst, double at, double seconds, Wave wave, const Curve& hz, const Curve& env, float amp) {
    // Accumulating phase, instead of computing it from t, keeps the wave continuous while hz(t)
    // moves. It relies on one call per sample, in order.
    Phasor phase;
    addFn(dst, at, seconds, [&](double t) {
        const double p = phase.step(hz(t));
        float v = 0;
        switch (wave) {
            case Wave::Sine: v = sineWave(p); break;
            case Wave::Triangle: v = triangleWave(p); break;
            case Wave::Saw: v = sawWave(p, phase.increment()); break;
            case Wave::Square: v = squareWave(p, phase.increment()); break;
        }
        return static_cast<float>(amp * env(t) * v);
    });
}

void addNoise(Buffer& dst, double at, double seconds, Band band, const Curve& centre, double q, const Curve& env,
              float amp, uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    // Counting from zero makes the first call tune the filter before any noise passes through it.
    size_t i = 0;
    addFn(dst, at, seconds, [&](double t) {
        // Retuning every 16 samples is smooth enough and keeps this cheap.
        if ((i++ & 15) == 0) filter.set(centre(t), q);
        filter.process(noise.white());
        const float v = band == Band::Low ? filter.lp : band == Band::Band ? filter.bp : filter.hp;
        return static_cast<float>(amp * env(t) * v);
    });
}

void lowPass(Buffer& b, double hz) {
    Svf filter;
    filter.set(hz, 0.707);
    for (float& s : b) {
        filter.process(s);
        s = filter.lp;
    }
}

Buffer finishEffect(Buffer b, double maxSeconds) {
    // The offset goes first, since it would hold a decayed tail above the trim threshold.
    removeDc(b);
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < peak * 1e-3f) --end;
    end = std::min(end, samplesOf(maxSeconds));
    b.resize(end);
    // The fade-out is a tenth of the trimmed length within limits: 0.5 s gives 50 ms, while 2 s is
    // held to 150 ms.
    fadeEdges(b, 0.003, std::clamp(0.1 * end / kRate, 0.015, 0.15));
    // Levelling follows the trim and fades because both change the measured loudness.
    normaliseEffect(b);
    return b;
}

}  // namespace content::sound
