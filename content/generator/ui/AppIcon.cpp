// The game's icon, square at the sizes desktops ask for: a night-blue tile
// with rounded corners and three bubbles hanging from its top edge as in the
// field. The small sizes drop the fine detail (gold border, gloss
// gradients) that would blur into noise, and keep the shapes pixel-sharp.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Style.h"
#include "content/generator/bubbles/BubblePaint.h"

#include <cmath>
#include <string>

namespace {

using namespace content::art;

// Bubble colours by kBubbleColours index: red and light blue above, yellow below.
constexpr int kTopLeft = 0, kTopRight = 3, kBelow = 5;

void tile(cairo_t* cr, double size, bool small) {
    const double inset = small ? 0.5 : size * 0.04;
    const double side = size - 2 * inset;
    roundedRect(cr, inset, inset, side, side, side * 0.2);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, inset, 0, inset + side);
    cairo_pattern_add_color_stop_rgb(sky, 0, kPanelTop.r, kPanelTop.g, kPanelTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kNightSky.r, kNightSky.g, kNightSky.b);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    if (small) {
        setSource(cr, kOutline);
        cairo_set_line_width(cr, 1);
    } else {
        setSource(cr, kGold);
        cairo_set_line_width(cr, size * 0.025);
    }
    cairo_stroke(cr);
}

void bubble(cairo_t* cr, double cx, double cy, double r, int colour, bool small) {
    const Rgb base = kBubbleColours[colour];
    if (small) {
        // A rim or a gradient turns muddy at a few pixels: solid colour and
        // one bright spot.
        setSource(cr, shade(base, 0.08));
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        setSource(cr, hex(0xFFFFFF), 0.85);
        cairo_arc(cr, cx - 0.38 * r, cy - 0.38 * r, 0.28 * r, 0, 2 * M_PI);
        cairo_fill(cr);
    } else {
        content::bubbles::glossyBody(cr, cx, cy, r, base);
        content::bubbles::glossHighlight(cr, cx, cy, r);
    }
}

void drawIcon(content::Output& out, int size) {
    const bool small = size <= 24;
    cairo_surface_t* s = newSurface(size, size);
    cairo_t* cr = cairo_create(s);
    const double d = size;
    tile(cr, d, small);
    // Two bubbles side by side, the third nested below between them, as
    // neighbours sit on the hexagonal field.
    const double r = d * (small ? 0.21 : 0.19);
    const double topY = d * (small ? 0.32 : 0.33);
    bubble(cr, d * 0.5 - r, topY, r, kTopLeft, small);
    bubble(cr, d * 0.5 + r, topY, r, kTopRight, small);
    bubble(cr, d * 0.5, topY + r * std::sqrt(3.0), r, kBelow, small);
    cairo_destroy(cr);
    out.png("gameres", "app_icon_" + std::to_string(size) + ".png", s);
    cairo_surface_destroy(s);
}

}  // namespace

CONTENT_GENERATOR("app_icon") {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) drawIcon(out, size);
}
