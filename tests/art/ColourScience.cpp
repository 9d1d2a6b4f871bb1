/*
 * Decodes 8-bit sRGB to linear light, can pass that through a colour-deficiency matrix, and
 * converts it to CIELAB, where CIEDE2000 compares two colours. Luminance and contrast start from
 * the linear colour too. Decoding has to come first, as the matrices and both conversions expect
 * linear values. Nothing here keeps state between calls.
 */
#include "ColourScience.h"

#include <algorithm>
#include <cmath>

namespace art_check {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Rows act on linear (r, g, b).
constexpr double kMatrices[4][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
double deg(double rad) { return rad * 180.0 / kPi; }
double rad(double d) { return d * kPi / 180.0; }
}  // namespace

const char* visionName(Vision v) {
    switch (v) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        default:
            return "tritanopia";
    }
}

// The cut falls between channels 10 and 11: 10 / 255 = 0.039 takes the straight segment, 11 / 255
// = 0.043 the power curve.
double linearFromSrgb(double channel8) {
    const double c = channel8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb linearFromSrgb8(int r, int g, int b) { return {linearFromSrgb(r), linearFromSrgb(g), linearFromSrgb(b)}; }

// The enum value picks the matrix, so the two must keep the same order. Rows with negative weights
// make the clamp necessary: pure blue under protanopia gives -0.205, 0.099, 1.052 and comes out as
// 0, 0.099, 1.
Rgb simulate(Rgb c, Vision v) {
    const auto& m = kMatrices[static_cast<int>(v)];
    auto row = [&](int i) { return clamp01(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b); };
    return {row(0), row(1), row(2)};
}

Lab toLab(Rgb c) {
    // sRGB primaries, D65 white.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    // The cube root is too steep near zero, so small values take a straight line; black gives 16 /
    // 116, which brings its L to 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Near grey g approaches 0.5 and stretches a by up to 1.5; for strong chroma it nears 0 and a
    // hardly changes.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = c2p - c1p;
    // Takes the short way round the circle: hues 350 and 20 differ by -330, which becomes 30. If
    // either colour is grey the difference stays 0.
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh) / 2);
    const double lMean = (p.l + q.l) / 2, cpMean = (c1p + c2p) / 2;
    // A grey's hue is 0, so the bare sum is the other colour's hue. Hues more than 180 apart
    // average across 0: 350 and 20 give (370 - 360) / 2 = 5, not 185.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    // Peaks at 30 for a mean hue of 275, in the blues, and is down to about 11 at 25 degrees away,
    // so the chroma-hue cross term fades out elsewhere.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// Sorting makes the argument order irrelevant, and the 0.05 keeps black from dividing by zero: 1
// and 0 give 1.05 / 0.05 = 21.
double contrastRatio(double a, double b) {
    const double hi = std::max(a, b), lo = std::min(a, b);
    return (hi + 0.05) / (lo + 0.05);
}

}  // namespace art_check
