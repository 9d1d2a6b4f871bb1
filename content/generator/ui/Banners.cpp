// Message ribbons the code shows by name: the failed-shot notice over the
// launcher and the English "coming soon" sign at the end of the map.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"

#include <string>

namespace {

using namespace content::art;

// A ribbon: a panel-coloured band with folded, notched tails behind its ends.
void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb band) {
    const double tail = h * 0.42, drop = h * 0.22;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Tails, darker, a little lower than the band.
    for (int side = 0; side < 2; ++side) {
        const double edge = side == 0 ? x + tail : x + w - tail, dir = side == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, edge, y + drop);
        cairo_line_to(cr, edge + dir * tail, y + drop);
        cairo_line_to(cr, edge + dir * tail * 0.62, y + drop + (h - drop) / 2);
        cairo_line_to(cr, edge + dir * tail, y + h);
        cairo_line_to(cr, edge, y + h);
        cairo_close_path(cr);
        setSource(cr, kOutline);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setSource(cr, shade(band, -0.35));
        cairo_fill(cr);
    }
    // The band itself.
    const double bx = x + tail * 0.45, bw = w - tail * 0.9, bh = h - drop;
    roundedRect(cr, bx, y, bw, bh, bh * 0.22);
    cairo_pattern_t* g = linearGradient(0, y, 0, y + bh, {{0, shade(band, 0.25)}, {1, shade(band, -0.15)}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Gold trim inside the band's edge.
    roundedRect(cr, bx + 6, y + 6, bw - 12, bh - 12, bh * 0.16);
    setSource(cr, kGold, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

CONTENT_GENERATOR("ui_banners") {
    pngPicture(out, "bubbleotherres", "fasheshibai.png", 420, 110, [](cairo_t* cr) {
        ribbon(cr, 4, 6, 412, 100, hex(0xC62848));
        outlinedText(cr, "Shot failed!", 210, 46, 40, {1, 1, 1}, kOutline, 3.5);
    });
    pngPicture(out, "map", "jingqingqidai_en.png", 440, 150, [](cairo_t* cr) {
        ribbon(cr, 4, 8, 432, 136, kPanelTop);
        goldText(cr, "COMING SOON", 220, 50, 40, 3.5);
        outlinedText(cr, "new lands ahead", 220, 94, 24, hex(0xF3E9FF), kOutline, 2.5);
        sparkle(cr, 78, 30, 11, hex(0xFFFFFF), 0.95);
        sparkle(cr, 368, 98, 9, hex(0xFFFFFF), 0.85);
    });
}
