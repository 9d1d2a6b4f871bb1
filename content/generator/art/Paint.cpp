/*
 * Basic painting tools for the pictures: colour blending, gradients, glows, star and heart
 * outlines, and randomly shaped blobs and clouds. The functions named as paths only add to the
 * context's current path and leave filling to the caller, while the others paint at once. Painting
 * functions may leave a changed source colour behind. Random shapes take their numbers from the
 * Dice the caller passes in and keep no state here.
 */
#include "content/generator/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::art {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Rises smoothly from 0 at e0 to 1 at e1 and stays flat outside. The edges must differ, since
// their distance is the divisor. With edges 10 and 20, x = 12.5 gives t = 0.25 and a result of
// about 0.156.
double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
    return g;
}

void fillVertical(cairo_t* cr, double x, double y, double w, double h, Stops stops) {
    cairo_pattern_t* g = linearGradient(0, y, 0, y + h, stops);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    if (radius <= 0) return;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    // The middle stop makes the light drop quickly near the centre and trail off slowly to nothing
    // at the rim. The colour stays the same and just the alpha falls.
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha) {
    glow(cr, cx, cy, size * 0.9, c, alpha * 0.45);
    cairo_save(cr);
    cairo_move_to(cr, cx, cy - size);
    // Four thin points with concave sides.
    const double k = size * 0.16;
    cairo_curve_to(cr, cx + k * 0.4, cy - k, cx + k, cy - k * 0.4, cx + size, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.4, cx + k * 0.4, cy + k, cx, cy + size);
    cairo_curve_to(cr, cx - k * 0.4, cy + k, cx - k, cy + k * 0.4, cx - size, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.4, cx - k * 0.4, cy - k, cx, cy - size);
    cairo_close_path(cr);
    setSource(cr, shade(c, 0.6), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starfield(cairo_t* cr, double x, double y, double w, double h, int count, Dice& dice, double maxSize,
               double maxAlpha) {
    for (int i = 0; i < count; ++i) {
        const double sx = dice.uniform(x, x + w), sy = dice.uniform(y, y + h);
        // Squaring the draw favours small stars: 0.15 to 1 becomes about 0.02 to 1. A star passes
        // the sparkle limit below only if its draw exceeds about 0.77.
        const double size = maxSize * std::pow(dice.uniform(0.15, 1.0), 2.0);
        const double a = maxAlpha * dice.uniform(0.35, 1.0);
        const Rgb tint = mix(hex(0xFFFFFF), dice.chance(0.5) ? hex(0xBFD4FF) : hex(0xFFE9B8), dice.uniform(0, 0.6));
        if (size > maxSize * 0.6) {
            sparkle(cr, sx, sy, size * 2.2, tint, a);
        } else {
            setSource(cr, tint, a);
            // The radius is kept at 0.5 or more, so the smallest stars do not vanish.
            cairo_arc(cr, sx, sy, std::max(0.5, size * 0.6), 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y points down, and alternates outer and inner corners. Five
        // points give ten corners 36 degrees apart.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? rOuter : rInner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double w, double h) {
    const double x = cx - w / 2, y = cy - h / 2;
    cairo_new_sub_path(cr);
    // Starts at the notch and runs down the left side to the tip, then up the right. The right
    // half mirrors the left, so change their numbers in pairs.
    cairo_move_to(cr, cx, y + h * 0.28);
    cairo_curve_to(cr, cx - w * 0.08, y - h * 0.04, x - w * 0.02, y + h * 0.02, x, y + h * 0.34);
    cairo_curve_to(cr, x + w * 0.02, y + h * 0.62, cx - w * 0.24, y + h * 0.78, cx, y + h);
    cairo_curve_to(cr, cx + w * 0.24, y + h * 0.78, x + w * 0.98, y + h * 0.62, x + w, y + h * 0.34);
    cairo_curve_to(cr, x + w * 1.02, y + h * 0.02, cx + w * 0.08, y - h * 0.04, cx, y + h * 0.28);
    cairo_close_path(cr);
}

void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, Dice& dice, double wobble, int lobes) {
    std::vector<double> r(lobes);
    for (double& v : r) v = 1 + dice.uniform(-wobble, wobble);
    // A smooth closed curve through the jittered points (Catmull-Rom as Bézier).
    auto point = [&](int i) {
        // Wraps indexes from both ends, as the loop asks for -1 and for values past the end: with
        // 8 lobes, -1 becomes 7 and 9 becomes 1. lobes must be at least 1.
        const int k = ((i % lobes) + lobes) % lobes;
        const double a = 2 * M_PI * k / lobes;
        return std::pair<double, double>{cx + rx * r[k] * std::cos(a), cy + ry * r[k] * std::sin(a)};
    };
    cairo_new_sub_path(cr);
    auto [x0, y0] = point(0);
    cairo_move_to(cr, x0, y0);
    for (int i = 0; i < lobes; ++i) {
        const auto p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        // The curve passes through p1 and p2. Its direction at each comes from that point's two
        // neighbours, so adjoining pieces meet without a corner.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first,
                       p2.second);
    }
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h, Rgb lit, Rgb shadow, double alpha, Dice& dice) {
    // Puffs along a flat-bottomed dome; drawn into a group so overlaps do not darken.
    cairo_push_group(cr);
    const int puffs = 5 + dice.below(3);
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> list;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double px = cx - w / 2 + w * t;
        const double bulge = std::sin(t * M_PI);
        // Puffs are largest in the middle: before the random factor the radius is 0.7 h there and
        // nears 0.32 h at the ends.
        const double r = h * (0.32 + 0.38 * bulge) * dice.uniform(0.85, 1.15);
        // Places the puff's lowest point just 0.05 r below cy + h / 2 whatever its size, which
        // keeps the underside nearly flat.
        list.push_back({px, cy + h / 2 - r * 0.95, r});
    }
    for (const Puff& p : list) {
        cairo_pattern_t* g = linearGradient(0, p.y - p.r, 0, p.y + p.r, {{0, lit}, {0.55, lit}, {1, shadow}});
        cairo_set_source(cr, g);
        cairo_arc(cr, p.x, p.y, p.r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_pop_group_to_source(cr);
    // Alpha is applied once to the finished group, so the cloud fades as a single shape.
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace content::art
