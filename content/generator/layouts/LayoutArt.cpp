/*
 * Draws the shared pieces of the layout pictures with cairo: ribbons, panels, buttons, sunken
 * plates, strips of digits and small signs. The picture functions name a PNG and draw it through a
 * callback, while the others paint on a context they are given. Signs are built round a centre
 * with their lengths as shares of one size, so they scale as a whole. They are outlined by two
 * inking helpers, which use up the current path and leave their line settings on the context.
 */
#include "content/generator/layouts/LayoutArt.h"

#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"

#include <algorithm>
#include <cmath>

namespace content::layouts {

using namespace art;

void ink(cairo_t* cr, Rgb fill, double outline) {
    setSource(cr, kOutline);
    // The fill hides the inner half of the line, so twice the width leaves the requested outline
    // outside: 2.5 is stroked as 5. The caller must have the path ready, and it is gone
    // afterwards.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setSource(cr, fill);
    cairo_fill(cr);
}

void inkStroke(cairo_t* cr, Rgb fill, double width, double outline) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, kOutline);
    // A wider dark line goes under the coloured one. The close sign at size 100 strokes 22 and
    // then 14, which leaves 4 on either side. The path may stay open, as nothing is filled.
    cairo_set_line_width(cr, width + outline * 2);
    cairo_stroke_preserve(cr);
    setSource(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgb band) {
    // For a height of 100 the tails are 45 long and hang 24 lower than the band, which is 76 high.
    const double tail = h * 0.45, drop = h * 0.24;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The folded tails sit lower than the band and darker, as if behind it.
    for (int side = 0; side < 2; ++side) {
        const double edge = side == 0 ? x + tail : x + w - tail, dir = side == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, edge, y + drop);
        cairo_line_to(cr, edge + dir * tail, y + drop);
        cairo_line_to(cr, edge + dir * tail * 0.6, y + drop + (h - drop) / 2);
        cairo_line_to(cr, edge + dir * tail, y + h);
        cairo_line_to(cr, edge, y + h);
        cairo_close_path(cr);
        ink(cr, shade(band, -0.4), 2.5);
    }
    // The band begins half a tail in from either side, so it covers the inner half of both tails
    // and must be painted after them.
    const double bx = x + tail * 0.5, bw = w - tail, bh = h - drop;
    roundedRect(cr, bx, y, bw, bh, bh * 0.24);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = linearGradient(0, y, 0, y + bh, {{0, shade(band, 0.3)}, {0.55, band}, {1, shade(band, -0.2)}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Gloss on the upper half, gold trim inside the edge.
    roundedRect(cr, bx + 10, y + 6, bw - 20, bh * 0.36, bh * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    roundedRect(cr, bx + 7, y + 7, bw - 14, bh - 14, bh * 0.18);
    setSource(cr, kGold, 0.95);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ribbonPicture(Output& out, const std::string& name, int w, int h, Rgb band, const std::string& title,
                   double fontSize) {
    pngPicture(out, kLayoutFolder, name, w, h, [&](cairo_t* cr) {
        ribbon(cr, 3, 3, w - 6, h - 6, band);
        // The ribbon's drop of 0.24 leaves 0.76 of the height for its band, so both numbers have
        // to change together or the title leaves the band's middle. At a picture height of 106 the
        // band is 76 high and the title is placed at row 41.
        const double bandHeight = (h - 6) * 0.76;
        if (!title.empty()) outlinedText(cr, title, w / 2.0, 3 + bandHeight / 2, fontSize, {1, 1, 1}, kOutline, 4);
    });
}

std::string panelPicture(Output& out, int w, int h) {
    const std::string name = "ui_panel_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    pngPicture(out, kLayoutFolder, name, w, h, [&](cairo_t* cr) {
        popupPanel(cr, 0, 0, w, h);
        // A few faint sparkles in the upper corners: the night-sky magic of the game.
        sparkle(cr, 46, 48, 9, hex(0xFFFFFF), 0.55);
        sparkle(cr, w - 58, 62, 7, hex(0xFFFFFF), 0.45);
        sparkle(cr, w - 40, h - 52, 6, hex(0xFFFFFF), 0.35);
    });
    return name;
}

void pillPicture(Output& out, const std::string& name, int w, int h, Rgb base, const std::string& label,
                 double fontSize) {
    pngPicture(out, kLayoutFolder, name, w, h, [&](cairo_t* cr) { pillButton(cr, 0, 0, w, h, base, label, fontSize); });
}

void roundPicture(Output& out, const std::string& name, int size, Rgb base, const Glyph& glyph) {
    pngPicture(out, kLayoutFolder, name, size, size + 4, [&](cairo_t* cr) {
        // At size 100 the button has radius 49 and its centre at row 51, so its circle spans rows
        // 2 to 100, with the four extra rows below. The sign is centred two rows higher than the
        // button and gets a size of about 83.
        const double c = size / 2.0, r = size / 2.0 - 1;
        roundButton(cr, c, c + 1, r, base);
        glyph(cr, c, c - 1, r * 1.7);
    });
}

void plate(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, radius);
    cairo_pattern_t* g = linearGradient(0, y, 0, y + h, {{0, hex(0x120A2E)}, {1, hex(0x2B1D5C)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Inner shadow along the top edge: the plate reads as sunk into the bar.
    roundedRect(cr, x + 6, y + 5, w - 12, h * 0.3, radius * 0.6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
}

void digitMap(Output& out, const std::string& name, int cellW, int cellH, Rgb top, Rgb bottom) {
    const std::string digits = "0123456789";
    pngPicture(out, kLayoutFolder, name, cellW * 10, cellH, [&](cairo_t* cr) {
        // Outline and shadow scale with the cell but have a lower limit. A height of 48 gives
        // about 3.4 and 2.7, so a cell 36 wide leaves roughly 25.6 for the widest digit.
        const double outline = std::max(1.5, cellH * 0.07), shadow = std::max(1.0, outline * 0.8);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        // The largest size at which every digit, outline and shadow fit the cell.
        double size = cellH, inkTop = 0, inkBottom = 0;
        // Sizes are tried from the cell height down in quarter steps, and the first that fits
        // stays set as the font size for drawing. The extremes start afresh at each size; as y
        // grows downwards, the top of the ink is negative, measured from the baseline.
        for (; size > 6; size -= 0.25) {
            cairo_set_font_size(cr, size);
            double widest = 0;
            inkTop = 0, inkBottom = 0;
            for (char c : digits) {
                const char one[2] = {c, 0};
                cairo_text_extents_t e;
                cairo_text_extents(cr, one, &e);
                widest = std::max(widest, e.width);
                inkTop = std::min(inkTop, e.y_bearing);
                inkBottom = std::max(inkBottom, e.y_bearing + e.height);
            }
            if (widest + 2 * outline + shadow <= cellW - 1 && inkBottom - inkTop + 2 * outline + shadow <= cellH - 1)
                break;
        }
        // One baseline serves all ten digits, taken from their common extremes, so a counter does
        // not jump up and down as its digits change. Taking off the shadow first centres digit and
        // shadow together.
        const double baseline = (cellH - shadow) / 2 - (inkTop + inkBottom) / 2;
        for (int i = 0; i < 10; ++i) {
            const char one[2] = {digits[i], 0};
            cairo_text_extents_t e;
            cairo_text_extents(cr, one, &e);
            const double x = cellW * (i + 0.5) - e.width / 2 - e.x_bearing;
            cairo_new_path(cr);
            cairo_move_to(cr, x + shadow * 0.5, baseline + shadow);
            cairo_text_path(cr, one);
            cairo_set_source_rgba(cr, 0.05, 0, 0.08, 0.55);
            cairo_set_line_width(cr, outline * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
            cairo_move_to(cr, x, baseline);
            cairo_text_path(cr, one);
            setSource(cr, kOutline);
            cairo_stroke_preserve(cr);
            // The gradient spans from the baseline up to 0.73 of the font size, about a digit's
            // height in this face, so the colours run over the digit and not the whole cell.
            cairo_pattern_t* g = linearGradient(0, baseline - size * 0.73, 0, baseline, {{0, top}, {1, bottom}});
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
}

void closeGlyph(cairo_t* cr, double cx, double cy, double s) {
    const double d = s * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    inkStroke(cr, {1, 1, 1}, s * 0.14, s * 0.04);
}

void pauseGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    for (double dx : {-0.14, 0.14})
        roundedRect(cr, cx + dx * s - s * 0.08, cy - s * 0.24, s * 0.16, s * 0.48, s * 0.05);
    ink(cr, {1, 1, 1}, s * 0.035);
}

void homeGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // Roof and body as one outline, so no seam shows between them.
    cairo_move_to(cr, cx, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.04);
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.04);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.04);
    cairo_line_to(cr, cx - s * 0.34, cy - s * 0.04);
    cairo_close_path(cr);
    ink(cr, {1, 1, 1}, s * 0.035);
    roundedRect(cr, cx - s * 0.07, cy + s * 0.06, s * 0.14, s * 0.22, s * 0.04);
    setSource(cr, kOutline, 0.85);
    cairo_fill(cr);
}

void replayGlyph(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.24;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
    inkStroke(cr, {1, 1, 1}, s * 0.1, s * 0.035);
    // Arrow head at the open end, pointing along the turn.
    const double a = -M_PI * 0.35, hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
    cairo_new_path(cr);
    cairo_move_to(cr, hx + s * 0.17, hy - s * 0.02);
    cairo_line_to(cr, hx - s * 0.05, hy - s * 0.15);
    cairo_line_to(cr, hx - s * 0.03, hy + s * 0.13);
    cairo_close_path(cr);
    ink(cr, {1, 1, 1}, s * 0.035);
}

void trophyGlyph(cairo_t* cr, double cx, double cy, double s) {
    const Rgb gold = hex(0xFFD84A);
    // Handles first, so the cup's outline covers their ends.
    cairo_new_path(cr);
    cairo_arc(cr, cx - s * 0.22, cy - s * 0.13, s * 0.1, M_PI * 0.5, M_PI * 1.5);
    // Without a new sub-path a line would run across from the left handle to the right one. The
    // right arc turns the other way, from the bottom through the right side to the top, as a
    // mirror of the left.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx + s * 0.22, cy - s * 0.13, s * 0.1, M_PI * 0.5, -M_PI * 0.5);
    inkStroke(cr, gold, s * 0.06, s * 0.03);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.24, cy - s * 0.28);
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.28);
    cairo_curve_to(cr, cx + s * 0.24, cy + s * 0.02, cx + s * 0.12, cy + s * 0.08, cx + s * 0.05, cy + s * 0.1);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.17, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.17, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.2);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.08, cx - s * 0.24, cy + s * 0.02, cx - s * 0.24, cy - s * 0.28);
    cairo_close_path(cr);
    ink(cr, gold, s * 0.035);
    starPath(cr, cx, cy - s * 0.1, s * 0.1, s * 0.045);
    setSource(cr, hex(0xFFF6C8));
    cairo_fill(cr);
}

