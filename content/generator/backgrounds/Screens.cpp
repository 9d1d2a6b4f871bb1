// The full-screen backgrounds of the game screens and the loading screen:
// moonlit night skies, kept calm where bubbles and buttons go over them.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Picture.h"
#include "content/generator/backgrounds/NightSky.h"

#include <cmath>

namespace {

using namespace content::art;
using namespace content::bg;

// Warm specks of light drifting over the dark ground.
void fireflies(cairo_t* cr, int w, double y0, double y1, int count, Dice& dice) {
    for (int i = 0; i < count; ++i) {
        const double x = dice.uniform(10, w - 10), y = dice.uniform(y0, y1), r = dice.uniform(1.5, 3);
        glow(cr, x, y, r * 6, hex(0xFFE27A), 0.45);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setSource(cr, hex(0xFFF6C8));
        cairo_fill(cr);
    }
}

// Behind the bubble field: dark and quiet up top, a moonlit valley along the
// bottom where the witch and her cauldron stand.
void gameBackground(cairo_t* cr, int w, int h) {
    paintNightSky(cr, w, h, {hex(0x0C1030), hex(0x1C1E54), hex(0x3A2A70), 585, 150, 62, 240, 0.7, 11});
    Dice dice(12);
    moonlitClouds(cr, w, 260, 700, 5, 0.42, dice);
    ridge(cr, w, h - 330, 40, h, hex(0x2A2A68), hex(0x8A90E0), 21);
    treeLine(cr, w, h - 330, 40, 21, 16, hex(0x1E1E50), dice);
    ridge(cr, w, h - 220, 30, h, hex(0x1C1A48), hex(0x6A70C8), 22);
    treeLine(cr, w, h - 220, 30, 22, 12, hex(0x141238), dice);
    // The cauldron's warm glow rising from the bottom centre.
    glow(cr, w / 2.0, h + 40, 360, hex(0xFF9A5A), 0.22);
    glow(cr, w / 2.0, h - 120, 220, hex(0xC07AFF), 0.12);
    fireflies(cr, w, h - 300, h - 60, 22, dice);
}

// Behind the loading animation: a magic glow in the middle of the night.
void loadingBackground(cairo_t* cr, int w, int h) {
    paintNightSky(cr, w, h, {hex(0x0E1236), hex(0x23205E), hex(0x4A2A78), 130, 190, 70, 300, 1.0, 31});
    Dice dice(32);
    moonlitClouds(cr, w, 300, 650, 4, 0.45, dice);
    // Rays and a glow behind the animation in the middle.
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    for (int i = 0; i < 16; ++i) {
        cairo_rotate(cr, 2 * M_PI / 16);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -26, -520);
        cairo_line_to(cr, 26, -520);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 40, 0, 0, 520);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0.14);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    glow(cr, w / 2.0, h / 2.0, 300, hex(0xD08AFF), 0.35);
    glow(cr, w / 2.0, h / 2.0, 150, hex(0xFFE0A0), 0.3);
    for (int i = 0; i < 18; ++i) {
        const double a = dice.uniform(0, 2 * M_PI), r = dice.uniform(120, 300);
        sparkle(cr, w / 2.0 + r * std::cos(a), h / 2.0 + r * std::sin(a), dice.uniform(6, 14), hex(0xFFF4D0), 0.9);
    }
    ridge(cr, w, h - 230, 36, h, hex(0x2A2868), hex(0x9098E8), 41);
    treeLine(cr, w, h - 230, 36, 41, 14, hex(0x1C1A4C), dice);
    ridge(cr, w, h - 130, 26, h, hex(0x181640), hex(0x6A70C8), 42);
    fireflies(cr, w, h - 260, h - 40, 16, dice);
}

}  // namespace

CONTENT_GENERATOR("bg_screens") {
    jpegPicture(out, "bks", "story_gamelayer_bg.jpg", 720, 1280, [](cairo_t* cr) { gameBackground(cr, 720, 1280); });
    jpegPicture(out, "bks", "loading_di.jpg", 640, 1136, [](cairo_t* cr) { loadingBackground(cr, 640, 1136); });
}
