/*
 * Computes single samples of periodic waves, filter steps and envelope levels, and edits whole
 * sample buffers in place. The wave functions take a phase in cycles, from 0 up to 1; the saw and
 * square also need the phase step per sample to soften their jumps. The filter carries state
 * between calls, so samples must be fed in order. The buffer functions either add sound at a given
 * time, lengthening the buffer to fit, or reshape what it holds.
 */
#include "content/generator/sound/Dsp.h"

#include <algorithm>

namespace content::sound {

namespace {
// The polyBLEP correction that rounds off a unit step at phase 0.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        // Runs from -1 at the jump to 0 one step later; halfway, 0.5 + 0.5 - 0.25 - 1 gives -0.25.
        // The branch below mirrors it, climbing from 0 to 1.
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}
}  // namespace

float sineWave(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }

float triangleWave(double phase) { return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); }

float sawWave(double phase, double inc) { return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, inc)); }

float squareWave(double phase, double inc) {
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += polyBlep(phase, inc);
    double shifted = phase + 0.5;
    // Wraps the phase so the falling edge at 0.5 lands on 0: 0.7 becomes 1.2, then 0.2.
    shifted -= std::floor(shifted);
    v -= polyBlep(shifted, inc);
    return static_cast<float>(v);
}

void Svf::set(double hz, double q) {
    // The tangent below blows up at half the sample rate, so the cutoff stays under it.
    hz = std::clamp(hz, 10.0, kRate * 0.49);
    g_ = std::tan(kPi * hz / kRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

void Svf::process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    lp = static_cast<float>(v2);
    bp = static_cast<float>(v1);
    hp = static_cast<float>(x - k_ * v1 - v2);
}

double Adsr::at(double t, double hold) const {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return 0.5 - 0.5 * std::cos(kPi * u / attack);
        u -= attack;
        if (u < decay) return 1.0 + (sustain - 1.0) * (u / decay);
        return sustain;
    };
    if (t < hold) return held(t);
    // A note let go during its attack or decay releases from the level reached, not from sustain.
    const double level = held(hold);
    const double r = t - hold;
    if (r >= release) return 0;
    // A cosine release reaches zero with zero slope: no click at the end.
    return level * (0.5 + 0.5 * std::cos(kPi * r / release));
}

double strikeEnvelope(double t, double attack, double tau) {
    if (t < 0) return 0;
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
    return rise * std::exp(-t / tau);
}

void mixAt(Buffer& dst, const Buffer& src, double at, float gain) {
    const size_t start = samplesOf(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void addFn(Buffer& dst, double at, double seconds, const std::function<float(double)>& fn) {
    const size_t start = samplesOf(at), n = samplesOf(seconds);
    if (dst.size() < start + n) dst.resize(start + n, 0.0f);
    // The last few milliseconds taper to zero, so a cut-off never clicks.
    const size_t taper = std::min(n / 4, samplesOf(0.004));
    for (size_t i = 0; i < n; ++i) {
        float v = fn(static_cast<double>(i) / kRate);
        // With n = 100 the taper is at most 25 samples; its weight starts at 1 and nears 0 on the
        // last one.
        if (i + taper >= n && taper > 0) v *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * (n - i) / taper));
        dst[start + i] += v;
    }
}

void fadeEdges(Buffer& b, double inSec, double outSec) {
    const size_t n = b.size();
    // In a buffer shorter than both fades together, they overlap and multiply.
    const size_t fi = std::min(n, samplesOf(inSec)), fo = std::min(n, samplesOf(outSec));
    for (size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fi));
    for (size_t i = 0; i < fo; ++i) b[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fo));
}

void softClip(Buffer& b, float drive) {
    // Dividing by this keeps full scale at 1 while quieter samples rise: at drive 2.5, 0.5 becomes
    // about 0.86. Drive must not be zero.
    const float norm = std::tanh(drive);
    for (float& s : b) s = std::tanh(drive * s) / norm;
}

void removeDc(Buffer& b) {
    // A 15 Hz high-pass run forwards and backwards: no phase shift, no offset.
    for (int pass = 0; pass < 2; ++pass) {
        // Built anew for each pass, so the backward run does not inherit the forward run's state.
        OnePole lp(15.0);
        if (pass == 0)
            for (float& s : b) s = s - lp.lp(s);
        else
            for (auto it = b.rbegin(); it != b.rend(); ++it) *it = *it - lp.lp(*it);
    }
}

}  // namespace content::sound
