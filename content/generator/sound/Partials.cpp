#include "content/generator/sound/Partials.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

void strike(Buffer& dst, double at, double hz, float amp, const Timbre& timbre, const Strike& how) {
    const size_t start = samplesOf(at);
    const size_t attackN = std::max<size_t>(1, samplesOf(how.attack));
    const size_t holdN = how.hold >= 0 ? samplesOf(how.hold) : SIZE_MAX;
    const size_t releaseN = std::max<size_t>(1, samplesOf(how.release));
    for (const Partial& p : timbre) {
        const double f = hz * p.ratio;
        if (f <= 0 || f >= kRate * 0.45 || p.amp == 0) continue;
        // Stop at -80 dB, at the damping fade's end, or at the hard limit.
        size_t n = std::min(samplesOf(p.tau * 9.2), samplesOf(how.maxSeconds));
        if (holdN != SIZE_MAX) n = std::min(n, holdN + releaseN);
        if (dst.size() < start + n) dst.resize(start + n, 0.0f);
        // z rotates by w each sample: im(z) is the decaying sine.
        const double r = std::exp(-1.0 / (p.tau * kRate)), theta = kTwoPi * f / kRate;
        const double wr = r * std::cos(theta), wi = r * std::sin(theta);
        double zr = p.amp * amp, zi = 0.0;
        for (size_t i = 0; i < n; ++i) {
            double v = zi;
            if (i < attackN) v *= 0.5 - 0.5 * std::cos(kPi * i / attackN);
            if (i >= holdN) v *= 0.5 + 0.5 * std::cos(kPi * std::min<size_t>(i - holdN, releaseN) / releaseN);
            dst[start + i] += static_cast<float>(v);
            const double nr = zr * wr - zi * wi;
            zi = zr * wi + zi * wr;
            zr = nr;
        }
    }
}

Timbre stringTimbre(int count, double tilt, double tau, double damping) {
    Timbre t;
    for (int n = 1; n <= count; ++n) t.push_back({double(n), 1.0 / std::pow(n, tilt), tau / (1.0 + damping * (n - 1))});
    return t;
}

// Ratios of a free bar (2.756, 5.404, 8.933) make the tine of a music box.
Timbre musicBox(double tau) {
    return {{1.0, 1.0, tau}, {2.0, 0.18, tau * 0.5}, {2.756, 0.42, tau * 0.28}, {5.404, 0.2, tau * 0.12},
            {8.933, 0.05, tau * 0.06}};
}

Timbre glassBell(double tau) {
    return {{1.0, 1.0, tau}, {2.32, 0.55, tau * 0.6}, {4.25, 0.35, tau * 0.4}, {6.63, 0.18, tau * 0.25},
            {9.38, 0.08, tau * 0.15}};
}

// A tuned marimba bar: the fourth and tenth partials, quickly gone.
Timbre marimba(double tau) { return {{1.0, 1.0, tau}, {3.93, 0.28, tau * 0.2}, {9.2, 0.06, tau * 0.07}}; }

Timbre coinBell(double tau) {
    return {{1.0, 1.0, tau}, {2.0, 0.45, tau * 0.7}, {3.0, 0.25, tau * 0.5}, {4.17, 0.12, tau * 0.3},
            {5.43, 0.06, tau * 0.2}};
}

}  // namespace content::sound
