/*
 * Draws the shared icons and lettering straight onto the caller's cairo context, using the path
 * and gradient helpers of Paint.h. Most shapes follow one pattern: build a path, let
 * outlineAndFill stroke it dark and fill it with a gradient, then lay highlights on top. The icon
 * sizes leave room for the outline, so paths are drawn smaller than the size asked for. The
 * drawing functions save and restore the context state and end with a fill or stroke that clears
 * the path. The path is not part of the saved state, so callers should start with an empty one.
 */
#include "content/generator/art/Icons.h"

#include "content/generator/art/Paint.h"

#include <cmath>

namespace content::art {

namespace {

// Strokes the current path with the outline colour, then fills it with `fill`.
void outlineAndFill(cairo_t* cr, cairo_pattern_t* fill, double outlineWidth) {
    // The stroke is twice the wanted width because half of it falls inside the path, where the
    // fill then covers it. Filling first would let the outline eat into the shape. The fill also
    // clears the path, while `fill` still belongs to the caller.
    setSource(cr, kOutline);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
}

// Lettering with a shadow and outline, pen at (x, baseline); the fill runs
// from `top` to `bottom` over the font's digit height.
void letterAt(cairo_t* cr, const std::string& text, double x, double baseline, double size, double outlineWidth,
              const char* family, Rgb top, Rgb mid, Rgb bottom) {
    cairo_save(cr);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    // The offset grows with the outline but is at least 1, so thin lettering still shows a shadow.
    const double shadow = std::max(1.0, outlineWidth * 0.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drop shadow, down and a little right.
    cairo_move_to(cr, x + shadow * 0.5, baseline + shadow);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0.05, 0.0, 0.08, 0.55);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    // An estimate of the digit height, used to spread the three colours over the visible glyph and
    // not the whole font size. With size 100 and baseline 200 the gradient runs from y = 127 to
    // 200; anything below the baseline keeps the bottom colour.
    const double capHeight = size * 0.73;
    cairo_pattern_t* g = linearGradient(0, baseline - capHeight, 0, baseline, {{0, top}, {0.5, mid}, {1, bottom}});
    outlineAndFill(cr, g, outlineWidth);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The centred form: the ink box of `text` centred on (cx, cy).
void letter(cairo_t* cr, const std::string& text, double cx, double cy, double size, double outlineWidth,
            const char* family, Rgb top, Rgb mid, Rgb bottom) {
    cairo_save(cr);
    // The text must be measured with the same face, weight and size that letterAt sets, or the
    // centring would be off.
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // Turns the wanted centre into a pen position by undoing the bearings, the offsets from pen to
    // ink. With cx = 100, width 40 and x_bearing 2 the pen goes to 78 and the ink covers 80 to
    // 120. With cy = 50, height 20 and y_bearing -20 the baseline is 60 and the ink covers 40 to
    // 60.
    letterAt(cr, text, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing, size, outlineWidth,
             family, top, mid, bottom);
}

}  // namespace

void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    // The circle is drawn at r - o so that the outline ends exactly at r: for r = 50, o is 4.5 and
    // the path radius 45.5.
    const double o = std::max(1.5, r * 0.09);
    cairo_arc(cr, cx, cy, r - o, 0, 2 * M_PI);
    cairo_pattern_t* rim = linearGradient(0, cy - r, 0, cy + r,
                                          {{0, hex(0xFFE680)}, {0.5, kCoinGold}, {1, hex(0xC57A0A)}});
    outlineAndFill(cr, rim, o);
    cairo_pattern_destroy(rim);
    // Inner face, a little darker, so the rim reads as a raised edge.
    const double ri = (r - o) * 0.74;
    cairo_arc(cr, cx, cy, ri, 0, 2 * M_PI);
    // This gradient runs from dark to light, the reverse of the rim's, which makes the face look
    // sunk.
    cairo_pattern_t* face = linearGradient(0, cy - ri, 0, cy + ri,
                                           {{0, hex(0xE7A319)}, {0.6, hex(0xF8C02E)}, {1, hex(0xFFE07A)}});
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so ours can be dropped while it
    // is still set.
    cairo_pattern_destroy(face);
    setSource(cr, hex(0xB06A08), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    // Embossed star.
    starPath(cr, cx, cy + ri * 0.04, ri * 0.62, ri * 0.27);
    setSource(cr, hex(0xFFF2B0));
    cairo_fill_preserve(cr);
    setSource(cr, hex(0xB06A08), 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.045));
    cairo_stroke(cr);
    // Highlight arc at upper left.
    cairo_arc(cr, cx, cy, (r - o) * 0.88, M_PI * 1.08, M_PI * 1.42);
    // Angles grow clockwise here because y points down, so 1.08 to 1.42 times pi (about 194 to 256
    // degrees) lies at the upper left.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void heartIcon(cairo_t* cr, double cx, double cy, double w, Rgb base) {
    cairo_save(cr);
    // The path is made smaller by o on each side to leave room for the outline. For w = 100 the
    // box is 100 by 90, o is 5 and the path is 90 by 80.
    const double h = w * 0.9, o = std::max(1.5, w * 0.05);
    heartPath(cr, cx, cy, w - 2 * o, h - 2 * o);
    cairo_pattern_t* g = linearGradient(0, cy - h / 2, 0, cy + h / 2,
                                        {{0, shade(base, 0.35)}, {0.55, base}, {1, shade(base, -0.35)}});
    outlineAndFill(cr, g, o);
    cairo_pattern_destroy(g);
    // Gloss: a soft oval on the left lobe and a dot beside it.
    cairo_save(cr);
    // Builds an ellipse from a unit circle under a temporary transform. The restore drops the
    // transform but keeps the path, so the fill below uses the tilted oval.
    cairo_translate(cr, cx - w * 0.2, cy - h * 0.18);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, w * 0.13, w * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_arc(cr, cx - w * 0.04, cy - h * 0.27, w * 0.035, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starIcon(cairo_t* cr, double cx, double cy, double r, bool filled) {
    cairo_save(cr);
    const double o = std::max(1.5, r * 0.09);
    // Both states share this path and outline width, so a filled star covers an empty socket of
    // the same centre and radius exactly.
    starPath(cr, cx, cy, r - o, (r - o) * 0.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (filled) {
        cairo_pattern_t* g = linearGradient(0, cy - r, 0, cy + r,
                                            {{0, hex(0xFFF3A0)}, {0.45, hex(0xFFCE2E)}, {1, hex(0xE58A0C)}});
        outlineAndFill(cr, g, o);
        cairo_pattern_destroy(g);
        // A bevel: lighter upper-left facets.
        starPath(cr, cx - r * 0.04, cy - r * 0.05, (r - o) * 0.55, (r - o) * 0.27);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.55);
        cairo_fill(cr);
        cairo_arc(cr, cx - r * 0.22, cy - r * 0.2, r * 0.08, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    } else {
        cairo_pattern_t* g = linearGradient(0, cy - r, 0, cy + r, {{0, hex(0x3B2B63)}, {1, hex(0x5A4A86)}});
        outlineAndFill(cr, g, o);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

void plusIcon(cairo_t* cr, double cx, double cy, double w) {
    cairo_save(cr);
    // The arm stops o short of the box edge and the outline fills the gap: for w = 100, o is 8 and
    // arm 42, so the cross ends at 50. The shadow is moved down by o and reaches 58, past the box.
    const double o = std::max(1.5, w * 0.08), arm = w / 2 - o, t = w * 0.17;
    auto cross = [&](double dx, double dy) {
        // Corners run clockwise from the top arm's left corner, with t as half the arm's
        // thickness.
        const double pts[12][2] = {{-t, -arm}, {t, -arm}, {t, -t},   {arm, -t},  {arm, t},   {t, t},
                                   {t, arm},   {-t, arm}, {-t, t},   {-arm, t},  {-arm, -t}, {-t, -t}};
        cairo_new_path(cr);
        for (const auto& p : pts) cairo_line_to(cr, cx + dx + p[0], cy + dy + p[1]);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow first, then the outlined gold cross.
    cross(o * 0.5, o);
    cairo_set_source_rgba(cr, 0.05, 0, 0.08, 0.55);
    cairo_set_line_width(cr, o * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cross(0, 0);
    cairo_pattern_t* g = linearGradient(0, cy - arm, 0, cy + arm,
                                        {{0, hex(0xFFF3A0)}, {0.5, hex(0xFFCE2E)}, {1, hex(0xE58A0C)}});
    outlineAndFill(cr, g, o);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    cairo_save(cr);
    // Dark base lip under the button, so it looks pressable.
    cairo_arc(cr, cx, cy + r * 0.06, r - 1, 0, 2 * M_PI);
    setSource(cr, shade(base, -0.6));
    cairo_fill(cr);
    // The body is smaller than the lip and sits higher, so the lip shows only at the bottom. For r
    // = 50 the lip ends 52 below cy and the body, with its edge line, 46 below; at the top the
    // body reaches 49 above cy and hides the lip, which stops at 46.
    const double rb = r * 0.92;
    cairo_arc(cr, cx, cy - r * 0.03, rb, 0, 2 * M_PI);
    cairo_pattern_t* g = linearGradient(0, cy - rb, 0, cy + rb,
                                        {{0, shade(base, 0.35)}, {0.6, base}, {1, shade(base, -0.2)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, shade(base, -0.45));
    cairo_set_line_width(cr, std::max(2.0, r * 0.06));
    cairo_stroke(cr);
    // Gloss crescent on top.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - rb * 0.45);
    cairo_scale(cr, rb * 0.68, rb * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Built by hand because linearGradient takes opaque colours and the gloss has to fade out. The
    // ellipse spans 0.81 to 0.09 rb above the centre, so this range covers it whole.
    cairo_pattern_t* gl = cairo_pattern_create_linear(0, cy - rb * 0.85, 0, cy - rb * 0.05);
    cairo_pattern_add_color_stop_rgba(gl, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gl, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, gl);
    cairo_fill(cr);
    cairo_pattern_destroy(gl);
    cairo_restore(cr);
}

void speakerGlyph(cairo_t* cr, double cx, double cy, double size, Rgb fill, bool waves) {
    cairo_save(cr);
    const double s = size;
    // The cone fills the left half, from cx - 0.46 s to cx, and the outer wave's centre line
    // reaches cx + 0.46 s. The cone does not move when `waves` is false, so both forms line up.
    const double left = cx - s * 0.46;
    cairo_new_path(cr);
    cairo_move_to(cr, left, cy - s * 0.14);
    cairo_line_to(cr, left + s * 0.2, cy - s * 0.14);
    cairo_line_to(cr, left + s * 0.46, cy - s * 0.38);
    cairo_line_to(cr, left + s * 0.46, cy + s * 0.38);
    cairo_line_to(cr, left + s * 0.2, cy + s * 0.14);
    cairo_line_to(cr, left, cy + s * 0.14);
    cairo_close_path(cr);
    setSource(cr, kOutline, 0.9);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setSource(cr, fill);
    cairo_fill(cr);
    if (waves) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 2; ++i) {
            const double r = s * (0.22 + 0.2 * i);
            // A wide dark pass and then a narrow one in the fill colour leave a border of 0.05 s
            // on each side, the same as round the cone. The radii are 0.22 s and 0.42 s, far
            // enough apart that the outer wave's dark pass misses the inner wave's colour.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(cr);
                cairo_arc(cr, left + s * 0.5, cy, r, -0.85, 0.85);
                if (pass == 0) {
                    setSource(cr, kOutline, 0.9);
                    cairo_set_line_width(cr, s * 0.19);
                } else {
                    setSource(cr, fill);
                    cairo_set_line_width(cr, s * 0.09);
                }
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
}

void noteGlyph(cairo_t* cr, double cx, double cy, double size, Rgb fill) {
    cairo_save(cr);
    const double s = size;
    auto shape = [&] {
        cairo_new_path(cr);
        // Two note heads.
        for (double hx : {cx - s * 0.26, cx + s * 0.22}) {
            // The right head sits 0.08 s higher than the left, matching the difference between the
            // two stem tops.
            const double hy = hx < cx ? cy + s * 0.32 : cy + s * 0.24;
            cairo_save(cr);
            cairo_translate(cr, hx, hy);
            cairo_rotate(cr, -0.4);
            cairo_scale(cr, s * 0.16, s * 0.115);
            // Without a new sub-path, cairo_arc would draw a line from the previous shape to this
            // head.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        // Stems and the beam.
        const double w = s * 0.085;
        const double x1 = cx - s * 0.26 + s * 0.13, x2 = cx + s * 0.22 + s * 0.13;
        // Each stem is 0.66 s long and ends at the height of its head's centre: -0.34 + 0.66 =
        // 0.32 on the left, -0.42 + 0.66 = 0.24 on the right. It lies inside the head's right
        // edge, so the two join without a gap.
        cairo_rectangle(cr, x1 - w, cy - s * 0.34, w, s * 0.66);
        cairo_rectangle(cr, x2 - w, cy - s * 0.42, w, s * 0.66);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x1 - w, cy - s * 0.34);
        cairo_line_to(cr, x2, cy - s * 0.46);
        cairo_line_to(cr, x2, cy - s * 0.3);
        cairo_line_to(cr, x1 - w, cy - s * 0.18);
        cairo_close_path(cr);
    };
    shape();
    setSource(cr, kOutline, 0.9);
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // This also strokes the edges where heads, stems and beam overlap, and it clears the path. The
    // shape is therefore built again, and its fill hides those inner lines.
    cairo_stroke(cr);
    shape();
    // The parts overlap, and an even-odd rule would leave holes there. They all run clockwise, so
    // their windings add up and do not cancel.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSource(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void offSlash(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The ends lie 0.62 r out on both axes, about 0.88 r from the centre. The dark pass's round
    // cap adds 0.13 r, which brings the slash to just about the circle's edge.
    const double d = r * 0.62;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - d, cy - d);
        cairo_line_to(cr, cx + d, cy + d);
        if (pass == 0) {
            setSource(cr, kOutline);
            cairo_set_line_width(cr, r * 0.26);
        } else {
            setSource(cr, kButtonRed);
            cairo_set_line_width(cr, r * 0.14);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void goldText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double outlineWidth,
              const char* family) {
    letter(cr, text, cx, cy, size, outlineWidth, family, hex(0xFFF6B8), hex(0xFFD23A), hex(0xF08F12));
}

void goldTextAt(cairo_t* cr, const std::string& text, double x, double baseline, double size, double outlineWidth,
                const char* family) {
    // These three colours repeat those in goldText; change both together, or centred and baseline
    // lettering will no longer match.
    letterAt(cr, text, x, baseline, size, outlineWidth, family, hex(0xFFF6B8), hex(0xFFD23A), hex(0xF08F12));
}

void paleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double outlineWidth,
              const char* family) {
    letter(cr, text, cx, cy, size, outlineWidth, family, hex(0xFFFFFF), hex(0xFFFFF0), hex(0xE8E0C8));
}

}  // namespace content::art
