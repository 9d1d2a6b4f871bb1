// The shared strokes of the tutorial scenes.
#include "content/generator/tables/TutorialStrokes.h"

#include "content/generator/art/Paint.h"

#include <cmath>

namespace content::tables::strokes {

using art::hex;
using art::Rgb;

/// A soft disc of light behind the scene and a few twinkles round its edge,
/// placed the same in every picture so the lessons read as one set.
void backdrop(cairo_t* cr, Rgb tint) {
    // Radius 156 on a 320 square leaves 4 pixels free on each side, so the disc isn't cut off at
    // the picture's edge.
    art::glow(cr, kMid, kMid, kMid - 4, tint, 0.55);
    art::glow(cr, kMid, kMid, kMid * 0.62, art::shade(tint, 0.5), 0.35);
    // Each row is x, y and size in scene pixels, placed near the rim to stay clear of the bubble
    // in the middle.
    const double twinkles[][3] = {{46, 62, 13}, {276, 52, 10}, {290, 236, 12}, {34, 250, 9}, {160, 22, 8}};
    for (const auto& t : twinkles) art::sparkle(cr, t[0], t[1], t[2], {1, 1, 1}, 0.9);
}

/// White dots from (x, y0) up to (x, y1), like the aiming line.
void aimDots(cairo_t* cr, double x, double y0, double y1, double step) {
    // Counts upwards on the screen, where y shrinks, and includes y1 when the step lands on it. y0
    // must not be less than y1, or nothing is drawn, and step must be positive for the loop to
    // end.
    for (double y = y0; y >= y1; y -= step) {
        art::glow(cr, x, y, 11, {1, 1, 1}, 0.5);
        art::setSource(cr, {1, 1, 1}, 0.95);
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        // Filling also clears the path; otherwise the next arc would be joined to this dot by a
        // line.
        cairo_fill(cr);
    }
}

/// An upward chevron at (x, y), pointing the way the shot flies.
void chevron(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x - size, y + size * 0.6);
    cairo_line_to(cr, x, y - size * 0.4);
    cairo_line_to(cr, x + size, y + size * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setSource(cr, art::kOutline, 0.8);
    cairo_set_line_width(cr, 11);
    // Keeps the path so that the narrower white stroke runs along the same line. Widths 11 and 6
    // leave 2.5 pixels of outline showing on each side.
    cairo_stroke_preserve(cr);
    art::setSource(cr, {1, 1, 1});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

/// A burst of pointed rays round (cx, cy), warm in the middle.
void burst(cairo_t* cr, double cx, double cy, double inner, double outer, int points, Rgb colour) {
    cairo_save(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and goes round in half-ray steps, even corners on the outer radius
        // and odd ones on the inner. With 12 points that makes 24 corners 15 degrees apart, so a
        // ray every 30 degrees.
        const double a = M_PI * i / points - M_PI / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // The gradient runs from 0.3 of the inner radius to the tips, where its alpha reaches 0 and
    // the rays melt away. For the bomb's 70 and 150 the full colour falls at 21 + 0.55 * 129,
    // about 92, just outside the bomb's 86.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner * 0.3, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.75, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.55, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives back only the one from the
    // create call.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

/// A zigzag bolt from (x0, y) to (x1, y), glowing yellow.
void bolt(cairo_t* cr, double x0, double x1, double y) {
    const int segments = 6;
    cairo_move_to(cr, x0, y);
    for (int i = 1; i <= segments; ++i) {
        const double x = x0 + (x1 - x0) * i / segments;
        // Odd corners go 11 up and even ones 11 down; the factor 0 on the last brings the bolt
        // back to y. From 20 to 300 the corners are about 47 pixels apart.
        cairo_line_to(cr, x, y + ((i % 2) ? -11 : 11) * (i == segments ? 0 : 1));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setSource(cr, hex(0xFFF59D), 0.45);
    cairo_set_line_width(cr, 18);
    // The wide translucent stroke is the glow, and the same path is then stroked thin and solid as
    // the core.
    cairo_stroke_preserve(cr);
    art::setSource(cr, hex(0xFFF3B0));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

/// A six-armed frost flake.
void snowflake(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI * i / 3;
        const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (double side : {-1.0, 1.0}) {
            // Two side twigs leave each arm at 0.6 of its length, 0.3 of r long and turned 0.8
            // radians, about 46 degrees, to either side.
            const double mx = cx + 0.6 * r * std::cos(a), my = cy + 0.6 * r * std::sin(a);
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + 0.3 * r * std::cos(a + side * 0.8), my + 0.3 * r * std::sin(a + side * 0.8));
        }
    }
    art::setSource(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 3);
    // All arms and twigs are one path stroked once, so the translucent white doesn't build up
    // where they meet in the centre.
    cairo_stroke(cr);
    cairo_restore(cr);
}

/// A spiral arc round (cx, cy), for the black hole's pull.
void swirl(cairo_t* cr, double cx, double cy, double r0, double r1, double turns, Rgb colour) {
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 for every step
        // but the last.
        const double t = static_cast<double>(i) / steps;
        // Begins at the upper right and turns clockwise, since y grows downwards. 0.7 turns are
        // 252 degrees, or 4.2 per step, fine enough to look like a curve.
        const double a = -M_PI / 4 + t * turns * 2 * M_PI;
        // The radius changes evenly along the way: r0 larger than r1 winds inwards, the reverse
        // outwards.
        const double r = r0 + (r1 - r0) * t;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::setSource(cr, colour, 0.75);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // atan2 gives the right direction in every quadrant, also for vertical arrows where a plain
    // slope would divide by zero.
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double head = 20;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // The head runs wing, tip, wing in one go so that the tip gets a round join. For an arrow
    // pointing right the wings lie about 16.5 back and 11.3 to either side. The head's length is
    // fixed, however short the shaft.
    cairo_move_to(cr, x1 - head * std::cos(a - 0.6), y1 - head * std::sin(a - 0.6));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - head * std::cos(a + 0.6), y1 - head * std::sin(a + 0.6));
    art::setSource(cr, art::kOutline, 0.8);
    cairo_set_line_width(cr, 13);
    cairo_stroke_preserve(cr);
    art::setSource(cr, {1, 1, 1});
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void warningCross(cairo_t* cr, double cx, double cy, double size) {
    // Cap, colour and width are put back at the end, so the cross leaves the caller's settings as
    // they were.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // size is measured along each axis: with 10 the strokes end 10 across and 10 down from the
    // centre.
    cairo_move_to(cr, cx - size, cy - size);
    cairo_line_to(cr, cx + size, cy + size);
    cairo_move_to(cr, cx + size, cy - size);
    cairo_line_to(cr, cx - size, cy + size);
    art::setSource(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 17);
    // Both bars are in one path, so all the white lies under all the red and no white edge cuts
    // through the crossing.
    cairo_stroke_preserve(cr);
    art::setSource(cr, hex(0xE53935));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void chips(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // Offsets and half-width as fractions of r. With r = 100 the first chip sits 90 left and 120
    // above the centre and reaches 22 to either side. Every centre lies about 1.4 to 1.5 r out,
    // clear of a bubble of radius r.
    const double pieces[][3] = {{-0.9, -1.2, 0.22}, {1.1, -0.9, 0.18}, {1.3, 0.5, 0.2}, {-1.25, 0.6, 0.17},
                                {0.1, -1.45, 0.15}, {-0.4, 1.35, 0.16}};
    for (const auto& p : pieces) {
        const double x = cx + p[0] * r, y = cy + p[1] * r, s = p[2] * r;
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s * 0.2, y - s);
        cairo_line_to(cr, x + s, y - s * 0.3);
        cairo_line_to(cr, x + s * 0.4, y + s * 0.9);
        cairo_close_path(cr);
        art::setSource(cr, hex(0x90A4AE));
        cairo_fill_preserve(cr);
        art::setSource(cr, art::kOutline, 0.8);
        // The outline stays 2.5 wide whatever r is, so on small chips it takes up more of the
        // shape.
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace content::tables::strokes
