/*
 * Paints two round marks onto the caller's cairo context, each built back to front so that later
 * shapes cover the inner parts of earlier ones. Shapes are laid out as fractions of the size
 * argument, while several outlines keep a fixed width and so look heavier on a small badge. Both
 * badge functions work between a save and a restore, which gives the caller back its source, line
 * width, cap and join. The skull helper serves the poison mark and takes its colours from there.
 */
#include "content/generator/bubbles/Badges.h"

#include "content/generator/art/Style.h"

#include <algorithm>
#include <cmath>

namespace content::bubbles {

using art::hex;
using art::Rgb;
using art::setSource;

namespace {

// A tiny skull: round cranium, jaw, two eye holes and a nose notch.
void skull(cairo_t* cr, double cx, double cy, double s, Rgb bone, Rgb hole) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here on, lengths are multiples of s, stroke widths included: the teeth lines of 0.1
    // come out 0.1 * s wide.
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.15, 0.8, 0, 2 * M_PI);
    art::roundedRect(cr, -0.45, 0.3, 0.9, 0.55, 0.15);
    setSource(cr, bone);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -0.32, -0.1, 0.24, 0, 2 * M_PI);
    // Without a new sub-path the second arc would be joined to the first eye by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.32, -0.1, 0.24, 0, 2 * M_PI);
    setSource(cr, hole);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0.2);
    cairo_line_to(cr, -0.1, 0.38);
    cairo_line_to(cr, 0.1, 0.38);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.1);
    for (double x : {-0.18, 0.0, 0.18}) {
        cairo_move_to(cr, x, 0.55);
        cairo_line_to(cr, x, 0.85);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void poisonBadge(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    const Rgb lime = hex(0x9CFF3A), body = hex(0x1E3A10), core = hex(0x07110A);
    // Spikes with round knobs, the look of a virus.
    setSource(cr, hex(0x0B1A08));
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        // The eighth-turn offset puts spikes at 22.5, 67.5, 112.5 degrees and so on, so none
        // points straight up, down or sideways.
        const double a = M_PI / 8 + i * M_PI / 4;
        // Starts inside the body radius, so the body painted later hides the spike's root.
        cairo_move_to(cr, cx + std::cos(a) * size * 0.8, cy + std::sin(a) * size * 0.8);
        cairo_line_to(cr, cx + std::cos(a) * size * 1.18, cy + std::sin(a) * size * 1.18);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 8 + i * M_PI / 4;
        cairo_new_path(cr);
        // Knobs reach 1.37 * size from the centre, plus half the outline: about 14.2 for a size of
        // 10.
        cairo_arc(cr, cx + std::cos(a) * size * 1.2, cy + std::sin(a) * size * 1.2, size * 0.17, 0, 2 * M_PI);
        setSource(cr, lime);
        cairo_fill_preserve(cr);
        setSource(cr, core);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Body: dark green to black, rimmed in lime.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, size, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - size * 0.3, cy - size * 0.35, size * 0.1, cx, cy, size);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.42, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0.6, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(g, 1, core.r, core.g, core.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, lime);
    // Below a size of 12 the rim stays at 1.2 instead of thinning further.
    cairo_set_line_width(cr, std::max(1.2, size * 0.1));
    cairo_stroke(cr);
    skull(cr, cx, cy - size * 0.58, size * 0.27, hex(0xD8FFB0), core);
    // The escape takes exactly four hex digits, so this reads as a minus sign followed by 3.
    art::outlinedText(cr, "\u22123", cx, cy + size * 0.2, size * 1.05, hex(0xC6FF6A), core, 1.6);
    cairo_restore(cr);
}

void bonusBadge(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    // A sunburst medal: twelve rounded rays around a coin.
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 12;
        // Even points are ray tips and odd ones the notches between, 15 degrees apart.
        const double rr = (i % 2 == 0) ? size : size * 0.82;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setSource(cr, art::kGold);
    cairo_fill_preserve(cr);
    setSource(cr, art::kGoldDark);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Stays inside the notches at 0.82 * size, leaving a gold ring around the coin.
    cairo_arc(cr, cx, cy, size * 0.74, 0, 2 * M_PI);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - size * 0.3, cy - size * 0.35, size * 0.05, cx, cy, size * 0.74);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.97, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0.55, art::kGold.r, art::kGold.g, art::kGold.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.55, 0.08);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, art::kGoldDark);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    art::outlinedText(cr, "+3", cx, cy + size * 0.02, size * 1.0, {1, 1, 1}, hex(0x7A4A00), 1.6);
    cairo_restore(cr);
}

}  // namespace content::bubbles
