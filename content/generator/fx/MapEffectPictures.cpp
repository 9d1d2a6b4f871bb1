// Pictures of the level map's ambient effects, one small set per land:
// butterflies, fireflies, water rings, clouds, autumn leaves, sand, an eagle,
// snowflakes, ice glints, volcano smoke and embers, balloons, a shooting star.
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
using art::shade;

// Paints each ambient effect picture on its own small cairo surface and writes it out as a PNG. A
// painter makes a surface and a context, lays its shapes from back to front, destroys the context
// and hands the surface to its caller. The painters share no state, and those with colour
// parameters serve several files. The generator at the end calls them and gives each picture the
// name by which the effect armatures ask for it.
cairo_surface_t* butterfly() {
    cairo_surface_t* s = art::newSurface(48, 40);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // side is -1 and then 1, so the wings mirror about x = 24, with the upper pair centred on 13
    // and 35. The body is painted after both so that it covers the gap between them.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        ellipsePath(cr, 24 + side * 11, 14, 10, 11);
        fillOutlined(cr, hex(0xFF8FC8), art::kOutline, 2);
        cairo_new_path(cr);
        ellipsePath(cr, 24 + side * 9, 28, 7, 7);
        fillOutlined(cr, hex(0xFFD54F), art::kOutline, 2);
        cairo_new_path(cr);
        ellipsePath(cr, 24 + side * 12, 13, 3.5, 3.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 24, 21, 2.8, 11);
    fillOutlined(cr, hex(0x4A2A50), art::kOutline, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 23, 11);
    cairo_curve_to(cr, 21, 6, 18, 4, 16, 3);
    cairo_move_to(cr, 25, 11);
    cairo_curve_to(cr, 27, 6, 30, 4, 32, 3);
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

// The wide glow goes down first and the core, a third of its radius, on top. At size 32 the radii
// are 16 and about 5.3, so the light ends just at the picture's edge.
cairo_surface_t* glowDot(int size, Rgb glow, Rgb core) {
    cairo_surface_t* s = art::newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, size / 2.0, size / 2.0, size / 2.0, glow, 0.8);
    softGlow(cr, size / 2.0, size / 2.0, size / 6.0, core, 1.0);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* ripple() {
    cairo_surface_t* s = art::newSurface(140, 44);
    cairo_t* cr = cairo_create(s);
    // The squeeze makes a round ring look seen at a slant: 62 stays 62 across but becomes 18.6 up
    // and down, which fits the 44 pixel height. Save and restore keep the squeeze to this ring.
    cairo_save(cr);
    cairo_translate(cr, 70, 22);
    cairo_scale(cr, 1.0, 0.3);
    softRing(cr, 0, 0, 62, 6, hex(0xE0F7FF), 0.8);
    cairo_restore(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* cloud() {
    cairo_surface_t* s = art::newSurface(170, 90);
    cairo_t* cr = cairo_create(s);
    const double puffs[5][3] = {{48, 56, 26}, {82, 42, 32}, {118, 52, 26}, {140, 64, 18}, {28, 68, 16}};
    cairo_new_path(cr);
    // The puffs and the base rectangle form one path that is filled once. Filled one by one, their
    // 0.95 alpha would build up wherever they overlap and show the seams.
    for (const auto& p : puffs) ellipsePath(cr, p[0], p[1], p[2], p[2]);
    cairo_rectangle(cr, 28, 60, 112, 24);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, 86);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.82, 0.86, 0.98, 0.95);
    cairo_set_source(cr, g);
    // The even-odd rule would cut holes where two puffs cross; winding keeps the overlaps solid.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    return s;
}

// The second curve mirrors the first about x = 15. Outline and vein are shades of the given
// colour, so a new leaf needs only one colour.
cairo_surface_t* leaf(Rgb colour) {
    cairo_surface_t* s = art::newSurface(30, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 2);
    cairo_curve_to(cr, 27, 8, 26, 22, 15, 27);
    cairo_curve_to(cr, 4, 22, 3, 8, 15, 2);
    cairo_close_path(cr);
    fillOutlined(cr, colour, shade(colour, -0.55), 1.8);
    // The vein runs on to y = 29, past the blade's tip at 27, and so doubles as the stalk.
    cairo_move_to(cr, 15, 5);
    cairo_line_to(cr, 15, 29);
    art::setSource(cr, shade(colour, -0.45));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* puff(int size, Rgb colour, double alpha, unsigned seed) {
    cairo_surface_t* s = art::newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    const double c = size / 2.0, r = size * 0.26;
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + u(rng) * 0.3;
        softGlow(cr, c + r * 0.6 * std::cos(a), c + r * 0.6 * std::sin(a), r * 1.2, colour, alpha);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* eagle() {
    cairo_surface_t* s = art::newSurface(90, 44);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Spread wings seen from below, the head to the right (the way it flies).
    cairo_new_path(cr);
    cairo_move_to(cr, 45, 22);
    // One closed outline holds both wings: out to the left tip at (3, 12), back over the notched
    // feathers, then the same points mirrored about x = 45, so that (12, 16) returns as (78, 16).
    // Change both sides together.
    cairo_curve_to(cr, 34, 8, 18, 6, 3, 12);
    cairo_line_to(cr, 12, 16);
    cairo_line_to(cr, 6, 20);
    cairo_line_to(cr, 16, 22);
    cairo_curve_to(cr, 26, 24, 36, 28, 45, 30);
    cairo_curve_to(cr, 54, 28, 64, 24, 74, 22);
    cairo_line_to(cr, 84, 20);
    cairo_line_to(cr, 78, 16);
    cairo_line_to(cr, 87, 12);
    cairo_curve_to(cr, 72, 6, 56, 8, 45, 22);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x8D5A3B), art::kOutline, 2);
    cairo_new_path(cr);
    ellipsePath(cr, 45, 27, 6, 9);
    fillOutlined(cr, hex(0x6D4028), art::kOutline, 2);
    cairo_new_path(cr);
    ellipsePath(cr, 45, 19, 4.5, 4.5);
    fillOutlined(cr, {1, 1, 1}, art::kOutline, 1.5);
    cairo_move_to(cr, 43, 15);
    cairo_line_to(cr, 45, 11);
    cairo_line_to(cr, 47, 15);
    art::setSource(cr, art::kGold);
    // The triangle is left open above because cairo_fill closes it by itself.
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* snowflake() {
    cairo_surface_t* s = art::newSurface(28, 28);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 14, 14, 14, hex(0xE3F2FD), 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        // Each arm is 10 long with two twigs of 3 that branch off at 6, turned 0.8 radians to
        // either side. The arms gather in one path, and the single stroke after the loop draws
        // them all.
        const double a = i * M_PI / 3, ca = std::cos(a), sa = std::sin(a);
        cairo_move_to(cr, 14, 14);
        cairo_line_to(cr, 14 + 10 * ca, 14 + 10 * sa);
        cairo_move_to(cr, 14 + 6 * ca, 14 + 6 * sa);
        cairo_line_to(cr, 14 + 6 * ca + 3 * std::cos(a + 0.8), 14 + 6 * sa + 3 * std::sin(a + 0.8));
        cairo_move_to(cr, 14 + 6 * ca, 14 + 6 * sa);
        cairo_line_to(cr, 14 + 6 * ca + 3 * std::cos(a - 0.8), 14 + 6 * sa + 3 * std::sin(a - 0.8));
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* iceGlint() {
    cairo_surface_t* s = art::newSurface(48, 48);
    cairo_t* cr = cairo_create(s);
    sparkle(cr, 24, 24, 23, hex(0x9BE7FF));
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* balloon(Rgb colour) {
    cairo_surface_t* s = art::newSurface(44, 90);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The string is drawn first, so the balloon and its knot lie over its upper end.
    cairo_move_to(cr, 22, 52);
    cairo_curve_to(cr, 16, 64, 28, 74, 22, 88);
    art::setSource(cr, hex(0xF5F0FF));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 22, 26, 18, 23);
    fillLit(cr, colour, 22, 26, 20, shade(colour, -0.55), 2);
    // The knot's point at y = 48 tucks into the balloon, whose lower edge is at 26 + 23 = 49, so
    // no gap shows between them.
    cairo_move_to(cr, 18, 52);
    cairo_line_to(cr, 26, 52);
    cairo_line_to(cr, 22, 48);
    cairo_close_path(cr);
    fillOutlined(cr, colour, shade(colour, -0.55), 1.5);
    cairo_new_path(cr);
    ellipsePath(cr, 15, 17, 4, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* shootingStar() {
    cairo_surface_t* s = art::newSurface(220, 28);
    cairo_t* cr = cairo_create(s);
    // A tapering tail from the left into a bright head on the right.
    cairo_move_to(cr, 4, 14);
    cairo_line_to(cr, 200, 9);
    cairo_line_to(cr, 200, 19);
    cairo_close_path(cr);
    // The tail's alpha grows from 0 at its point to 0.9 at x = 200, so it has no visible
    // beginning.
    cairo_pattern_t* g = cairo_pattern_create_linear(4, 0, 200, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.85, 0.9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Drawn last to hide the blunt end of the tail: centred on 204 with a reach of 13, it spans
    // 191 to 217 of the 220 pixels.
    sparkle(cr, 204, 14, 13, hex(0xFFF3C0));
    cairo_destroy(cr);
    return s;
}

}  // namespace

// The armature generators refer to these pictures by file name, as plain strings, so a renamed
// file must be renamed there too. The shooting star is used by both the map effects and the title
// sky.
CONTENT_GENERATOR("fx_map_parts") {
    savePng(out, "fx_map_butterfly.png", butterfly());
    savePng(out, "fx_map_firefly.png", glowDot(32, hex(0xC6FF66), hex(0xFFFDE0)));
    savePng(out, "fx_map_ripple.png", ripple());
    savePng(out, "fx_map_cloud.png", cloud());
    savePng(out, "fx_map_leaf.png", leaf(hex(0xF39C2A)));
    savePng(out, "fx_map_leaf_red.png", leaf(hex(0xD84A2A)));
    savePng(out, "fx_map_sand.png", puff(40, hex(0xE8C98A), 0.55, 3));
    savePng(out, "fx_map_eagle.png", eagle());
    savePng(out, "fx_map_snowflake.png", snowflake());
    savePng(out, "fx_map_ice_glint.png", iceGlint());
    savePng(out, "fx_map_smoke.png", puff(64, hex(0x6E6878), 0.6, 5));
    savePng(out, "fx_map_ember.png", glowDot(16, hex(0xFF7A1A), hex(0xFFF0A0)));
    savePng(out, "fx_map_balloon_red.png", balloon(hex(0xFF6F91)));
    savePng(out, "fx_map_balloon_yellow.png", balloon(hex(0xFFD54F)));
    savePng(out, "fx_map_balloon_blue.png", balloon(hex(0x6FC3FF)));
    savePng(out, "fx_map_shootingstar.png", shootingStar());
}