void gearGlyph(cairo_t* cr, double cx, double cy, double s) {
    const int teeth = 8;
    const double ro = s * 0.32, ri = s * 0.25;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points make one tooth: inner, outer, outer, inner, a quarter of the 45 degree pitch
        // apart, with the whole-number division i / 4 picking the tooth. The first tooth has its
        // points at about -6, 6, 17 and 28 degrees. On the empty path the first line_to acts as a
        // move.
        const double a = (i / 4 + (i % 4) * 0.25 - 0.125) * 2 * M_PI / teeth;
        const double r = (i % 4 == 1 || i % 4 == 2) ? ro : ri;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the rim's direction, so the winding rule leaves the hub open.
    cairo_arc_negative(cr, cx, cy, s * 0.1, 2 * M_PI, 0);
    ink(cr, {1, 1, 1}, s * 0.035);
}

void shieldGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.32);
    cairo_curve_to(cr, cx + s * 0.14, cy - s * 0.24, cx + s * 0.22, cy - s * 0.24, cx + s * 0.27, cy - s * 0.24);
    cairo_curve_to(cr, cx + s * 0.27, cy + s * 0.06, cx + s * 0.18, cy + s * 0.22, cx, cy + s * 0.33);
    cairo_curve_to(cr, cx - s * 0.18, cy + s * 0.22, cx - s * 0.27, cy + s * 0.06, cx - s * 0.27, cy - s * 0.24);
    cairo_curve_to(cr, cx - s * 0.22, cy - s * 0.24, cx - s * 0.14, cy - s * 0.24, cx, cy - s * 0.32);
    cairo_close_path(cr);
    ink(cr, {1, 1, 1}, s * 0.035);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.12, cy);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
    cairo_line_to(cr, cx + s * 0.14, cy - s * 0.1);
    // The tick is stroked directly and not inked, so it lies on the white shield without a dark
    // edge.
    setSource(cr, hex(0x3C9A40));
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void infinityGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    const double a = s * 0.3;
    for (int i = 0; i <= 96; ++i) {
        // The curve is a lemniscate: step 0 is its right end, and steps 24 and 72 pass through the
        // centre. Step 96 falls on step 0 again, and closing the path joins the ends without caps.
        const double t = i * 2 * M_PI / 96, d = 1 + std::sin(t) * std::sin(t);
        cairo_line_to(cr, cx + a * std::cos(t) / d, cy + a * std::sin(t) * std::cos(t) / d);
    }
    cairo_close_path(cr);
    inkStroke(cr, {1, 1, 1}, s * 0.09, s * 0.035);
}

void plusGlyph(cairo_t* cr, double cx, double cy, double s) {
    // Both bars share one path, so the dark line of one does not cut across the white of the
    // other.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx + s * 0.22, cy);
    cairo_move_to(cr, cx, cy - s * 0.22);
    cairo_line_to(cr, cx, cy + s * 0.22);
    inkStroke(cr, {1, 1, 1}, s * 0.14, s * 0.04);
}

void clockGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * M_PI);
    ink(cr, {1, 1, 1}, s * 0.06);
    cairo_new_path(cr);
    // The hands are one bent line, so the round join smooths the corner at the centre.
    cairo_move_to(cr, cx, cy - s * 0.26);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.08);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace content::layouts
