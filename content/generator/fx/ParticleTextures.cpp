// The particle pictures: white or pale shapes, so each effect's start and
// finish colours tint them (sparkles, stars, soft dots, smoke, soap bubbles).
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"

#include <cmath>
#include <random>

namespace {

using namespace content;
using namespace content::fx;

// Paints the particle pictures on small cairo surfaces and saves each as a PNG. The painters are
// independent of one another: each builds its shape from soft glows, paths or radial gradients,
// then returns the surface to the generator at the end.
cairo_surface_t* softDot() {
    cairo_surface_t* s = art::newSurface(32, 32);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 16, 16, 16, {1, 1, 1}, 1.0);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* twinkle() {
    cairo_surface_t* s = art::newSurface(64, 64);
    cairo_t* cr = cairo_create(s);
    sparkle(cr, 32, 32, 31, {1, 1, 0.92});
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* whiteStar() {
    cairo_surface_t* s = art::newSurface(64, 64);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 32, 33, 31, {1, 1, 1}, 0.45);
    starPath(cr, 32, 34, 26, 12, 5);
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 2, 32, 34, 26);
    // The gradient ends at radius 26, but cairo repeats its last colour beyond that, so the
    // outline outside it is painted too.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.92, 0.92, 0.92, 1);
    cairo_set_source(cr, g);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    // Stroking in the same paint rounds the star's points and widens it by 1.5 pixels. The path is
    // preserved because the fill still needs it.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* smoke() {
    cairo_surface_t* s = art::newSurface(64, 64);
    cairo_t* cr = cairo_create(s);
    // A cloud of overlapping soft blobs, fixed seed.
    std::mt19937 rng(71);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 9; ++i) {
        // The blobs form an uneven ring 4 to 14 pixels from the centre, with radii from 14 to 20.
        // Each blob takes three random numbers in a fixed order, so another draw would change the
        // whole cloud.
        const double a = i * 2 * M_PI / 9 + u(rng) * 0.3, d = 9 + 5 * u(rng);
        softGlow(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), 17 + 3 * u(rng), {1, 1, 1}, 0.42);
    }
    // One larger glow fills the middle of the ring.
    softGlow(cr, 32, 32, 22, {1, 1, 1}, 0.5);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* soapBubble() {
    cairo_surface_t* s = art::newSurface(32, 32);
    cairo_t* cr = cairo_create(s);
    // Inside radius 8 the bubble stays almost clear at 0.08. The 0.8 stop lies at 8 + 0.8 * 7 =
    // 13.6, and from there the alpha climbs steeply to make a bright rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 8, 16, 16, 15);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.9);
    cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, 11, 10, 3.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

}  // namespace

CONTENT_GENERATOR("fx_particles") {
    savePng(out, "fx_p_dot.png", softDot());
    savePng(out, "fx_p_sparkle.png", twinkle());
    savePng(out, "fx_p_star.png", whiteStar());
    savePng(out, "fx_p_smoke.png", smoke());
    savePng(out, "fx_p_bubble.png", soapBubble());
}
