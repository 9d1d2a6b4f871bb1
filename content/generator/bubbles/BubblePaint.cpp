#include "content/generator/bubbles/BubblePaint.h"

#include <cmath>

namespace content::bubbles {

using art::setSource;
using art::shade;

namespace {
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

void disc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}
}  // namespace

void clipToDisc(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    disc(cr, cx, cy, r);
    cairo_clip(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c, double alphaIn, double alphaOut) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    addStop(g, 0, c, alphaIn);
    addStop(g, 1, c, alphaOut);
    cairo_set_source(cr, g);
    disc(cr, cx, cy, r1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void glossyBody(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    cairo_save(cr);
    // Body: the focus sits up and left, so the lit side is bright and the far side deep.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - 0.38 * r, cy - 0.42 * r, 0.04 * r, cx - 0.1 * r, cy - 0.12 * r, 1.18 * r);
    addStop(body, 0.0, shade(base, 0.55));
    addStop(body, 0.3, shade(base, 0.18));
    addStop(body, 0.72, base);
    addStop(body, 1.0, shade(base, -0.42));
    cairo_set_source(cr, body);
    disc(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    clipToDisc(cr, cx, cy, r);
    // Soft shadow inside the lower edge: a dark ring whose centre is lifted.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, cy - 0.3 * r, 0.78 * r, cx, cy - 0.3 * r, 1.32 * r);
    const Rgb dark = shade(base, -0.75);
    addStop(shadow, 0, dark, 0.0);
    addStop(shadow, 1, dark, 0.55);
    cairo_set_source(cr, shadow);
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);
    // Back light bouncing in along the bottom edge.
    cairo_pattern_t* bounce = cairo_pattern_create_linear(0, cy + 0.55 * r, 0, cy + r);
    const Rgb light = shade(base, 0.45);
    addStop(bounce, 0, light, 0.0);
    addStop(bounce, 1, light, 0.0);
    cairo_pattern_add_color_stop_rgba(bounce, 0.7, light.r, light.g, light.b, 0.35);
    cairo_set_source(cr, bounce);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 0.93 * r, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_line_width(cr, 0.1 * r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);

    // Thin darker rim.
    disc(cr, cx, cy, r - 0.6);
    setSource(cr, shade(base, -0.6), 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void glossHighlight(cairo_t* cr, double cx, double cy, double r, double strength) {
    cairo_save(cr);
    // The main streak: an oval tilted along the sphere, fading out to its edge.
    cairo_save(cr);
    cairo_translate(cr, cx - 0.36 * r, cy - 0.46 * r);
    cairo_rotate(cr, -0.62);
    cairo_scale(cr, 0.4 * r, 0.22 * r);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -0.1, 0.05, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.92 * strength);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.55 * strength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // A crisp glint inside the streak.
    cairo_new_path(cr);
    cairo_arc(cr, cx - 0.47 * r, cy - 0.5 * r, 0.075 * r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * strength);
    cairo_fill(cr);
    // Faint second reflection at the lower right.
    cairo_save(cr);
    cairo_translate(cr, cx + 0.46 * r, cy + 0.5 * r);
    cairo_rotate(cr, -0.75);
    cairo_scale(cr, 0.16 * r, 0.07 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.32 * strength);
    cairo_fill(cr);
    cairo_restore(cr);
}

void flatBody(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    cairo_save(cr);
    disc(cr, cx, cy, r);
    setSource(cr, base);
    cairo_fill(cr);
    // A slightly lighter cap over the upper part, cut by a lower circle: two
    // flat tones. The cap is most of the face, so it stays close to the colour
    // itself (mixing in more white washes the hues out towards pastel).
    clipToDisc(cr, cx, cy, r);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 0.12 * r, cy - 0.14 * r, 0.86 * r, 0, 2 * M_PI);
    setSource(cr, shade(base, 0.08));
    cairo_fill(cr);
    // A darker crescent at the bottom right.
    cairo_push_group(cr);
    disc(cr, cx, cy, r);
    setSource(cr, shade(base, -0.25));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    disc(cr, cx - 0.1 * r, cy - 0.12 * r, 0.95 * r);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    disc(cr, cx, cy, r - 1.0);
    setSource(cr, shade(base, -0.45));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void flatHighlight(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx - 0.38 * r, cy - 0.44 * r);
    cairo_rotate(cr, -0.65);
    cairo_scale(cr, 0.3 * r, 0.15 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - 0.02 * r, cy - 0.66 * r, 0.07 * r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

void glassBody(cairo_t* cr, double cx, double cy, double r, Rgb tint, double alpha) {
    cairo_save(cr);
    // Clearer in the middle, denser towards the edge, as a thin shell looks.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.2 * r, cy - 0.25 * r, 0.1 * r, cx, cy, r);
    addStop(g, 0, shade(tint, 0.5), alpha * 0.45);
    addStop(g, 0.7, tint, alpha * 0.8);
    addStop(g, 1, shade(tint, -0.2), alpha * 1.6 > 1 ? 1 : alpha * 1.6);
    cairo_set_source(cr, g);
    disc(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    disc(cr, cx, cy, r - 0.7);
    setSource(cr, shade(tint, -0.35), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace content::bubbles
