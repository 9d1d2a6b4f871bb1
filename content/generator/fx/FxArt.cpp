/*
 * Paints glows, stars, balls, rings, rays and lettering with cairo onto a context the caller owns.
 * Some functions only build a path and leave it current, so a fill or stroke helper must follow;
 * those helpers use the path up. Cairo keeps the path outside its saved state, so a save and
 * restore pair brings back colour, line width and transform but not the path. Helpers without such
 * a pair leave their last source, and any line width they set, on the context. Finished surfaces
 * leave through the PNG writer, which also ends their life.
 */
#include "content/generator/fx/FxArt.h"

#include "content/generator/Output.h"

#include <cmath>
#include <random>

namespace content::fx {

using art::Rgb;

// Takes over the caller's reference to the surface, so the picture is written first and the
// pointer must not be used afterwards. A caller drawing several pictures needs a new surface for
// each.
void savePng(Output& out, const std::string& name, cairo_surface_t* surface) {
    out.png(kFxFolder, name, surface);
    cairo_surface_destroy(surface);
}

// Expects no pending path: the arc is added to whatever path is current, and the fill would paint
// both.
void softGlow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, alpha);
    // The middle stop makes the light drop quickly near the centre and then trail off. With alpha
    // 0.9 it is down to about 0.5 at 35% of the radius, where a straight fade would still give
    // about 0.59.
    cairo_pattern_add_color_stop_rgba(g, 0.35, colour.r, colour.g, colour.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to its source, so releasing ours here frees nothing
    // still in use.
    cairo_pattern_destroy(g);
}

// Starts a new sub-path without clearing the current path, so several stars can be gathered and
// painted together. Nothing is drawn here.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Corners alternate between outer and inner radius, half a tip apart: 5 points give 10
        // corners, 36 degrees from one to the next. Sine for x and minus cosine for y put angle
        // zero straight up and turn clockwise, as y grows downwards.
        const double a = rotation + i * M_PI / points;
        const double x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Layers a tinted glow, the four-rayed figure and a small white glow, in that order, so the heart
// stays the brightest part.
void sparkle(cairo_t* cr, double cx, double cy, double radius, Rgb tint) {
    softGlow(cr, cx, cy, radius, tint, 0.55);
    // Four long rays with concave sides, so the twinkle reads as light, not a shape.
    cairo_new_path(cr);
    // Both control points of each side sit at this distance on the diagonal between two rays,
    // which pulls the side inwards. The curve itself passes about 0.3 of the radius from the
    // centre at its middle.
    const double waist = radius * 0.16;
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2, mid = a + M_PI / 4;
        const double tx = cx + radius * std::sin(a), ty = cy - radius * std::cos(a);
        const double nx = cx + radius * std::sin(a + M_PI / 2), ny = cy - radius * std::cos(a + M_PI / 2);
        const double kx = cx + waist * std::sin(mid), ky = cy - waist * std::cos(mid);
        // Only the first tip needs a move; each curve ends on the next tip, which is where the
        // following one begins.
        if (i == 0) cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, kx, ky, kx, ky, nx, ny);
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, tint.r, tint.g, tint.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, 0.2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    softGlow(cr, cx, cy, radius * 0.3, {1, 1, 1}, 1.0);
}

