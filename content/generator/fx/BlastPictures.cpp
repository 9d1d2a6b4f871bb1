// Pictures of the lightning and the bomb: electric ring and row-long bolts,
// flash, fireball, shock ring, smoke and sparks. The bomb's are drawn at twice
// their shown size because the game plays that effect enlarged.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"

#include <cmath>
#include <random>

namespace {

using namespace content;
using namespace content::fx;
using art::hex;
using art::Rgb;

constexpr Rgb kBoltGlow = hex(0xB07CFF);
constexpr Rgb kBoltYellow = hex(0xFFE45C);

void lightningPictures(Output& out) {
    // A crackling ring: short jagged arcs round a circle.
    cairo_surface_t* s = art::newSurface(144, 144);
    cairo_t* cr = cairo_create(s);
    softRing(cr, 72, 72, 50, 16, kBoltGlow, 0.45);
    // The fixed seed gives the same kinks on every run. Adding or removing a draw shifts all the
    // kinks after it.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    cairo_new_path(cr);
    const int kinks = 28;
    for (int i = 0; i <= kinks; ++i) {
        // The radius swings between 43 and 57 around the soft ring's 50, and the points are about
        // 13 degrees apart.
        const double a = i * 2 * M_PI / kinks, r = 50 + 7 * u(rng);
        if (i == 0)
            cairo_move_to(cr, 72 + r * std::cos(a), 72 + r * std::sin(a));
        else if (i == kinks)
            cairo_close_path(cr);
        else
            cairo_line_to(cr, 72 + r * std::cos(a), 72 + r * std::sin(a));
    }
    glowStroke(cr, kBoltYellow, 4);
    // Little forks leaving the ring.
    for (int i = 0; i < 6; ++i) {
        // The forks are 60 degrees apart and run from 52 to 68 pixels out, just inside the canvas
        // edge at 72. The extra 0.1 on the end angle makes them lean.
        const double a = i * M_PI / 3 + 0.4;
        boltPath(cr, 72 + 52 * std::cos(a), 72 + 52 * std::sin(a), 72 + 68 * std::cos(a + 0.1),
                 72 + 68 * std::sin(a + 0.1), 3, 4, 40 + i);
        glowStroke(cr, kBoltYellow, 2.5);
    }
    softGlow(cr, 72, 72, 30, {1, 1, 0.85}, 0.5);
    cairo_destroy(cr);
    savePng(out, "fx_bolt_ring.png", s);

    // Two bolts along a whole row; the effect flickers between them. They start
    // at x = 0 (the bubble) and thin out towards the far end.
    for (int v = 0; v < 2; ++v) {
        const int w = 720, h = 80;
        s = art::newSurface(w, h);
        cr = cairo_create(s);
        // Both bolts go into one group so that a single fade can be applied to them together.
        cairo_push_group(cr);
        // The last number differs between the two pictures: 11 and 23 for the first, 18 and 28 for
        // the second.
        boltPath(cr, 0, h / 2.0, w - 10, h / 2.0, 36, 15, 11 + v * 7);
        glowStroke(cr, kBoltYellow, 6);
        // The fainter bolt drifts off the middle line at 40, ending at y = 30 in the first picture
        // and y = 50 in the second.
        boltPath(cr, 0, h / 2.0, w - 40, h / 2.0 + (v ? 10 : -10), 28, 18, 23 + v * 5);
        glowStroke(cr, kBoltGlow, 3);
        cairo_pop_group_to_source(cr);
        // Only the alpha of these stops matters, as the pattern is used as a mask. It falls slowly
        // from 1 to 0.9 at x = 540, then quickly to 0 at x = 720, so at x = 630 it is 0.45. The
        // bolts' ends at 710 and 680 are therefore already faint.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.75, 0, 0, 0, 0.9);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        // Paints the group, which is now the source, through the fade. The group has to be popped
        // before this.
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
        cairo_destroy(cr);
        savePng(out, v == 0 ? "fx_bolt_beam_a.png" : "fx_bolt_beam_b.png", s);
    }

    s = art::newSurface(96, 96);
    cr = cairo_create(s);
    softGlow(cr, 48, 48, 48, kBoltYellow, 0.85);
    // The small white centre goes over the wide glow, so the order matters.
    softGlow(cr, 48, 48, 18, {1, 1, 1}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_bolt_flash.png", s);
}

void bombPictures(Output& out) {
    cairo_surface_t* s = art::newSurface(128, 128);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 64, 64, 64, hex(0xFFE082), 0.95);
    softGlow(cr, 64, 64, 26, {1, 1, 1}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_bomb_flash.png", s);

    // Fireball: a ragged flame edge over a hot centre.
    s = art::newSurface(128, 128);
    cr = cairo_create(s);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(0, 1);
    cairo_new_path(cr);
    const int tongues = 18;
    // Points come every 10 degrees, even ones as tips and odd ones as notches. The last one, i =
    // 36, lies in the same direction as the first but draws its own radius, and closing the path
    // joins the two.
    for (int i = 0; i <= tongues * 2; ++i) {
        const double a = i * M_PI / tongues;
        // Tips reach 54 to 62 pixels and notches 38 to 44. Only the chosen branch draws a random
        // number, so each point uses exactly one.
        const double r = (i % 2 == 0) ? 54 + 8 * u(rng) : 38 + 6 * u(rng);
        const double x = 64 + r * std::cos(a), y = 64 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The gradient ends at 62, the longest a tip can be. The 0.7 stop falls at 4 + 0.7 * 58, about
    // 45, just beyond the notches, so the fading red shows only in the tongues.
    cairo_pattern_t* g = cairo_pattern_create_radial(64, 64, 4, 64, 64, 62);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.85, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.45, 0.1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.15, 0.1, 0.6);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    savePng(out, "fx_bomb_fire.png", s);

    s = art::newSurface(128, 128);
    cr = cairo_create(s);
    softRing(cr, 64, 64, 54, 9, hex(0xFFB74D), 0.8);
    // Same centre and radius as the ring before it, but thinner and paler, to give the ring a
    // bright core.
    softRing(cr, 64, 64, 54, 3, {1, 1, 0.9}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_bomb_ring.png", s);

    // Smoke puff: soft overlapping blobs in a dusky violet grey.
    s = art::newSurface(64, 64);
    cr = cairo_create(s);
    std::mt19937 rs(13);
    std::uniform_real_distribution<double> v(-1, 1);
    for (int i = 0; i < 7; ++i) {
        // The distance is drawn here and the blob's size in the call below, which keeps the order
        // of the random draws fixed. At most a blob sits 13 out with size 18, and 31 still fits
        // the 32 from centre to edge.
        const double a = i * 2 * M_PI / 7, d = 10 + 3 * v(rs);
        softGlow(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), 16 + 2 * v(rs), hex(0x6B5F7A), 0.75);
    }
    // Sits up and to the left of the centre at 32,32, as a lighter patch on top of the blobs.
    softGlow(cr, 28, 26, 14, hex(0x9C8FAE), 0.6);
    cairo_destroy(cr);
    savePng(out, "fx_bomb_smoke.png", s);

    s = art::newSurface(24, 24);
    cr = cairo_create(s);
    softGlow(cr, 12, 12, 12, hex(0xFF9800), 0.9);
    softGlow(cr, 12, 12, 5, {1, 1, 0.8}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_bomb_spark.png", s);
}

}  // namespace

CONTENT_GENERATOR("fx_blasts") {
    lightningPictures(out);
    bombPictures(out);
}
