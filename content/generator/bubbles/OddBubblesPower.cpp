// Power bubbles: lightning, halo, death, countdown clock and bomb.
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/OddBubbles.h"

#include <cmath>

namespace content::bubbles {

using art::hex;
using art::Rgb;
using art::setSource;
using art::shade;

namespace {

// Clears the path and leaves a closed outline for the caller to stroke and fill. Points are in
// units of s about the centre, with negative y upwards: at s = 0.78 r the ends lie 0.95 * 0.78 =
// 0.74 r above and below it.
void boltPath(cairo_t* cr, double cx, double cy, double s) {
    const double pts[][2] = {{0.18, -0.95}, {-0.5, 0.12}, {-0.06, 0.12}, {-0.26, 0.95},
                             {0.52, -0.2},  {0.08, -0.2}, {0.34, -0.95}};
    cairo_new_path(cr);
    for (size_t i = 0; i < sizeof(pts) / sizeof(pts[0]); ++i) {
        const double x = cx + pts[i][0] * s, y = cy + pts[i][1] * s;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Four tips at distance s are joined by curves whose two control points coincide only 0.12 s from
// the centre on each axis, which pulls the sides in to a thin star. It replaces the current path
// and source without saving them, so a caller must set its own source again before drawing
// anything else.
void sparkle(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + 0.12 * s, y - 0.12 * s, x + 0.12 * s, y - 0.12 * s, x + s, y);
    cairo_curve_to(cr, x + 0.12 * s, y + 0.12 * s, x + 0.12 * s, y + 0.12 * s, x, y + s);
    cairo_curve_to(cr, x - 0.12 * s, y + 0.12 * s, x - 0.12 * s, y + 0.12 * s, x - s, y);
    cairo_curve_to(cr, x - 0.12 * s, y - 0.12 * s, x - 0.12 * s, y - 0.12 * s, x, y - s);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.9, alpha);
    cairo_fill(cr);
}

}  // namespace

void lightningBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    glossyBody(cr, cx, cy, r, hex(0x6A1FB0));
    // The clip applies to the glow alone; the restore after it lifts the clip while leaving the
    // function's own save in place for the end.
    clipToDisc(cr, cx, cy, r);
    radialGlow(cr, cx, cy, 0.0, 0.75 * r, hex(0xFFF59D), 0.45, 0.0);
    cairo_restore(cr);
    // Glow, then the bolt with an amber edge.
    boltPath(cr, cx, cy, 0.78 * r);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, hex(0xFFEE58), 0.35);
    cairo_set_line_width(cr, 5.0);
    // One outline serves three layers, so the path is preserved until the last stroke. This one
    // reaches 2.5 units outwards; the opaque fill hides its inner half and the amber edge covers
    // 0.6, leaving 1.9 units of glow visible.
    cairo_stroke_preserve(cr);
    // Both x values are equal, so the colour changes only from top to bottom. The span of 0.8 r
    // either way is slightly more than the bolt's 0.74 r.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 0.8 * r, 0, cy + 0.8 * r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.92, 0.23);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.7, 0.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, hex(0xB35A00));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    sparkle(cr, cx + 0.55 * r, cy + 0.42 * r, 0.16 * r, 0.9);
    sparkle(cr, cx - 0.55 * r, cy - 0.05 * r, 0.11 * r, 0.8);
    glossHighlight(cr, cx, cy, r, 0.9);
    cairo_restore(cr);
}

void haloBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    glassBody(cr, cx, cy, r, hex(0xFFD54F), 0.45);
    // Warm light filling the middle.
    radialGlow(cr, cx, cy, 0.0, 0.85 * r, hex(0xFFF8E1), 0.85, 0.0);
    // The golden ring: a wide stroke shaded top to bottom like a metal torus.
    const double ringR = 0.6 * r, ringW = 0.22 * r;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ringR, 0, 2 * M_PI);
    setSource(cr, hex(0xFFE082), 0.45);
    // Two units wider than the metal on each side, so a soft fringe remains once the ring is drawn
    // over it.
    cairo_set_line_width(cr, ringW + 4);
    cairo_stroke(cr);
    // The gradient extends to 0.82 r while the ring's outer edge is at 0.71 r, so the end colours
    // are nearly but not fully reached. The last stop is lighter again, giving the lower edge the
    // look of reflected light.
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, cy - ringR - ringW, 0, cy + ringR + ringW);
    cairo_pattern_add_color_stop_rgb(metal, 0, 1.0, 0.96, 0.7);
    cairo_pattern_add_color_stop_rgb(metal, 0.35, 0.98, 0.78, 0.2);
    cairo_pattern_add_color_stop_rgb(metal, 0.7, 0.86, 0.56, 0.05);
    cairo_pattern_add_color_stop_rgb(metal, 1, 1.0, 0.85, 0.35);
    cairo_set_source(cr, metal);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ringR, 0, 2 * M_PI);
    cairo_set_line_width(cr, ringW);
    cairo_stroke(cr);
    cairo_pattern_destroy(metal);
    // These are the inner and outer edges of the metal stroke, 0.49 r and 0.71 r; deriving them
    // from ringR and ringW keeps the outlines in place if either changes.
    for (double rr : {ringR - ringW / 2, ringR + ringW / 2}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
        setSource(cr, art::kGoldDark, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Shine along the ring's top.
    cairo_new_path(cr);
    // With y pointing down, pi is the left side and 1.5 pi the top, so the shine starts a little
    // above the left and ends just past the top.
    cairo_arc(cr, cx, cy, ringR, 1.15 * M_PI, 1.6 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 0.06 * r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    sparkle(cr, cx + 0.42 * r, cy - 0.5 * r, 0.2 * r, 0.95);
    sparkle(cr, cx - 0.5 * r, cy + 0.48 * r, 0.13 * r, 0.85);
    glossHighlight(cr, cx, cy, r, 0.8);
    cairo_restore(cr);
}

void deathBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    glossyBody(cr, cx, cy, r, hex(0x2A1636));
    // A cold purple glow behind the skull.
    clipToDisc(cr, cx, cy, r);
    radialGlow(cr, cx, cy - 0.05 * r, 0.0, 0.8 * r, hex(0x9C4DCC), 0.5, 0.0);
    cairo_restore(cr);
    // Every part of the skull is placed from s and sy, so these two values resize or move it as a
    // whole.
    const double s = 0.56 * r;
    const double sy = cy - 0.06 * r;
    const Rgb bone = hex(0xEDE6D3), boneDark = hex(0xA79E8A), holes = hex(0x12081A);
    // Cranium and jaw in one outline.
    cairo_new_path(cr);
    // The arc runs over the top from lower left to lower right, evenly about 1.5 pi, and leaves
    // the bottom open for the jaw. The right jaw corner has to come next: taking the left one
    // first would make the outline cross itself.
    cairo_arc(cr, cx, sy - 0.1 * s, 0.82 * s, 0.82 * M_PI, 2.18 * M_PI);
    cairo_line_to(cr, cx + 0.45 * s, sy + 0.95 * s);
    cairo_line_to(cr, cx - 0.45 * s, sy + 0.95 * s);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.3 * s, sy - 0.45 * s, 0.05 * s, cx, sy, 1.1 * s);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgb(g, 0.6, bone.r, bone.g, bone.b);
    cairo_pattern_add_color_stop_rgb(g, 1, boneDark.r, boneDark.g, boneDark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, holes);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Eye sockets with a red glint, nose, teeth.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The socket is a unit circle squeezed to 0.27 s by 0.3 s, tilted and then moved into
        // place. Restoring before the fill is fine because cairo keeps the path, already
        // transformed, outside the saved state. The sign of side mirrors both position and tilt.
        cairo_save(cr);
        cairo_translate(cr, cx + side * 0.34 * s, sy + 0.02 * s);
        cairo_rotate(cr, side * 0.25);
        cairo_scale(cr, 0.27 * s, 0.3 * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setSource(cr, holes);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 0.32 * s, sy + 0.05 * s, 0.08 * s, 0, 2 * M_PI);
        setSource(cr, hex(0xFF3D3D));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, sy + 0.35 * s);
    cairo_line_to(cr, cx - 0.12 * s, sy + 0.55 * s);
    cairo_line_to(cr, cx + 0.12 * s, sy + 0.55 * s);
    cairo_close_path(cr);
    setSource(cr, holes);
    cairo_fill(cr);
    // The nose fill has emptied the path and left the dark source set, so the three tooth lines
    // can be gathered here without a new path or colour and drawn by one stroke.
    cairo_set_line_width(cr, 1.1);
    for (double x : {-0.22, 0.0, 0.22}) {
        cairo_move_to(cr, cx + x * s, sy + 0.7 * s);
        cairo_line_to(cr, cx + x * s, sy + 0.95 * s);
    }
    cairo_stroke(cr);
    glossHighlight(cr, cx, cy, r, 0.75);
    cairo_restore(cr);
}

void clockBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    const Rgb red = hex(0xE53935), redDark = hex(0x8E1512), metal = hex(0xC9CCD6);
    // The case is smaller than the bubble and set low to make room for the bells and striker
    // above; its bottom edge comes to 0.12 + 0.82 = 0.94 r below the centre.
    const double bodyR = 0.82 * r, by = cy + 0.12 * r;
    // Legs.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, hex(0x3A3A44));
    cairo_set_line_width(cr, 0.13 * r);
    // Legs are drawn before the case, which hides their upper ends: each starts 0.77 r from the
    // case's centre, inside its 0.82 r, and ends about 1.01 r away.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.45 * r, by + 0.62 * r);
        cairo_line_to(cr, cx + side * 0.62 * r, by + 0.8 * r);
        cairo_stroke(cr);
    }
    // Two bells and the striker bar.
    for (double side : {-1.0, 1.0}) {
        // The direction from the case's centre to the bell: straight up is -pi/2, and 0.72 radians
        // to either side is about 41 degrees.
        const double a = -M_PI / 2 + side * 0.72;
        const double bx = cx + std::cos(a) * 0.8 * r, bellY = by + std::sin(a) * 0.8 * r;
        cairo_new_path(cr);
        // A half disc whose dome points away from the case. Closing the path draws the flat side,
        // whose middle lies at 0.8 r and is covered once the case is painted.
        cairo_arc(cr, bx, bellY, 0.27 * r, a - M_PI / 2, a + M_PI / 2);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(bx - 0.1 * r, bellY - 0.12 * r, 0.02 * r, bx, bellY, 0.3 * r);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, metal.r * 0.75, metal.g * 0.75, metal.b * 0.75);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setSource(cr, hex(0x4A4A56));
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // The round cap set for the legs still applies and adds 0.05 r at each end, so the bar's foot
    // reaches under the case and leaves no gap.
    cairo_move_to(cr, cx, by - bodyR - 0.02 * r);
    cairo_line_to(cr, cx, by - bodyR - 0.16 * r);
    setSource(cr, hex(0x4A4A56));
    cairo_set_line_width(cr, 0.1 * r);
    cairo_stroke(cr);
    // Red glossy case.
    glossyBody(cr, cx, by, bodyR, red);
    // Cream face.
    const double faceR = 0.68 * bodyR;
    cairo_new_path(cr);
    cairo_arc(cr, cx, by, faceR, 0, 2 * M_PI);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - 0.2 * faceR, by - 0.3 * faceR, 0.1, cx, by, faceR);
    cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.9, 0.86, 0.78);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setSource(cr, redDark);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Ticks only round the edge: the step count is shown over the middle.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Every third tick marks a quarter and starts further in, at 0.74 instead of 0.84. All of
        // them stop at 0.94, short of the face's outline.
        const double inner = (i % 3 == 0) ? 0.74 : 0.84;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * faceR * inner, by + std::sin(a) * faceR * inner);
        cairo_line_to(cr, cx + std::cos(a) * faceR * 0.94, by + std::sin(a) * faceR * 0.94);
        setSource(cr, hex(0x3A2A2A));
        cairo_set_line_width(cr, (i % 3 == 0) ? 1.6 : 0.9);
        cairo_stroke(cr);
    }
    glossHighlight(cr, cx, by, bodyR, 0.8);
    cairo_restore(cr);
}

void bombBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // The body is shrunk and moved down and to the left, which frees the upper right for the fuse
    // and spark.
    const double br = 0.76 * r, bx = cx - 0.08 * r, by = cy + 0.14 * r;
    // Fuse: a cord curling up to the right from the cap.
    const double capA = -M_PI / 4;
    // Places the cap at 45 degrees up to the right, slightly inside the body's edge: roughly 0.43
    // r right of and 0.37 r above the bubble's centre. The fuse starts at the same point, so body
    // and cap later cover its root.
    const double capX = bx + std::cos(capA) * br * 0.95, capY = by + std::sin(capA) * br * 0.95;
    const double tipX = cx + 0.66 * r, tipY = cy - 0.7 * r;
    cairo_new_path(cr);
    cairo_move_to(cr, capX, capY);
    cairo_curve_to(cr, capX + 0.15 * r, capY - 0.25 * r, tipX - 0.35 * r, tipY + 0.05 * r, tipX, tipY);
    setSource(cr, hex(0x6D4C2E));
    cairo_set_line_width(cr, 0.1 * r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept so that a thinner, lighter stroke can run along the same curve, leaving the
    // dark one as a border on both sides.
    cairo_stroke_preserve(cr);
    setSource(cr, hex(0xB08850));
    cairo_set_line_width(cr, 0.04 * r);
    cairo_stroke(cr);
    // Black iron body.
    glossyBody(cr, bx, by, br, hex(0x2E2E3A));
    // Metal cap on top of the body, turned towards the fuse.
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    // At -pi/4 this turns by pi/4, so the cap's own upward axis points straight out of the body.
    // The rectangle can then be given in plain upright coordinates around the origin.
    cairo_rotate(cr, capA + M_PI / 2);
    art::roundedRect(cr, -0.2 * r, -0.12 * r, 0.4 * r, 0.22 * r, 0.04 * r);
    cairo_pattern_t* g = cairo_pattern_create_linear(-0.2 * r, 0, 0.2 * r, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.46, 0.52);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.86, 0.87, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.41, 0.47);
    // A source is fixed to the coordinates in force when it is set, so this must happen before the
    // restore for the metal shading to run across the tilted cap.
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, hex(0x1A1A22));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    glossHighlight(cr, bx, by, br, 0.85);
    // The spark: orange glow, yellow star, white core.
    radialGlow(cr, tipX, tipY, 0, 0.32 * r, hex(0xFFB300), 0.85, 0.0);
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        // Sixteen points alternate between 0.26 r and 0.1 r, which makes a star of eight rays. The
        // white core drawn after it has radius 0.07 r, so it stays inside the notches.
        const double rr = (i % 2 == 0) ? 0.26 * r : 0.1 * r;
        if (i == 0)
            cairo_move_to(cr, tipX + rr * std::cos(a), tipY + rr * std::sin(a));
        else
            cairo_line_to(cr, tipX + rr * std::cos(a), tipY + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setSource(cr, hex(0xFFEB3B));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, tipX, tipY, 0.07 * r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace content::bubbles
