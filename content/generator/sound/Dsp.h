#pragma once
// The building blocks of the synthesiser: a mono float buffer at 44.1 kHz,
// seeded noise, band-limited oscillators, a state-variable filter, envelopes
// and edge fades. Everything is deterministic.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace content::sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

/// Sample count of `seconds`, rounded to the nearest sample.
inline size_t samplesOf(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5); }
/// A silent buffer `seconds` long.
inline Buffer silence(double seconds) { return Buffer(samplesOf(seconds), 0.0f); }
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// Seeded xorshift noise: the same seed gives the same sequence everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed * 2654435761u : 0x9E3779B9u) { next(); }
    /// Uniform in [0, 1).
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
    /// Uniform in [-1, 1).
    float white() { return static_cast<float>(uniform() * 2.0 - 1.0); }
    /// Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t state_;
};

/// A phase accumulator in cycles [0, 1); step() advances by one sample at `hz`.
class Phasor {
public:
    explicit Phasor(double phase = 0.0) : phase_(phase) {}
    double step(double hz) {
        const double p = phase_;
        inc_ = hz / kRate;
        phase_ += inc_;
        phase_ -= std::floor(phase_);
        return p;
    }
    double increment() const { return inc_; }

private:
    double phase_;
    double inc_ = 0.0;
};

/// Waveforms of a phase in cycles; saw and square are band-limited (polyBLEP)
/// with `inc` the per-sample phase step.
float sineWave(double phase);
float triangleWave(double phase);
float sawWave(double phase, double inc);
float squareWave(double phase, double inc);

/// A topology-preserving state-variable filter (stable at any cutoff):
/// after process(), lp, bp and hp hold the three outputs.
class Svf {
public:
    void set(double hz, double q);
    void process(float x);
    float lp = 0, bp = 0, hp = 0;

private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

/// A one-pole smoother / low-pass; cutoff in Hz.
class OnePole {
public:
    explicit OnePole(double hz = 1000.0) { set(hz); }
    void set(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }
    float lp(float x) { return z_ += static_cast<float>(a_ * (x - z_)); }
    float hp(float x) { return x - lp(x); }

private:
    double a_ = 0;
    float z_ = 0;
};

/// Attack, decay, sustain level, release (seconds); a note held `hold` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    /// Level at `t` seconds after the note starts.
    double at(double t, double hold) const;
    double length(double hold) const { return hold + release; }
};

/// Exponential decay to 1/e every `tau` seconds, with a raised-cosine attack
/// of `attack` seconds so the start never clicks.
double strikeEnvelope(double t, double attack, double tau);

/// Adds `src` scaled by `gain` into `dst` starting at `at` seconds, growing dst.
void mixAt(Buffer& dst, const Buffer& src, double at, float gain = 1.0f);
/// Adds fn(t) for t over [at, at + seconds) into dst, growing it; the last
/// few milliseconds taper to zero.
void addFn(Buffer& dst, double at, double seconds, const std::function<float(double)>& fn);
/// Raised-cosine fades over the first `inSec` and last `outSec` seconds.
void fadeEdges(Buffer& b, double inSec, double outSec);
/// Gentle saturation: linear for small values, smoothly bounded by 1.
void softClip(Buffer& b, float drive);
/// Removes any constant offset (so fades end exactly at zero).
void removeDc(Buffer& b);

}  // namespace content::sound
