// Magic bubbles: vortex, rainbow swirl, copier, germ, and the aiming dot.
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/OddBubbles.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace content::bubbles {

using art::hex;
using art::Rgb;
using art::setSource;
using art::shade;

namespace {

// Point on a spiral arm: t = 0 at the rim, 1 at the centre; `twist` radians of turn.
void spiralPoint(double cx, double cy, double r, double start, double twist, double t, double& x, double& y) {
    // Angle and distance both change linearly with t. With r = 30, start 0 and twist 4.2, t = 0.5
    // gives angle 2.1 at distance 15. At t = 1 the distance is 0, so all spirals meet at the
    // centre whatever their start.
    const double a = start + twist * t;
    const double d = r * (1 - t);
    x = cx + std::cos(a) * d;
    y = cy + std::sin(a) * d;
}

}  // namespace

// Builds up from the dark disc through arms, core and rim glow, which are clipped to the disc, to
// the rim line and gloss, which are not. The core must follow the arms because it hides their
// inner ends.
void vortexBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(g, 0.3, 0.05, 0.02, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0.8, 0.22, 0.1, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.25, 0.75);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Opens a saved state of its own. The first cairo_restore below closes it and lifts the clip;
    // the last one closes the save at the top of the function.
    clipToDisc(cr, cx, cy, r);
    // Spiral arms drawn as short segments that thin and fade towards the centre.
    const Rgb arms[3] = {hex(0xB388FF), hex(0x7C4DFF), hex(0x40C4FF)};
    for (int arm = 0; arm < 5; ++arm) {
        const double start = arm * 2 * M_PI / 5;
        // Five arms over three colours give 0, 1, 2, 0, 1, so no two neighbours match, not even
        // the last and the first.
        const Rgb c = arms[arm % 3];
        const int steps = 40;
        for (int i = 0; i < steps; ++i) {
            double x0, y0, x1, y1;
            // t runs from 0.02 to 0.92, so an arm stops at 0.08 r, well under the black core of
            // 0.2 r. Multiplying by 0.9 first keeps the division in floating point.
            const double t0 = 0.02 + 0.9 * i / steps, t1 = 0.02 + 0.9 * (i + 1) / steps;
            spiralPoint(cx, cy, r, start, 4.2, t0, x0, y0);
            spiralPoint(cx, cy, r, start, 4.2, t1, x1, y1);
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            setSource(cr, c, 0.9 * (1 - t0 * 0.8));
            // With r = 31 the width falls from about 5.5 at the rim to 1.1 at the last segment;
            // the added 0.6 keeps the tail visible. Round caps close the joints between the
            // separately stroked segments.
            cairo_set_line_width(cr, 0.16 * r * (1 - t0) + 0.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // The event horizon: pure black core with a thin bright edge.
    radialGlow(cr, cx, cy, 0.0, 0.42 * r, {0, 0, 0}, 1.0, 0.0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 0.2 * r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill_preserve(cr);
    setSource(cr, hex(0xE1BEE7), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Accretion glow round the rim.
    radialGlow(cr, cx, cy, 0.78 * r, r, hex(0xD1A6FF), 0.0, 0.6);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * M_PI);
    setSource(cr, hex(0x1A0A2E));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    glossHighlight(cr, cx, cy, r, 0.7);
    cairo_restore(cr);
}

void rainbowBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // Seven wedges bounded by spiral curves, one per bubble colour.
    const double twist = 2.2;
    for (int i = 0; i < 7; ++i) {
        // Each wedge covers 2 pi / 7, about 51 degrees, starting at the top. One wedge's a1 is the
        // next one's a0, so neighbours follow the same curve and meet without a gap.
        const double a0 = -M_PI / 2 + i * 2 * M_PI / 7, a1 = a0 + 2 * M_PI / 7;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        const int steps = 24;
        // Counts down to walk outwards: k = 24 is the centre and k = 0 the rim at a0. The arc then
        // follows the rim to a1, and the second loop counts up to return to the centre.
        for (int k = steps; k >= 0; --k) {
            double x, y;
            spiralPoint(cx, cy, r, a0, twist, static_cast<double>(k) / steps, x, y);
            cairo_line_to(cr, x, y);
        }
        cairo_arc(cr, cx, cy, r, a0, a1);
        for (int k = 0; k <= steps; ++k) {
            double x, y;
            spiralPoint(cx, cy, r, a1, twist, static_cast<double>(k) / steps, x, y);
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        // Colour 2 is lightened more than the others.
        setSource(cr, shade(art::kBubbleColours[i], i == 2 ? 0.25 : 0.05));
        cairo_fill(cr);
    }
    // Sphere shading over the wedges: bright middle, darker edge.
    clipToDisc(cr, cx, cy, r);
    radialGlow(cr, cx - 0.1 * r, cy - 0.1 * r, 0.0, 0.55 * r, {1, 1, 1}, 0.7, 0.0);
    // The gradient's centre is raised, so the shade gathers at the bottom. The lowest point of the
    // disc is 1.25 r away, (1.25 - 0.7) / 0.6 = 0.92 of the way, for an alpha of about 0.55; the
    // top is 0.75 r away and gets about 0.05.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, cy - 0.25 * r, 0.7 * r, cx, cy - 0.25 * r, 1.3 * r);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0.1, 0.0, 0.2, 0.0);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0.1, 0.0, 0.2, 0.6);
    cairo_set_source(cr, shadow);
    // Paints everywhere, so it relies on the clip to stay on the disc.
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * M_PI);
    setSource(cr, hex(0x3A1A55), 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A white four-point sparkle in the eye of the swirl.
    const double s = 0.3 * r;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // Both control points sit together near the centre and pull the side inwards: its middle
    // passes 0.2 s from each axis, where a straight side would pass at 0.5 s. That gives the thin,
    // pointed arms.
    cairo_curve_to(cr, cx + 0.1 * s, cy - 0.1 * s, cx + 0.1 * s, cy - 0.1 * s, cx + s, cy);
    cairo_curve_to(cr, cx + 0.1 * s, cy + 0.1 * s, cx + 0.1 * s, cy + 0.1 * s, cx, cy + s);
    cairo_curve_to(cr, cx - 0.1 * s, cy + 0.1 * s, cx - 0.1 * s, cy + 0.1 * s, cx - s, cy);
    cairo_curve_to(cr, cx - 0.1 * s, cy - 0.1 * s, cx - 0.1 * s, cy - 0.1 * s, cx, cy - s);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    glossHighlight(cr, cx, cy, r, 1.0);
    cairo_restore(cr);
}

void copierBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    glassBody(cr, cx, cy, r, hex(0xB39DDB), 0.55);
    // The mirror between the twins.
    cairo_new_path(cr);
    // Starts just under the upper pearl, whose lower edge is at cy - 0.31 r.
    cairo_move_to(cr, cx, cy - 0.22 * r);
    cairo_line_to(cr, cx, cy + 0.7 * r);
    const double dash[2] = {2.5, 2.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The dash pattern stays in the context until it is cleared, and the arrows below would come
    // out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Twin pearls, the right one lit from the right: a mirror image.
    const double tr = 0.33 * r;
    const Rgb pearl = hex(0xE8E0FF);
    glossyBody(cr, cx - 0.4 * r, cy + 0.16 * r, tr, pearl);
    glossHighlight(cr, cx - 0.4 * r, cy + 0.16 * r, tr, 1.0);
    cairo_save(cr);
    // Together these map x to 2 cx - x, so the same calls that drew the left pearl at cx - 0.4 r
    // now land at cx + 0.4 r with the light reversed. The inner save and restore keep the flip
    // from the rest of the picture.
    cairo_translate(cr, 2 * cx, 0);
    cairo_scale(cr, -1, 1);
    glossyBody(cr, cx - 0.4 * r, cy + 0.16 * r, tr, pearl);
    glossHighlight(cr, cx - 0.4 * r, cy + 0.16 * r, tr, 1.0);
    cairo_restore(cr);
    // The original above them, and arrows from it to the twins: one becomes two.
    glossyBody(cr, cx, cy - 0.5 * r, 0.19 * r, pearl);
    glossHighlight(cr, cx, cy - 0.5 * r, 0.19 * r, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 1.6);
    for (double side : {-1.0, 1.0}) {
        // The arc's circle passes through the upper pearl's centre. Starting 0.42 radians to the
        // side puts the tail about 0.22 r from it, just outside its radius of 0.19 r, and the tip
        // ends above the twin.
        const double ay = cy + 0.02 * r, ar = 0.52 * r;
        const double a0 = -M_PI / 2 + side * 0.42, a1 = -M_PI / 2 + side * 0.98;
        cairo_new_path(cr);
        // cairo_arc only runs towards larger angles, so on the left, where a1 is below a0, it
        // would go the long way round the circle.
        if (side > 0)
            cairo_arc(cr, cx, ay, ar, a0, a1);
        else
            cairo_arc_negative(cr, cx, ay, ar, a0, a1);
        cairo_stroke(cr);
        // Arrow head pointing along the arc's direction of travel.
        const double hx = cx + std::cos(a1) * ar, hy = ay + std::sin(a1) * ar;
        // The tangent of the circle at the tip, turned round for the left arrow, which travels the
        // other way.
        const double tx = -std::sin(a1) * side, ty = std::cos(a1) * side;
        const double len = 0.17 * r;
        cairo_new_path(cr);
        for (double turn : {0.55, -0.55}) {
            // Each barb points backwards along the tangent, rotated by 0.55 radians (about 32
            // degrees) to one side.
            const double bx = -(tx * std::cos(turn) - ty * std::sin(turn));
            const double by = -(tx * std::sin(turn) + ty * std::cos(turn));
            cairo_move_to(cr, hx + bx * len, hy + by * len);
            cairo_line_to(cr, hx, hy);
        }
        cairo_stroke(cr);
    }
    glossHighlight(cr, cx, cy, r, 0.6);
    cairo_restore(cr);
}

void germBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // A lumpy outline: radius breathes with seven bumps.
    auto outline = [&](double scale) {
        cairo_new_path(cr);
        const int steps = 96;
        for (int i = 0; i <= steps; ++i) {
            const double a = 2 * M_PI * i / steps;
            // The sine term moves the edge between 0.85 r and 0.99 r, seven times per turn.
            const double k = scale * (0.92 + 0.07 * std::sin(7 * a + 0.4));
            const double x = cx + std::cos(a) * r * k, y = cy + std::sin(a) * r * k;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    outline(1.0);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0.05 * r, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.45, 0.75, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.38, 0.08);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // Reuses the outline that the fill preserved. After the clip is set the path is dropped, so it
    // cannot mix with the spots.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Spots: darker blotches and a few pale ones.
    std::mt19937 rng(4601);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 11; ++i) {
        const double a = u(rng) * 2 * M_PI, d = (0.25 + 0.6 * u(rng)) * r;
        const double s = (0.07 + 0.09 * u(rng)) * r;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
        // Turns the spot's x axis to point away from the centre, so the 1.3 stretch runs outwards.
        // A spot can reach 0.85 r + 1.3 * 0.16 r = 1.06 r, past the body, and the clip trims it.
        cairo_rotate(cr, a);
        cairo_scale(cr, s * 1.3, s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restored before the fill; the path keeps the shape it was given under the transform.
        cairo_restore(cr);
        // True for spots 3 and 7: two pale ones among eleven.
        if (i % 4 == 3)
            cairo_set_source_rgba(cr, 0.9, 1.0, 0.6, 0.55);
        else
            cairo_set_source_rgba(cr, 0.1, 0.3, 0.05, 0.6);
        cairo_fill(cr);
    }
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, cy - 0.3 * r, 0.75 * r, cx, cy - 0.3 * r, 1.3 * r);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0.05, 0.15, 0.02, 0.0);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0.05, 0.15, 0.02, 0.6);
    cairo_set_source(cr, shadow);
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);
    // The first path is gone by now, so it is built again. Stroking after the clip is lifted keeps
    // the outer half of the line.
    outline(1.0);
    setSource(cr, hex(0x1B3D0A));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Mischievous eyes: it grows.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 0.22 * r, cy - 0.05 * r, 0.13 * r, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 0.92);
        cairo_fill_preserve(cr);
        setSource(cr, hex(0x1B3D0A));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The pupils sit slightly nearer the middle than the whites, 0.2 r against 0.22 r, and a
        // little lower.
        cairo_arc(cr, cx + side * 0.2 * r, cy - 0.02 * r, 0.065 * r, 0, 2 * M_PI);
        setSource(cr, hex(0x102806));
        cairo_fill(cr);
        // Slanted brows.
        cairo_new_path(cr);
        // The outer end is higher than the inner one, so the brows slope down towards the middle.
        // They use the pupil's colour, which is still the source.
        cairo_move_to(cr, cx + side * 0.38 * r, cy - 0.26 * r);
        cairo_line_to(cr, cx + side * 0.1 * r, cy - 0.17 * r);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 0.2 * r, 0.2 * r, 0.2 * M_PI, 0.8 * M_PI);
    setSource(cr, hex(0x102806));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The gloss is fitted to a slightly smaller disc because the lumpy body stays inside r.
    glossHighlight(cr, cx, cy, r * 0.95, 0.8);
    cairo_restore(cr);
}

// Layers run from back to front: a soft glow out to r, a dark disc, then the ball that leaves only
// the disc's edge showing.
void aimDot(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    radialGlow(cr, cx, cy, 0.55 * r, r, hex(0xE6E0FF), 0.5, 0.0);
    // A dark ring under the pale ball keeps it readable on bright clouds.
    cairo_new_path(cr);
    // The ring is at least one pixel wide: r = 10 gives max(1, 0.6) = 1, r = 30 gives 1.8. Without
    // that floor it would nearly vanish on small dots.
    cairo_arc(cr, cx, cy, 0.72 * r + std::max(1.0, 0.06 * r), 0, 2 * M_PI);
    setSource(cr, hex(0x120A22), 0.75);
    cairo_fill(cr);
    glossyBody(cr, cx, cy, 0.72 * r, hex(0xF2EEFF));
    glossHighlight(cr, cx, cy, 0.72 * r, 1.0);
    cairo_restore(cr);
}

}  // namespace content::bubbles
