/*
 * Mixes a room echo into a looping buffer. Each input sample, quietened and delayed by the
 * pre-delay, feeds eight combs side by side, and their sum runs through four all-passes in series.
 * The filters keep their delay lines across two passes, so the second starts with the loop's end
 * still ringing; only that pass is added to the dry samples.
 */
#include "content/generator/sound/Reverb.h"

#include <vector>

namespace content::sound {

namespace {

class Comb {
public:
    Comb(size_t length, double feedback, double damping) : line_(length, 0.0f), fb_(feedback), damp_(damping) {}
    float process(float x) {
        const float y = line_[pos_];
        // A one-pole low-pass inside the feedback path: each trip round the line loses more
        // treble, so echoes darken as they fade.
        store_ = static_cast<float>(y * (1.0 - damp_) + store_ * damp_);
        line_[pos_] = static_cast<float>(x + store_ * fb_);
        if (++pos_ == line_.size()) pos_ = 0;
        return y;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    double fb_, damp_;
    float store_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t length) : line_(length, 0.0f) {}
    float process(float x) {
        const float y = line_[pos_];
        line_[pos_] = x + y * 0.5f;
        if (++pos_ == line_.size()) pos_ = 0;
        return y - x;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
};

}  // namespace

void loopReverb(Buffer& loop, const ReverbSettings& s) {
    const size_t n = loop.size();
    if (n == 0) return;
    // Mutually prime delay lengths (in samples) keep the echoes from piling up.
    const size_t combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const size_t allPassLengths[] = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (size_t len : combLengths) combs.emplace_back(len, s.roomSize, s.damping);
    std::vector<AllPass> allPasses;
    for (size_t len : allPassLengths) allPasses.emplace_back(len);
    const size_t pre = samplesOf(s.preDelay);
    const float inputGain = 0.015f;
    Buffer out(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Indices are unsigned: adding 2n before subtracting keeps the difference from
            // wrapping below zero as long as the pre-delay is at most two loops long.
            const float x = loop[(i + 2 * n - pre) % n] * inputGain;
            float y = 0;
            for (Comb& c : combs) y += c.process(x);
            for (AllPass& a : allPasses) y = a.process(y);
            if (pass == 1) out[i] = y;
        }
    }
    for (size_t i = 0; i < n; ++i) loop[i] += static_cast<float>(s.wet * out[i] * 4.0);
}

}  // namespace content::sound