void chunkyStar(cairo_t* cr, double cx, double cy, double radius, double outline) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Dark outline and drop shadow first, then the gold body and its light facets.
    starPath(cr, cx, cy + outline * 0.6, radius, radius * 0.5, 5);
    art::setSource(cr, art::kOutline, 0.5);
    // The stroke is centred on the path, so half of its width falls inside the star. Doubling it
    // leaves `outline` pixels visible once the gold body covers the inner half, which is why the
    // body is filled after the stroke.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    starPath(cr, cx, cy, radius, radius * 0.5, 5);
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - radius, 0, cy + radius);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.55, art::kGold.r, art::kGold.g, art::kGold.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.58, 0.10);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bevel: the upper-left facets lighter.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        const double tx = cx + radius * std::sin(a), ty = cy - radius * std::cos(a);
        // Each facet is the triangle from the centre to a tip and the inner corner 36 degrees
        // before it, so only one half of every arm is lightened. Tips 0 (top) and 4 (upper left)
        // get the stronger light.
        const double ia = a - M_PI / 5;
        const double ix = cx + radius * 0.5 * std::sin(ia), iy = cy - radius * 0.5 * std::cos(ia);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ix, iy);
        cairo_line_to(cr, tx, ty);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 0.85, (i == 0 || i == 4) ? 0.35 : 0.12);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx - radius * 0.22, cy - radius * 0.3, radius * 0.13, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void glossyBall(cairo_t* cr, double cx, double cy, double radius, Rgb base) {
    cairo_save(cr);
    const Rgb light = art::shade(base, 0.45), dark = art::shade(base, -0.45);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::setSource(cr, art::shade(base, -0.6), 0.9);
    // The one-pixel minimum keeps the rim visible on small balls: radius 8 would give 0.56 and
    // gets 1, while radius 23 gives 1.61.
    cairo_set_line_width(cr, std::max(1.0, radius * 0.07));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - radius * 0.35, cy - radius * 0.42);
    cairo_scale(cr, radius * 0.34, radius * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The ellipse is already in the path when the scale is undone, so it keeps its shape for the
    // fill below.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Clears any earlier path and leaves an open line ready to be stroked. A fixed seed repeats the
// same bolt on each run with the same standard library.
void boltPath(cairo_t* cr, double x0, double y0, double x1, double y1, int segments, double jitter, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> side(-1.0, 1.0);
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Unit vector at right angles to the bolt, along which the kinks are pushed. The two ends must
    // differ, because their distance is the divisor.
    const double nx = -dy / len, ny = dx / len;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // Only the inner points are moved, so both ends stay exact. Four segments from (0, 0) to (100,
    // 0) put kinks at x 25, 50 and 75, each up to `jitter` above or below the line.
    for (int i = 1; i < segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double off = side(rng) * jitter;
        cairo_line_to(cr, x0 + dx * t + nx * off, y0 + dy * t + ny * off);
    }
    cairo_line_to(cr, x1, y1);
}

void glowStroke(cairo_t* cr, Rgb glow, double width) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double widths[3] = {width * 3.2, width * 1.8, width};
    const double alphas[3] = {0.18, 0.35, 0.8};
    for (int i = 0; i < 3; ++i) {
        art::setSource(cr, glow, alphas[i]);
        cairo_set_line_width(cr, widths[i]);
        // The path is kept for the next, narrower stroke. The layers add up where they overlap: in
        // the middle the three alphas together cover about 89% before the white core goes on.
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, width * 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace content::fx

namespace content::fx {

void gradientText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom,
                  Rgb outline, double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box rather than the text origin, so the bearings are taken out. With width
    // 60, bearing 4 and cx 65 the origin is 31, and the ink runs from 35 to 95.
    const double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow, outline, gradient body, then a thin light rim along the top.
    cairo_move_to(cr, x, y + outlineWidth * 0.8);
    cairo_text_path(cr, text.c_str());
    art::setSource(cr, art::kOutline, 0.45);
    // Slightly wider than the outline below, so the shadow shows as a soft edge around it as well
    // as underneath.
    cairo_set_line_width(cr, outlineWidth * 2.4);
    cairo_stroke(cr);
    // The shadow's stroke used up the path, so the text is laid out again, this time unshifted.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    art::setSource(cr, outline);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ext.height / 2, 0, cy + ext.height / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The kept letter path becomes the clip, so the oversized gloss rectangle lands only on the
    // letters. The final restore lifts the clip again.
    cairo_clip(cr);
    // A gloss band over the upper third of the letters.
    cairo_rectangle(cr, cx - ext.width, cy - ext.height / 2, ext.width * 2, ext.height * 0.32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.32);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Each wedge is broad at `inner` and runs to a point at `outer`; `halfWidth` is half the base's
// angle in radians.
void rays(cairo_t* cr, double cx, double cy, double inner, double outer, int count, double halfWidth, Rgb colour,
          double alpha) {
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + inner * std::cos(a - halfWidth), cy + inner * std::sin(a - halfWidth));
        cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
        cairo_line_to(cr, cx + inner * std::cos(a + halfWidth), cy + inner * std::sin(a + halfWidth));
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
        cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0);
        // Transparent at both ends with the peak a fifth of the way out, so the broad base has no
        // hard edge. From 44 to 110 the brightest point is at about 57.
        cairo_pattern_add_color_stop_rgba(g, 0.2, colour.r, colour.g, colour.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

void softRing(cairo_t* cr, double cx, double cy, double radius, double width, Rgb colour, double alpha) {
    // `width` reaches to both sides of `radius`: 40 and 7 give a band from 33 to 47, brightest at
    // 40. If `width` exceeds `radius`, the inner edge stops at zero and the peak moves to half the
    // outer radius.
    const double r0 = std::max(0.0, radius - width), r1 = radius + width;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    // The whole disc is filled, yet the hole stays clear because the gradient carries its
    // transparent first stop inwards.
    cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace content::fx

namespace content::fx {

// The scale is undone before anyone strokes the path, so an outline keeps an even width all round.
// Neither radius may be zero: cairo rejects such a scale and the context stays in an error state.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// The line goes on last and is centred on the edge, so half its width covers the fill.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double width) {
    art::setSource(cr, fill);
    cairo_fill_preserve(cr);
    art::setSource(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The border showing on each side is half the difference of the widths: 5 and 2.5 leave 1.25. Caps
// and joins are the caller's choice.
void strokeOutlined(cairo_t* cr, Rgb line, double outerWidth, Rgb fill, double innerWidth) {
    art::setSource(cr, line);
    cairo_set_line_width(cr, outerWidth);
    cairo_stroke_preserve(cr);
    art::setSource(cr, fill);
    cairo_set_line_width(cr, innerWidth);
    cairo_stroke(cr);
}

// The circle only places the light; the path may have any shape, and parts beyond 1.1 times `r`
// take the darkest tone.
void fillLit(cairo_t* cr, Rgb base, double cx, double cy, double r, Rgb line, double width) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.1);
    const Rgb lit = art::shade(base, 0.35), deep = art::shade(base, -0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::setSource(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace content::fx
