// Pieces of the game screens: the classic mode's planet under the launcher,
// the cover strips beside a narrow board, and the dots counting misses.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"

#include <cmath>

namespace {

using namespace content::art;

// The top of a small blue-green world: ocean, soft continents and cloud
// bands, a bright atmosphere rim and the night side falling off to the edges.
void planet(cairo_t* cr, int w, int h) {
    const double R = 980, cx = w / 2.0, cy = 52 + R;
    Dice dice(4242);
    // Atmosphere halo above the rim.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, R - 6, cx, cy, R + 46);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.55, 0.85, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(halo, 0.25, 0.45, 0.75, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.4, 0.6, 1.0, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
    cairo_clip(cr);
    fillVertical(cr, 0, 0, w, h, {{0, hex(0x3FA7E0)}, {0.4, hex(0x2472C0)}, {1, hex(0x173C86)}});
    // Continents: clusters of blobs, green with sandy shores.
    for (int i = 0; i < 7; ++i) {
        const double x = dice.uniform(30, w - 30), y = dice.uniform(60, h - 10), s = dice.uniform(50, 120);
        Dice shape(100 + i);
        blobPath(cr, x, y, s * 1.1, s * 0.5, shape, 0.3, 11);
        setSource(cr, hex(0xE8D58A));
        cairo_fill(cr);
        Dice shape2(100 + i);
        blobPath(cr, x, y + 2, s * 1.05, s * 0.47, shape2, 0.3, 11);
        cairo_pattern_t* g = linearGradient(0, y - s * 0.5, 0, y + s * 0.5, {{0, hex(0x7CCB52)}, {1, hex(0x3E8E3A)}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Hills on the land.
        for (int k = 0; k < 4; ++k) {
            cairo_arc(cr, x + dice.uniform(-s * 0.6, s * 0.6), y + dice.uniform(-s * 0.2, s * 0.2),
                      s * dice.uniform(0.08, 0.16), 0, 2 * M_PI);
            setSource(cr, hex(0x2F7434), 0.45);
            cairo_fill(cr);
        }
    }
    // Cloud bands: strings of soft flattened puffs following the curvature.
    for (int i = 0; i < 14; ++i) {
        const double a0 = -M_PI / 2 + dice.uniform(-0.42, 0.42), rr = R - dice.uniform(20, 230);
        const int puffs = 4 + dice.below(5);
        for (int k = 0; k < puffs; ++k) {
            const double a = a0 + k * 0.012, r = dice.uniform(6, 15);
            const double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a) + dice.uniform(-3, 3);
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, a + M_PI / 2);
            cairo_scale(cr, r * 1.8, r * 0.7);
            cairo_pattern_t* puff = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(puff, 0, 1, 1, 1, 0.55);
            cairo_pattern_add_color_stop_rgba(puff, 1, 1, 1, 1, 0);
            cairo_set_source(cr, puff);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(puff);
            cairo_restore(cr);
        }
    }
    // Day lit from above: a bright band along the rim, shadow lower down and at the sides.
    cairo_pattern_t* lit = cairo_pattern_create_radial(cx, cy, R - 140, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(lit, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(lit, 0.8, 0.8, 0.95, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(lit, 1, 0.8, 0.95, 1, 0.55);
    cairo_set_source(cr, lit);
    cairo_paint(cr);
    cairo_pattern_destroy(lit);
    cairo_pattern_t* night = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(night, 0, 0.03, 0.02, 0.15, 0.6);
    cairo_pattern_add_color_stop_rgba(night, 0.3, 0.03, 0.02, 0.15, 0.0);
    cairo_pattern_add_color_stop_rgba(night, 0.7, 0.03, 0.02, 0.15, 0.0);
    cairo_pattern_add_color_stop_rgba(night, 1, 0.03, 0.02, 0.15, 0.6);
    cairo_set_source(cr, night);
    cairo_paint(cr);
    cairo_pattern_destroy(night);
    cairo_pattern_t* deep = cairo_pattern_create_linear(0, 60, 0, h);
    cairo_pattern_add_color_stop_rgba(deep, 0, 0.03, 0.02, 0.15, 0.0);
    cairo_pattern_add_color_stop_rgba(deep, 1, 0.03, 0.02, 0.15, 0.55);
    cairo_set_source(cr, deep);
    cairo_paint(cr);
    cairo_pattern_destroy(deep);
    cairo_restore(cr);
    // A thin bright rim line.
    cairo_arc(cr, cx, cy, R - 1.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A cover strip: a slim dark column with gold trims and a jewel cap, hanging
// down from the board's top edge and fading out towards the launcher.
void coverStrip(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, bw = w - 16;
    cairo_push_group(cr);
    roundedRect(cr, cx - bw / 2, 18, bw, h - 18, 10);
    cairo_pattern_t* g = linearGradient(cx - bw / 2, 0, cx + bw / 2, 0,
                                        {{0, hex(0x1A1140)}, {0.5, hex(0x3A2A78)}, {1, hex(0x1A1140)}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double x : {cx - bw / 2 + 4, cx + bw / 2 - 4}) {
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x, h);
        setSource(cr, kGold, 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Small diamonds down the middle.
    for (double y = 80; y < h; y += 90) {
        cairo_move_to(cr, cx, y - 9);
        cairo_line_to(cr, cx + 6, y);
        cairo_line_to(cr, cx, y + 9);
        cairo_line_to(cr, cx - 6, y);
        cairo_close_path(cr);
        setSource(cr, kGold, 0.55);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    // Fade the lower third out.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.7, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    // Jewel cap.
    cairo_arc(cr, cx, 20, w / 2.0 - 6, 0, 2 * M_PI);
    cairo_pattern_t* gem = linearGradient(0, 0, 0, 40, {{0, hex(0xFFF0A0)}, {1, hex(0xC8860E)}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, gem);
    cairo_fill(cr);
    cairo_pattern_destroy(gem);
    cairo_arc(cr, cx, 20, w / 2.0 - 15, 0, 2 * M_PI);
    cairo_pattern_t* jewel = cairo_pattern_create_radial(cx - 4, 15, 1, cx, 20, w / 2.0 - 15);
    cairo_pattern_add_color_stop_rgb(jewel, 0, 0.75, 0.6, 1.0);
    cairo_pattern_add_color_stop_rgb(jewel, 1, 0.4, 0.15, 0.7);
    cairo_set_source(cr, jewel);
    cairo_fill(cr);
    cairo_pattern_destroy(jewel);
    sparkle(cr, cx - 4, 14, 6, hex(0xFFFFFF), 0.9);
}

// A miss counter: a small glossy pearl.
void pearl(cairo_t* cr, double c, double r) {
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.86, 0.8, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.4, 0.85);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, c - r * 0.32, c - r * 0.36, r * 0.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

}  // namespace

CONTENT_GENERATOR("ui_gameparts") {
    pngPicture(out, "bubbleotherres", "cj_diqiu.png", 780, 300, [](cairo_t* cr) { planet(cr, 780, 300); });
    pngPicture(out, "bubbleotherres", "zhedangtiao.png", 52, 1100, [](cairo_t* cr) { coverStrip(cr, 52, 1100); });
    pngPicture(out, "bubbleotherres", "xiaoqiuqiu_geshu.png", 30, 30, [](cairo_t* cr) {
        glow(cr, 15, 15, 15, hex(0xC9B8FF), 0.5);
        pearl(cr, 15, 10.5);
    });
}
