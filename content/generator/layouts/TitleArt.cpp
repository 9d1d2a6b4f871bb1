// The title screen's logo: the game's name in gold letters along a gentle
// arch, a ribbon beneath it, glossy bubbles and sparkles around it.
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/layouts/LayoutArt.h"

#include <cmath>
#include <string>

namespace {

using namespace content::art;
using namespace content::layouts;

// Letters of `text` along an arc of `radius` whose top is at (cx, top); each letter is upright to the arc.
void archedGold(cairo_t* cr, const std::string& text, double cx, double top, double radius, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    const double tracking = size * 0.04;
    double total = 0;
    for (char c : text) {
        const char one[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        total += e.x_advance + tracking;
    }
    total -= tracking;
    double along = -total / 2;
    for (char c : text) {
        const char one[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        const double mid = along + e.x_advance / 2, angle = mid / radius;
        cairo_save(cr);
        cairo_translate(cr, cx + radius * std::sin(angle), top + radius - radius * std::cos(angle));
        cairo_rotate(cr, angle);
        goldTextAt(cr, one, -e.x_advance / 2, size * 0.36, size, size * 0.07);
        cairo_restore(cr);
        along += e.x_advance + tracking;
    }
}

void logo(cairo_t* cr, double w, double h) {
    // A wide soft light behind the name (a squashed round glow, so no edge shows).
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.45);
    cairo_scale(cr, 1, 0.36);
    glow(cr, 0, 0, w * 0.48, hex(0xB89CFF), 0.4);
    cairo_restore(cr);
    // Bubbles tucked behind the name's ends.
    const struct {
        double x, y, r;
        int colour;
    } bubbles[] = {{58, 158, 38, 0}, {104, 70, 24, 3}, {562, 158, 38, 4}, {520, 62, 22, 5}, {592, 96, 18, 1}};
    for (const auto& b : bubbles) {
        content::bubbles::glossyBody(cr, b.x, b.y, b.r, kBubbleColours[b.colour]);
        content::bubbles::glossHighlight(cr, b.x, b.y, b.r);
    }
    archedGold(cr, "TESSARINE", w / 2, 84, 1100, 84);
    // The ribbon under the name.
    ribbon(cr, 150, 150, 320, 80, hex(0xD12B5A));
    outlinedText(cr, "BUBBLE MAGIC", w / 2, 180, 32, {1, 1, 1}, kOutline, 3);
    sparkle(cr, 180, 40, 12, hex(0xFFFFFF), 0.95);
    sparkle(cr, 450, 128, 10, hex(0xFFFFFF), 0.9);
    sparkle(cr, 30, 96, 8, hex(0xFFFFFF), 0.8);
}

}  // namespace

CONTENT_GENERATOR("layout_title") {
    pngPicture(out, kLayoutFolder, "ui_logo.png", 620, 240, [](cairo_t* cr) { logo(cr, 620, 240); });
}
