/*
 * Measures how loud a buffer is and applies one constant gain to bring it to a target. measure
 * filters the samples through both weighting stages, keeps running sums of their squares, and
 * averages those over overlapping blocks. gainFor then weighs the loudness target against the peak
 * ceiling. The two normalise functions differ in the loudness figure they steer by and in their
 * default levels.
 */
#include "content/generator/sound/Loudness.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

namespace {
// A direct-form biquad in double precision.
struct Biquad {
    // The stage builders have already divided a1 and a2 by a0, so process needs no a0 term.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must be shifted before the newer one is overwritten, or both would hold
        // the current sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages, derived for our rate from their analogue
// prototypes (the standard publishes them for 48 kHz).
Biquad shelfStage() {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the corner so that the bilinear transform places it at f0 for this
    // sample rate.
    const double k = std::tan(kPi * f0 / kRate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
            (1 - k / q + k * k) / a0};
}

Biquad highPassStage() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kRate);
    const double a0 = 1 + k / q + k * k;
    // The numerator coefficients sum to zero, so a constant offset adds nothing to the loudness
    // once the filter settles.
    return {1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The floor keeps silence finite, at about -120.7, instead of taking the logarithm of zero.
double lufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-12)); }

// Mean squares of `window`-long blocks every `hop` samples over the running sums `sums`.
std::vector<double> blocks(const std::vector<double>& sums, size_t window, size_t hop) {
    std::vector<double> out;
    const size_t n = sums.size() - 1;
    // hop must not exceed window, or start could step past the end of sums. A 1 s sound with 0.4 s
    // blocks every 0.1 s yields seven blocks.
    for (size_t start = 0;; start += hop) {
        const size_t end = std::min(n, start + window);
        // A block cut short by the end is still divided by the full window, as if padded with
        // silence: 0.2 s of sound in a 0.4 s block reads half its power.
        out.push_back((sums[end] - sums[start]) / double(window));
        if (end == n) break;
    }
    return out;
}

void scale(Buffer& b, double gain) {
    for (float& s : b) s = static_cast<float>(s * gain);
}

// Works in decibels and takes the smaller gain. Measured at -30 for a target of -18.5 it wants
// +11.5 dB, but a -6 dB peak under a -1 dB ceiling allows only +5, a factor of about 1.78.
double gainFor(const Level& level, double measuredLufs, double targetLufs, double ceilingDb) {
    const double wanted = targetLufs - measuredLufs;
    const double allowed = ceilingDb - level.peakDb;
    return std::pow(10.0, std::min(wanted, allowed) / 20.0);
}
}  // namespace

Level measure(const Buffer& b) {
    Biquad shelf = shelfStage(), highPass = highPassStage();
    // The extra leading zero lets a block's energy be one subtraction, even for the block at the
    // start.
    std::vector<double> sums(b.size() + 1, 0.0);
    double peak = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double k = highPass.process(shelf.process(b[i]));
        sums[i + 1] = sums[i] + k * k;
        // The peak comes from the unweighted sample, because the ceiling applies to the signal
        // that is written out.
        peak = std::max(peak, double(std::fabs(b[i])));
    }
    const std::vector<double> momentary = blocks(sums, samplesOf(0.4), samplesOf(0.1));
    double ungated = 0;
    int loud = 0;
    for (double p : momentary)
        if (lufs(p) > -70) ungated += p, ++loud;
    double gated = 0;
    int kept = 0;
    if (loud > 0) {
        // The relative gate needs the mean of the blocks that passed -70, hence two passes. Powers
        // are averaged, not decibel values.
        const double gate = lufs(ungated / loud) - 10.0;
        for (double p : momentary)
            if (lufs(p) > -70 && lufs(p) > gate) gated += p, ++kept;
    }
    double loudestShort = 0;
    for (double p : blocks(sums, samplesOf(3.0), samplesOf(0.1))) loudestShort = std::max(loudestShort, p);
    return {kept ? lufs(gated / kept) : -70.0, lufs(loudestShort), 20.0 * std::log10(std::max(peak, 1e-9))};
}

void normaliseEffect(Buffer& b, double targetLufs, double ceilingDb) {
    const Level level = measure(b);
    scale(b, gainFor(level, level.integratedLufs, targetLufs, ceilingDb));
}

void normaliseMusic(Buffer& b, double targetLufs, double ceilingDb) {
    const Level level = measure(b);
    scale(b, gainFor(level, level.loudestShortLufs, targetLufs, ceilingDb));
}

}  // namespace content::sound
