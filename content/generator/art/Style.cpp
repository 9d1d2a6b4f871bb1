/*
 * Draws the basic shapes that other painters build on with Cairo. The rectangle and text helpers
 * do the geometry, shade derives lighter and darker tones, and the panel and button stack these
 * into finished controls. Text, panels and buttons save and restore the context, while roundedRect
 * only adds a path for the caller to fill or stroke.
 */
#include "content/generator/art/Style.h"

#include <cmath>

namespace content::art {

const Rgb kBubbleColours[7] = {hex(0xC50F1F), hex(0xB048CB), hex(0x0D2883), hex(0x34BBFC),
                               hex(0x65C165), hex(0xFDD835), hex(0xDC7A00)};
// Matched to kBubbleColours by index, so entry 3 pairs 0x34BBFC with "lightblue"; reorder both
// arrays together.
const char* const kBubbleColourNames[7] = {"red", "purple", "darkblue", "lightblue", "green", "yellow", "orange"};

Rgb shade(Rgb c, double amount) {
    // Each channel moves the given share of its way to 1, or scales towards 0: 0.2 becomes 0.44 at
    // 0.3 and 0.17 at -0.15. Amounts beyond -1 to 1 can leave the valid range.
    if (amount >= 0) return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount};
    const double k = 1 + amount;
    return {c.r * k, c.g * k, c.b * k};
}

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

void setSource(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side so opposite corner arcs cannot overlap.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
                  double outlineWidth, bool bold) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Bearings are offsets from the pen to the ink, so the ink itself is centred: width 40,
    // bearing 2 and cx 100 give x 78 and ink from 80 to 120.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    const double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setSource(cr, outline);
        // Half of a stroke falls inside the glyph, where the fill drawn afterwards covers it, so
        // doubling leaves outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setSource(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void popupPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    // The inset of 3 is half the 6-wide gold border, so the border's outer edge lands exactly on
    // the given rectangle.
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, kPanelTop.r, kPanelTop.g, kPanelTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kPanelBottom.r, kPanelBottom.g, kPanelBottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Inner glow.
    roundedRect(cr, x + 12, y + 12, w - 24, h - 24, radius - 8);
    setSource(cr, shade(kPanelTop, 0.35), 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, const std::string& label,
                double fontSize) {
    cairo_save(cr);
    const double r = h / 2;
    // A dark slab ending at y + h - 2 sits behind a face ending at y + h - 6, leaving a darker lip
    // below that gives the button depth.
    roundedRect(cr, x + 2, y + 5, w - 4, h - 7, r);
    setSource(cr, shade(base, -0.55));
    cairo_fill(cr);
    roundedRect(cr, x + 2, y + 2, w - 4, h - 8, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    const Rgb top = shade(base, 0.3), bottom = shade(base, -0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, shade(base, -0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gloss along the top.
    roundedRect(cr, x + r * 0.5, y + 6, w - r, (h - 8) * 0.38, r * 0.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    if (!label.empty()) outlinedText(cr, label, x + w / 2, y + (h - 6) / 2, fontSize, {1, 1, 1}, shade(base, -0.6), 3);
    cairo_restore(cr);
}

}  // namespace content::art
