#pragma once
// Painting helpers beyond the shared style: gradients, glows, sparkles and
// shape paths that backgrounds and interface pictures have in common.
#include "content/generator/art/Style.h"

#include <initializer_list>
#include <random>
#include <utility>

namespace content::art {

/// Fixed-seed random numbers, so every run places decorations identically.
class Dice {
public:
    explicit Dice(unsigned seed) : rng_(seed) {}
    /// Uniform in [a, b).
    double uniform(double a, double b) { return a + (b - a) * (rng_() / 4294967296.0); }
    /// Uniform integer in [0, n).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::mt19937 rng_;
};

/// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
/// 0 below e0, 1 above e1, smooth between.
double smoothstep(double e0, double e1, double x);

using Stops = std::initializer_list<std::pair<double, Rgb>>;
/// A linear gradient from (x0, y0) to (x1, y1) with opaque colour stops; the caller destroys it.
cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1, Stops stops);
/// Fills the rectangle with a top-to-bottom gradient.
void fillVertical(cairo_t* cr, double x, double y, double w, double h, Stops stops);

/// A soft round glow: `alpha` of colour c in the centre, nothing at `radius`.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
/// A four-pointed twinkle with a small halo; `size` is the tip-to-centre length.
void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha);
/// Tiny stars of random size and brightness scattered over a rectangle.
void starfield(cairo_t* cr, double x, double y, double w, double h, int count, Dice& dice, double maxSize,
               double maxAlpha = 1.0);

/// Star outline with the first point straight up.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points = 5);
/// Heart outline filling a w × h box centred on (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double w, double h);
/// A closed, gently irregular round outline (bushes, stones, patches).
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, Dice& dice, double wobble = 0.18,
              int lobes = 9);
/// A fluffy cloud of overlapping puffs, lit from above: `lit` on top, `shadow` underneath.
void cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb lit, Rgb shadow, double alpha, Dice& dice);

}  // namespace content::art
