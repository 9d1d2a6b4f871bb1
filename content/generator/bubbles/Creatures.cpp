/*
 * Paints two cartoon faces with cairo, one tinted from a given skin colour and one in gold. Each
 * entry point saves the context, moves the origin to the face's centre and scales by its size, so
 * the coordinates and line widths after that are fractions of the size, with y pointing down.
 * Parts are laid from back to front, later ones covering earlier ones. The helpers hand shapes on
 * through the context's current path: ellipse adds to it, fillOutlined paints and empties it.
 */
#include "content/generator/bubbles/Creatures.h"

#include <cmath>

namespace content::bubbles {

using art::Rgb;
using art::setSource;
using art::shade;

namespace {

// Only adds to the path; the caller paints. The scale is undone before any stroke, so outlines
// keep an even width instead of being squashed with the ellipse. The new sub-path prevents a line
// from the previous point, which lets two ellipses share one fill.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fill the current path with `fill`, then outline it; line widths are in the unit box.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width) {
    setSource(cr, fill);
    // Keeps the path for the stroke, which then empties it, so the next shape starts clean. The
    // stroke is centred on the path and covers the outer half-width of the fill.
    cairo_fill_preserve(cr);
    setSource(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Both eyes get the same pupil offset, not a mirrored one, so they look in the same direction.
void eye(cairo_t* cr, double x, double y, Rgb line) {
    ellipse(cr, x, y, 0.22, 0.25);
    fillOutlined(cr, {1, 1, 1}, line, 0.06);
    ellipse(cr, x + 0.04, y + 0.03, 0.13, 0.16);
    setSource(cr, art::hex(0x1A1030));
    cairo_fill(cr);
    ellipse(cr, x + 0.0, y - 0.04, 0.055, 0.055);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace

void dinoFace(cairo_t* cr, Rgb skin, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb line = shade(skin, -0.62);
    const Rgb crest = shade(skin, -0.28);
    const Rgb belly = shade(skin, 0.55);

    // Crest: three rounded plates along the top of the head.
    const double plates[3][3] = {{-0.45, -0.6, 0.2}, {0, -0.78, 0.24}, {0.45, -0.6, 0.2}};
    for (const auto& p : plates) {
        cairo_new_path(cr);
        // The middle plate peaks at -0.78 - 0.22 = -1.0, which makes size the distance from centre
        // to crest top. Its foot, at -0.46, lies below the head's top edge at -0.72, so the head
        // must be painted later to hide it.
        cairo_move_to(cr, p[0] - p[2], p[1] + 0.32);
        cairo_curve_to(cr, p[0] - p[2], p[1] - 0.05, p[0] - 0.05, p[1] - 0.22, p[0], p[1] - 0.22);
        cairo_curve_to(cr, p[0] + 0.05, p[1] - 0.22, p[0] + p[2], p[1] - 0.05, p[0] + p[2], p[1] + 0.32);
        cairo_close_path(cr);
        fillOutlined(cr, crest, line, 0.07);
    }
    // Head: wide and round, with a paler muzzle.
    cairo_new_path(cr);
    ellipse(cr, 0, 0.02, 0.92, 0.74);
    cairo_pattern_t* g = cairo_pattern_create_radial(-0.3, -0.35, 0.05, 0, 0, 1.0);
    const Rgb lit = shade(skin, 0.35), deep = shade(skin, -0.18);
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, line);
    cairo_set_line_width(cr, 0.08);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 0.4, 0.58, 0.3);
    fillOutlined(cr, belly, shade(skin, -0.35), 0.05);
    // Nostrils.
    cairo_new_path(cr);
    ellipse(cr, -0.16, 0.3, 0.05, 0.035);
    ellipse(cr, 0.16, 0.3, 0.05, 0.035);
    setSource(cr, line);
    cairo_fill(cr);
    // A wide smile.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.3, 0.44);
    cairo_curve_to(cr, -0.15, 0.6, 0.15, 0.6, 0.3, 0.44);
    setSource(cr, line);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    // Big eyes and rosy cheeks: the look of a baby.
    eye(cr, -0.36, -0.16, line);
    eye(cr, 0.36, -0.16, line);
    cairo_new_path(cr);
    ellipse(cr, -0.66, 0.18, 0.13, 0.08);
    ellipse(cr, 0.66, 0.18, 0.13, 0.08);
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void happyStar(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Five points, inner radius 0.5: plump rather than spiky.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, straight up, and steps 36 degrees: even steps are tips, odd ones
        // the inner corners. The top tip lands at -1 + 0.06 = -0.94.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2 == 0) ? 1.0 : 0.52;
        if (i == 0)
            cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a) + 0.06);
        else
            cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a) + 0.06);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-0.25, -0.3, 0.05, 0, 0.05, 1.0);
    const Rgb top = art::hex(0xFFF3A6), mid = art::kGold, low = art::hex(0xE8930C);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, art::kGoldDark);
    cairo_set_line_width(cr, 0.11);
    cairo_stroke(cr);
    // Face: two arched eyes and a smile.
    const Rgb face = art::hex(0x5A3406);
    setSource(cr, face);
    cairo_set_line_width(cr, 0.1);
    cairo_new_path(cr);
    // With y down, the angles from pi to 2 pi run over the top of the circle, giving an arch; the
    // mouth's range passes through pi / 2, the bottom, and so curves as a smile.
    cairo_arc(cr, -0.2, 0.08, 0.1, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0.2, 0.08, 0.1, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.2, 0.17, 0.15 * M_PI, 0.85 * M_PI);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, -0.36, 0.3, 0.09, 0.055);
    ellipse(cr, 0.36, 0.3, 0.09, 0.055);
    cairo_set_source_rgba(cr, 1.0, 0.4, 0.35, 0.55);
    cairo_fill(cr);
    // A small gloss on the upper left point.
    cairo_new_path(cr);
    ellipse(cr, -0.2, -0.42, 0.09, 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace content::bubbles
