/*
 * Renders single notes by adding samples into the caller's buffer, so notes and instruments can
 * overlap. The bass and the plucked and bell-like voices only choose a list of partials and a
 * Strike, then leave the synthesis to strike. The pad, shaker and kick run their own oscillators,
 * noise and filters sample by sample. No state outlives a call, so each note starts fresh.
 */
#include "content/generator/sound/Instruments.h"

#include "content/generator/sound/Partials.h"

#include <algorithm>

namespace content::sound {

void padNote(Buffer& dst, double at, double hz, double hold, float gain) {
    const Adsr env{0.35, 0.6, 0.75, 0.9};
    // The length includes the 0.9 s release, so a pad sounds on after its hold and overlaps
    // whatever follows.
    const size_t start = samplesOf(at), n = samplesOf(env.length(hold));
    if (dst.size() < start + n) dst.resize(start + n, 0.0f);
    // Detuned by a few cents either way for a gentle chorus; phases differ so
    // stacked notes do not start in step.
    Phasor a(0.13), b(0.71), lfo(0.0);
    Svf filter;
    // A negative start value forces the filter to be set on the first sample; after that it is
    // recomputed only when the cutoff has changed.
    float cutoffNow = -1;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double e = env.at(t, hold);
        // The wobble is about 4 cents either way and reaches only the first saw, so the beating
        // between the two voices keeps drifting.
        const double wobble = 1.0 + 0.0025 * sineWave(lfo.step(4.7));
        const float x = 0.5f * (sawWave(a.step(hz * 1.0035 * wobble), a.increment()) +
                                sawWave(b.step(hz * 0.9965), b.increment()));
        // The filter opens a little with the envelope; updated every 32 samples.
        if ((i & 31) == 0) {
            // At 220 Hz the cutoff runs from 660 Hz at zero envelope to 1560 Hz at full; the 4000
            // Hz cap only matters for high notes.
            const float cutoff = static_cast<float>(std::min(hz * 3.0 + 900.0 * e, 4000.0));
            if (cutoff != cutoffNow) filter.set(cutoff, 0.6), cutoffNow = cutoff;
        }
        filter.process(x);
        dst[start + i] += static_cast<float>(gain * 0.5 * e * filter.lp);
    }
}

void bassNote(Buffer& dst, double at, double hz, double hold, float gain) {
    Strike how;
    how.attack = 0.006;
    how.hold = hold;
    how.release = 0.08;
    // Each triple is frequency ratio, level and decay time; the upper two fade sooner, leaving a
    // nearly pure fundamental.
    strike(dst, at, hz, gain * 0.6f, {{1.0, 1.0, 0.9}, {2.0, 0.35, 0.35}, {3.0, 0.12, 0.2}}, how);
}

void harpNote(Buffer& dst, double at, double hz, float gain) {
    Strike how;
    how.attack = 0.003;
    how.maxSeconds = 2.5;
    // Partial n gets level 1/n^1.5 and decay 0.8 / (1 + 0.7(n - 1)) s, so the second has about
    // 0.35 and 0.47 s.
    strike(dst, at, hz, gain * 0.35f, stringTimbre(7, 1.5, 0.8, 0.7), how);
}

void musicBoxNote(Buffer& dst, double at, double hz, double hold, float gain) {
    Strike how;
    how.attack = 0.002;
    // The floor gives even a 0.1 s note 0.85 s of ringing before its release starts.
    how.hold = std::max(hold, 0.25) + 0.6;  // let it ring past its written length
    how.release = 0.3;
    strike(dst, at, hz, gain * 0.45f, musicBox(0.9), how);
}

void glockNote(Buffer& dst, double at, double hz, float gain) {
    Strike how;
    how.attack = 0.0015;
    how.maxSeconds = 1.5;
    strike(dst, at, hz, gain * 0.2f, glassBell(0.35), how);
}

void shakerHit(Buffer& dst, double at, float gain, uint32_t seed) {
    Noise noise(seed);
    Svf band;
    band.set(7500.0, 1.2);
    // The 0.16 s window spans almost nine decay constants, so the burst has died away before it
    // closes.
    addFn(dst, at, 0.16, [&](double t) {
        band.process(noise.white());
        return static_cast<float>(gain * 0.6 * strikeEnvelope(t, 0.006, 0.018) * band.bp);
    });
}

void softKick(Buffer& dst, double at, float gain) {
    Phasor phase;
    addFn(dst, at, 0.8, [&](double t) {
        // The pitch drops from 138 Hz towards 48 Hz, passing about 81 Hz after 30 ms.
        const double hz = 48.0 + 90.0 * std::exp(-t / 0.03);
        return static_cast<float>(gain * 0.6 * strikeEnvelope(t, 0.002, 0.09) * sineWave(phase.step(hz)));
    });
}

}  // namespace content::sound
