// The title screen's layered night: the far sky with the moon and a castle on
// the distant hills (JPEG), the moonlit hills the witch stands on (the middle
// layer) and the glowing mushrooms and ferns framing the corners (the front
// layer). The two PNG layers are pinned to the bottom of the screen.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Picture.h"
#include "content/generator/backgrounds/NightSky.h"
#include "content/generator/backgrounds/Scenery.h"

#include <cmath>

namespace {

using namespace content::art;
using namespace content::bg;

constexpr int kW = 720, kH = 1280;

// A castle silhouette with lit windows, its base centred on (x, y).
void castle(cairo_t* cr, double x, double y, double s) {
    const Rgb stone = hex(0x1A1A44);
    setSource(cr, stone);
    auto tower = [&](double cx, double w, double h) {
        cairo_rectangle(cr, cx - w / 2, y - h, w, h);
        cairo_fill(cr);
        cairo_move_to(cr, cx - w * 0.65, y - h);
        cairo_line_to(cr, cx, y - h - w * 1.3);
        cairo_line_to(cr, cx + w * 0.65, y - h);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    cairo_rectangle(cr, x - s * 0.5, y - s * 0.42, s, s * 0.42);
    cairo_fill(cr);
    tower(x - s * 0.5, s * 0.2, s * 0.7);
    tower(x + s * 0.5, s * 0.2, s * 0.62);
    tower(x, s * 0.26, s * 0.95);
    tower(x - s * 0.22, s * 0.14, s * 0.6);
    // Pennant on the keep.
    cairo_move_to(cr, x, y - s * 0.95 - s * 0.34);
    cairo_line_to(cr, x, y - s * 0.95 - s * 0.52);
    cairo_line_to(cr, x + s * 0.14, y - s * 0.95 - s * 0.47);
    cairo_line_to(cr, x, y - s * 0.95 - s * 0.42);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    const double windows[6][2] = {{-0.5, 0.5}, {0.5, 0.45}, {0, 0.75}, {0, 0.5}, {-0.22, 0.45}, {0.25, 0.25}};
    for (const auto& wdw : windows) {
        const double wx = x + wdw[0] * s, wy = y - wdw[1] * s;
        glow(cr, wx, wy, s * 0.08, hex(0xFFC860), 0.6);
        roundedRect(cr, wx - s * 0.02, wy - s * 0.035, s * 0.04, s * 0.07, s * 0.02);
        setSource(cr, hex(0xFFE08A));
        cairo_fill(cr);
    }
}

void titleSky(cairo_t* cr) {
    paintNightSky(cr, kW, kH, {hex(0x0A0E2E), hex(0x20205E), hex(0x4A2C7A), 572, 410, 84, 320, 1.0, 51});
    Dice dice(52);
    moonlitClouds(cr, kW, 470, 620, 4, 0.45, dice);
    // Far mountains, then the hill with the castle.
    ridge(cr, kW, 760, 70, kH, hex(0x2E2C72), hex(0x8A8CE0), 53);
    castle(cr, 150, ridgeY(150, 800, 40, 54) + 8, 110);
    ridge(cr, kW, 800, 40, kH, hex(0x24225E), hex(0x7A7CD0), 54);
    treeLine(cr, kW, 800, 40, 54, 12, hex(0x1A1848), dice);
    glow(cr, kW / 2.0, kH - 100, 420, hex(0xB07AFF), 0.16);
}

// The hills the witch stands on: a broad moonlit crest with her cottage on
// the left, trees, and a path winding down towards the buttons.
void titleMiddle(cairo_t* cr, int w, int h) {
    Dice dice(61);
    // Back hill on the right, then the main hill.
    ridge(cr, w, 120, 46, h, hex(0x2C4478), hex(0x9AB4F0), 62);
    treeLine(cr, w, 120, 46, 62, 9, hex(0x1C2C58), dice);
    // The main hill: a plateau under the witch (x about 410), higher at the sides.
    cairo_new_path(cr);
    for (double x = -10; x <= w + 10; x += 6) {
        const double t = (x - 410) / 360;
        cairo_line_to(cr, x, 250 - 70 * t * t + 10 * std::sin(x / 37.0) - 40 * std::exp(-std::pow((x - 80) / 90, 2)));
    }
    cairo_line_to(cr, w + 10, h);
    cairo_line_to(cr, -10, h);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(0, 160, 0, h, {{0, hex(0x2E5A7E)}, {0.4, hex(0x234468)}, {1, hex(0x16244A)}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    for (double x = -10; x <= w + 10; x += 6) {
        const double t = (x - 410) / 360;
        cairo_line_to(cr, x,
                      251.5 - 70 * t * t + 10 * std::sin(x / 37.0) - 40 * std::exp(-std::pow((x - 80) / 90, 2)));
    }
    setSource(cr, hex(0xA8D0FF), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The path down the hill.
    cairo_move_to(cr, 430, 256);
    cairo_curve_to(cr, 520, 300, 300, 360, 380, 420);
    cairo_curve_to(cr, 440, 470, 330, 520, 360, h + 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, hex(0x6A5E8A), 0.7);
    cairo_set_line_width(cr, 34);
    cairo_stroke_preserve(cr);
    setSource(cr, hex(0xB8A8C8), 0.6);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    // The witch's cottage on the left knoll.
    const double cx = 90, cy = 214;
    cairo_rectangle(cr, cx - 40, cy - 46, 80, 46);
    setSource(cr, hex(0x3A2A4A));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 54, cy - 42);
    cairo_line_to(cr, cx - 4, cy - 112);
    cairo_line_to(cr, cx + 54, cy - 42);
    cairo_close_path(cr);
    setSource(cr, hex(0x4A2A6A));
    cairo_fill_preserve(cr);
    setSource(cr, hex(0x9A8AE0), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx + 14, cy - 104, 12, 28);
    setSource(cr, hex(0x2A1E3A));
    cairo_fill(cr);
    glow(cr, cx - 14, cy - 24, 34, hex(0xFFB850), 0.6);
    roundedRect(cr, cx - 24, cy - 34, 20, 18, 4);
    setSource(cr, hex(0xFFD880));
    cairo_fill(cr);
    roundedRect(cr, cx + 10, cy - 30, 16, 30, 7);
    setSource(cr, hex(0x24182E));
    cairo_fill(cr);
    // Trees on the right side of the hill, and bushes.
    for (int i = 0; i < 5; ++i) {
        const double x = 560 + i * 38 + dice.uniform(-10, 10), t = (x - 410) / 360;
        const double y = 250 - 70 * t * t + 10 * std::sin(x / 37.0) + 14;
        pineTree(cr, x, y, dice.uniform(90, 130), hex(0x1E4A5A), false);
    }
    for (int i = 0; i < 6; ++i) {
        const double x = dice.uniform(170, 700), y = dice.uniform(330, h - 60);
        if (std::abs(x - 380) < 70) continue;
        bush(cr, x, y, dice.uniform(40, 60), hex(0x2A5A6A), dice);
    }
    // Moonlit grass along the crest.
    for (int i = 0; i < 40; ++i) {
        const double x = dice.uniform(0, w), t = (x - 410) / 360;
        const double y = 250 - 70 * t * t + 10 * std::sin(x / 37.0) - 40 * std::exp(-std::pow((x - 80) / 90, 2)) + 6;
        grassTuft(cr, x, y, dice.uniform(10, 18), hex(0x5A8AB0));
    }
}

// A glowing toadstool: pale stem, luminous cap with spots.
void glowShroom(cairo_t* cr, double x, double y, double s, Rgb cap) {
    glow(cr, x, y - s * 0.7, s * 1.3, cap, 0.45);
    mushroom(cr, x, y, s, cap);
}

// A curling fern frond from (x, y).
void fern(cairo_t* cr, double x, double y, double s, double lean, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, lean);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 0.1, -s * 0.4, s * 0.35, -s * 0.8, s * 0.1, -s);
    setSource(cr, c);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    for (int k = 1; k < 9; ++k) {
        const double t = k / 9.0, px = s * (0.1 + 0.25 * std::sin(t * M_PI)) * t, py = -s * t;
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, side * 1.1 - 0.3);
            cairo_scale(cr, s * 0.16 * (1.1 - t), s * 0.05);
            cairo_arc(cr, 0.9, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setSource(cr, c);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// The front layer: mushrooms, ferns and rocks in both corners, a dark strip
// of grass along the bottom under the small buttons, fireflies above.
void titleFront(cairo_t* cr, int w, int h) {
    Dice dice(71);
    // The bottom strip, rising into the corners.
    cairo_new_path(cr);
    for (double x = -10; x <= w + 10; x += 6) {
        const double t = (x - w / 2.0) / (w / 2.0);
        cairo_line_to(cr, x, h - 70 - 150 * std::pow(std::abs(t), 3.0) + 6 * std::sin(x / 23.0));
    }
    cairo_line_to(cr, w + 10, h + 10);
    cairo_line_to(cr, -10, h + 10);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(0, h - 230, 0, h, {{0, hex(0x1E3A52)}, {1, hex(0x0C1426)}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double x = 0; x <= w; x += 9) {
        const double t = (x - w / 2.0) / (w / 2.0);
        grassTuft(cr, x, h - 64 - 150 * std::pow(std::abs(t), 3.0), dice.uniform(12, 22), hex(0x2E5A6A));
    }
    // Left corner.
    fern(cr, 40, h - 160, 150, -0.5, hex(0x2A6A5A));
    fern(cr, 90, h - 150, 120, -0.1, hex(0x347A62));
    rock(cr, 150, h - 110, 56, hex(0x4A5A80), dice);
    glowShroom(cr, 60, h - 170, 76, hex(0xD05AE0));
    glowShroom(cr, 118, h - 128, 50, hex(0x5AC8F0));
    glowShroom(cr, 24, h - 120, 40, hex(0xFF7AB8));
    // Right corner.
    fern(cr, w - 40, h - 170, 160, 0.45, hex(0x2A6A5A));
    fern(cr, w - 100, h - 140, 110, 0.1, hex(0x347A62));
    rock(cr, w - 70, h - 120, 80, hex(0x3E4E74), dice);
    glowShroom(cr, w - 150, h - 112, 58, hex(0xFFB04A));
    glowShroom(cr, w - 30, h - 210, 44, hex(0xD05AE0));
    for (int i = 0; i < 7; ++i)
        flower(cr, dice.uniform(170, 260), h - dice.uniform(70, 100), dice.uniform(9, 13), hex(0xB8A8FF));
    for (int i = 0; i < 7; ++i)
        flower(cr, w - dice.uniform(180, 260), h - dice.uniform(70, 100), dice.uniform(9, 13), hex(0xFFB8E0));
    for (int i = 0; i < 18; ++i) {
        const double x = dice.uniform(10, w - 10), y = dice.uniform(h - 300, h - 60), r = dice.uniform(1.5, 3);
        glow(cr, x, y, r * 6, hex(0xFFE27A), 0.5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setSource(cr, hex(0xFFF6C8));
        cairo_fill(cr);
    }
}

}  // namespace

CONTENT_GENERATOR("bg_title") {
    jpegPicture(out, "bks", "monvbeijing_1560.jpg", kW, kH, [](cairo_t* cr) { titleSky(cr); });
    pngPicture(out, "bks", "monvzhongjing.png", kW, 560, [](cairo_t* cr) { titleMiddle(cr, kW, 560); });
    pngPicture(out, "bks", "monvqianjing.png", kW, 320, [](cairo_t* cr) { titleFront(cr, kW, 320); });
}
