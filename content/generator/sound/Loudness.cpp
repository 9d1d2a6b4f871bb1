#include "content/generator/sound/Loudness.h"

#include <algorithm>
#include <cmath>

namespace content::sound {

namespace {
double toDb(double power) { return 10.0 * std::log10(std::max(power, 1e-12)); }

void scale(Buffer& b, double gain) {
    for (float& s : b) s = static_cast<float>(s * gain);
}

double gainFor(const Level& level, double measuredDb, double targetDb, double ceilingDb) {
    const double wanted = targetDb - measuredDb;
    const double allowed = ceilingDb - level.peakDb;
    return std::pow(10.0, std::min(wanted, allowed) / 20.0);
}
}  // namespace

Level measure(const Buffer& b) {
    // A second-order 150 Hz high-pass weighs the lows down by 12 dB/octave.
    Svf hp;
    hp.set(150.0, 0.707);
    const size_t window = samplesOf(0.1), hop = window / 2;
    std::vector<double> sq(b.size());
    double peak = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        hp.process(b[i]);
        sq[i] = double(hp.hp) * hp.hp;
        peak = std::max(peak, double(std::fabs(b[i])));
    }
    double loudest = 0, sum = 0;
    int counted = 0;
    for (size_t startAt = 0; startAt < b.size(); startAt += hop) {
        const size_t end = std::min(b.size(), startAt + window);
        double p = 0;
        for (size_t i = startAt; i < end; ++i) p += sq[i];
        p /= double(window);
        loudest = std::max(loudest, p);
        if (p > 1e-7) sum += p, ++counted;
        if (end == b.size()) break;
    }
    return {toDb(loudest), toDb(counted ? sum / counted : 0.0), 20.0 * std::log10(std::max(peak, 1e-9))};
}

void normaliseEffect(Buffer& b, double targetDb, double ceilingDb) {
    const Level level = measure(b);
    scale(b, gainFor(level, level.loudestDb, targetDb, ceilingDb));
}

void normaliseMusic(Buffer& b, double targetDb, double ceilingDb) {
    const Level level = measure(b);
    scale(b, gainFor(level, level.averageDb, targetDb, ceilingDb));
}

}  // namespace content::sound
