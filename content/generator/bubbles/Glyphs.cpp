/*
 * Draws a symbol per bubble colour as white with a dark ring around it. paintGlyph first renders
 * the bare shape into an off-screen group, through paintGlyphShape and drawShape, and keeps it as
 * a mask. grownShape smears that mask outwards, and the ring is what remains of the smear after
 * the shape is taken out. Ring and white fill are then laid on the bubble separately, each at its
 * own opacity. The shape functions share one convention: they expect an empty path and the OVER
 * operator, and leave both that way.
 */
#include "content/generator/bubbles/Glyphs.h"

#include "content/generator/art/Style.h"

#include <algorithm>
#include <cmath>

namespace content::bubbles {

namespace {

// Every shape is drawn in a unit box (-1..1, y down) in opaque white; cut-outs
// use DEST_OUT so the finished group can be laid on at one alpha.

void heart(cairo_t* cr) {
    // Runs from the bottom tip up the left side, through the notch at (0, -0.58) and down the
    // right. The right half mirrors the left, so a changed control point needs its twin changed
    // too.
    cairo_move_to(cr, 0, 0.92);
    cairo_curve_to(cr, -0.55, 0.52, -1.0, 0.12, -1.0, -0.33);
    cairo_curve_to(cr, -1.0, -0.75, -0.7, -0.95, -0.46, -0.95);
    cairo_curve_to(cr, -0.2, -0.95, -0.05, -0.8, 0, -0.58);
    cairo_curve_to(cr, 0.05, -0.8, 0.2, -0.95, 0.46, -0.95);
    cairo_curve_to(cr, 0.7, -0.95, 1.0, -0.75, 1.0, -0.33);
    cairo_curve_to(cr, 1.0, 0.12, 0.55, 0.52, 0, 0.92);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void moon(cairo_t* cr) {
    cairo_arc(cr, -0.05, 0.02, 0.93, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // The bite's centre lies about 0.56 from the disc's, towards the upper right. The crescent is
    // therefore thickest at the lower left, 0.93 + 0.56 - 0.74 = 0.75, and open on the other side.
    cairo_arc(cr, 0.42, -0.28, 0.74, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void diamond(cairo_t* cr) {
    cairo_move_to(cr, -0.5, -0.68);
    cairo_line_to(cr, 0.5, -0.68);
    cairo_line_to(cr, 0.98, -0.18);
    cairo_line_to(cr, 0, 0.95);
    cairo_line_to(cr, -0.98, -0.18);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Facet lines cut through the stone.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_line_width(cr, 0.11);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // One stroke cuts the horizontal line, the V down to the bottom tip and the smaller roof up to
    // the top edge.
    cairo_move_to(cr, -0.98, -0.18);
    cairo_line_to(cr, 0.98, -0.18);
    cairo_move_to(cr, -0.3, -0.18);
    cairo_line_to(cr, 0, 0.95);
    cairo_line_to(cr, 0.3, -0.18);
    cairo_move_to(cr, -0.3, -0.18);
    cairo_line_to(cr, 0, -0.68);
    cairo_line_to(cr, 0.3, -0.18);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void drop(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.98);
    cairo_curve_to(cr, 0.25, -0.58, 0.76, -0.12, 0.76, 0.3);
    cairo_curve_to(cr, 0.76, 0.74, 0.42, 0.97, 0, 0.97);
    cairo_curve_to(cr, -0.42, 0.97, -0.76, 0.74, -0.76, 0.3);
    cairo_curve_to(cr, -0.76, -0.12, -0.25, -0.58, 0, -0.98);
    cairo_close_path(cr);
    cairo_fill(cr);
    // A small shine cut into the lower left.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_line_width(cr, 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles from 0.62 pi to 0.95 pi lie at the lower left because y points down. The cut reaches
    // 0.48 + 0.065 = 0.545 from its centre, inside the body's half-width of 0.76.
    cairo_arc(cr, 0, 0.3, 0.48, 0.62 * M_PI, 0.95 * M_PI);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void leaf(cairo_t* cr) {
    cairo_move_to(cr, -0.7, 0.7);
    cairo_curve_to(cr, -0.95, -0.25, -0.25, -0.9, 0.92, -0.9);
    cairo_curve_to(cr, 0.92, 0.25, 0.25, 0.95, -0.7, 0.7);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Stem.
    cairo_set_line_width(cr, 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The stem has to be stroked before the operator changes, or it would erase instead of add.
    cairo_move_to(cr, -0.62, 0.62);
    cairo_line_to(cr, -0.95, 0.95);
    cairo_stroke(cr);
    // Midrib and two side veins cut out.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_line_width(cr, 0.1);
    cairo_move_to(cr, -0.52, 0.52);
    cairo_curve_to(cr, -0.1, 0.05, 0.3, -0.35, 0.7, -0.7);
    // The side veins leave in pairs from two points close to the midrib, one vein to each side.
    cairo_move_to(cr, -0.12, 0.1);
    cairo_line_to(cr, -0.1, -0.32);
    cairo_move_to(cr, -0.12, 0.1);
    cairo_line_to(cr, 0.3, 0.12);
    cairo_move_to(cr, 0.22, -0.22);
    cairo_line_to(cr, 0.25, -0.58);
    cairo_move_to(cr, 0.22, -0.22);
    cairo_line_to(cr, 0.56, -0.2);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void sun(cairo_t* cr) {
    cairo_arc(cr, 0, 0, 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        const double half = 0.2;
        // Ray bases sit at 0.62 while the disc ends at 0.5, so a gap of 0.12 separates them. Each
        // ray spans 0.4 radians of its 0.785 radian share.
        cairo_move_to(cr, 0.62 * std::cos(a - half), 0.62 * std::sin(a - half));
        cairo_line_to(cr, 1.0 * std::cos(a), 1.0 * std::sin(a));
        cairo_line_to(cr, 0.62 * std::cos(a + half), 0.62 * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void flame(cairo_t* cr) {
    cairo_move_to(cr, 0.08, -1.0);
    cairo_curve_to(cr, 0.22, -0.6, 0.78, -0.38, 0.74, 0.3);
    cairo_curve_to(cr, 0.72, 0.75, 0.4, 0.97, 0, 0.97);
    cairo_curve_to(cr, -0.4, 0.97, -0.74, 0.72, -0.74, 0.3);
    cairo_curve_to(cr, -0.74, -0.06, -0.52, -0.28, -0.4, -0.58);
    cairo_curve_to(cr, -0.26, -0.36, -0.2, -0.3, -0.12, -0.26);
    cairo_curve_to(cr, -0.2, -0.6, -0.1, -0.84, 0.08, -1.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The inner tongue cut out, so the symbol reads as fire, not as a drop.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // The hole ends at 0.8 and the body at 0.97, leaving a white rim below it.
    cairo_move_to(cr, 0.02, 0.05);
    cairo_curve_to(cr, 0.14, 0.28, 0.36, 0.4, 0.34, 0.6);
    cairo_curve_to(cr, 0.32, 0.76, 0.18, 0.8, 0, 0.8);
    cairo_curve_to(cr, -0.18, 0.8, -0.34, 0.72, -0.34, 0.56);
    cairo_curve_to(cr, -0.34, 0.38, -0.12, 0.3, 0.02, 0.05);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

namespace {
// Index 6 reaches the flame through the default branch, as does any other value outside 0..5.
void drawShape(cairo_t* cr, int colour) {
    switch (colour) {
        case 0:
            heart(cr);
            break;
        case 1:
            moon(cr);
            break;
        case 2:
            diamond(cr);
            break;
        case 3:
            drop(cr);
            break;
        case 4:
            leaf(cr);
            break;
        case 5:
            sun(cr);
            break;
        default:
            flame(cr);
            break;
    }
}

// The symbol as an opaque white pattern, for use as a mask.
cairo_pattern_t* glyphShape(cairo_t* cr, int colour, double cx, double cy, double size) {
    // The group starts transparent, so the DEST_OUT cuts remove only the symbol's own pixels and
    // not the bubble behind it. The caller owns the returned pattern and must destroy it.
    cairo_push_group(cr);
    paintGlyphShape(cr, colour, cx, cy, size);
    return cairo_pop_group(cr);
}

// The symbol grown by `width` pixels all round: the mask laid down at sixteen
// offsets on each of two rings.
cairo_pattern_t* grownShape(cairo_t* cr, cairo_pattern_t* shape, double width) {
    cairo_push_group(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The inner ring fills gaps that the outer one would leave where the symbol is thinner than
    // the shift. The copies also spread into the cut-outs, so narrow ones such as the diamond's
    // facet lines turn dark in the finished glyph.
    for (double ring : {0.5 * width, width})
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            cairo_save(cr);
            cairo_translate(cr, ring * std::cos(a), ring * std::sin(a));
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    return cairo_pop_group(cr);
}
}  // namespace

// Draw this into an empty group or surface when the backdrop matters, since the cut-outs erase
// whatever is already there. size must not be 0: cairo rejects a zero scale and the context stops
// drawing.
void paintGlyphShape(cairo_t* cr, int colour, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawShape(cr, colour);
    cairo_restore(cr);
}

// The floor applies below a size of 12: size 10 would give 1.5 and gets 1.8, size 20 gives 3.0.
double glyphOutlineWidth(double size) { return std::max(1.8, size * 0.15); }

namespace {
constexpr double kOutlineAlpha = 0.9;
}  // namespace

void paintGlyph(cairo_t* cr, int colour, double cx, double cy, double size, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* shape = glyphShape(cr, colour, cx, cy, size);
    // A dark outline of the bubble's own hue rings the white symbol: on the
    // bright colours the white alone would not stand out, on the dark ones
    // the white does and the outline merges into the body.
    cairo_pattern_t* grown = grownShape(cr, shape, glyphOutlineWidth(size));
    const art::Rgb edge = art::shade(art::kBubbleColours[colour % 7], -0.72);
    cairo_push_group(cr);
    art::setSource(cr, edge);
    cairo_mask(cr, grown);
    // Takes the symbol out of the ring, so the half-transparent white later blends with the
    // bubble's colour and not with the dark edge. Popping the group brings back the earlier
    // operator, so the paint that follows is a normal OVER.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, shape);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kOutlineAlpha);
    cairo_push_group(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_mask(cr, shape);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(grown);
    cairo_pattern_destroy(shape);
    cairo_restore(cr);
}

}  // namespace content::bubbles
