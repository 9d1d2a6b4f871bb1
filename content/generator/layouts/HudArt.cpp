// The game screens' and the map's bars and counters: top and bottom bands,
// the launcher tube and the witch's cauldron, the counter plates, the score
// bar with its star markers, the hearts' sockets and the map's marker pin,
// and the digit maps the counters are written with.
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"
#include "content/generator/layouts/LayoutArt.h"

#include <cmath>

namespace {

using namespace content::art;
using namespace content::layouts;

// A band across the screen in the panel colours, trimmed in gold on the side
// facing the playfield (`trimAtBottom`), with a soft shadow past the trim.
void band(cairo_t* cr, double w, double h, bool trimAtBottom) {
    // Ten rows are kept for the shadow, on the side facing the playfield. The top bar, 160 high,
    // fills rows 0 to 150 and its shadow 150 to 160; the bottom bar, 112 high, has its shadow in
    // rows 0 to 10 and the band below.
    const double shadow = 10, bandH = h - shadow;
    const double y0 = trimAtBottom ? 0 : shadow;
    cairo_pattern_t* g = linearGradient(
        0, y0, 0, y0 + bandH,
        trimAtBottom ? Stops{{0, hex(0x1B1244)}, {1, kPanelTop}} : Stops{{0, kPanelTop}, {1, hex(0x1B1244)}});
    cairo_rectangle(cr, 0, y0, w, bandH);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Dice dice(trimAtBottom ? 11 : 12);
    for (int i = 0; i < 14; ++i)
        sparkle(cr, dice.uniform(10, w - 10), y0 + dice.uniform(10, bandH - 14), dice.uniform(2, 5), hex(0xFFFFFF),
                dice.uniform(0.3, 0.7));
    // The seam between band and shadow: row 150 for the top bar, row 10 for the bottom one. The
    // gradient starts here and ends at the picture's border, so in the bottom bar it runs upwards
    // and the shadow still fades away from the band.
    const double edge = trimAtBottom ? bandH : shadow;
    cairo_pattern_t* s = cairo_pattern_create_linear(0, edge, 0, trimAtBottom ? h : 0);
    cairo_pattern_add_color_stop_rgba(s, 0, 0.03, 0.0, 0.08, 0.5);
    cairo_pattern_add_color_stop_rgba(s, 1, 0.03, 0.0, 0.08, 0.0);
    cairo_rectangle(cr, 0, trimAtBottom ? edge : 0, w, shadow);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    // The gold trim with a row of small studs.
    cairo_rectangle(cr, 0, edge - 3, w, 6);
    cairo_pattern_t* gold = linearGradient(0, edge - 3, 0, edge + 3, {{0, hex(0xFFF0A0)}, {1, kGoldDark}});
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // Studs start half a step in and repeat every 60, so a width that is a multiple of 60 ends
    // with the same margin: at 720 they run from 30 to 690.
    for (double x = 30; x < w; x += 60) {
        cairo_arc(cr, x, edge, 5, 0, 2 * M_PI);
        ink(cr, kGold, 1.2);
    }
}

// The launcher: a gold breech ring round the turning point (the bubble waits
// in it, 26 % above the picture's foot) and a violet barrel, banded in gold,
// flaring to its muzzle.
void cannon(cairo_t* cr, double w, double h) {
    // In the 100 by 176 picture the turning point is at x 50 and y about 130, so the ring spans
    // roughly rows 90 to 170. The ring and the barrel's lower end follow the height through the
    // pivot, while muzzle, star and band stand at fixed rows; another height changes the barrel's
    // length between them.
    const double cx = w / 2, pivot = h * 0.74, ring = 40;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Barrel, from behind the ring up to the muzzle.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, pivot);
    cairo_line_to(cr, cx - 27, 34);
    cairo_line_to(cr, cx + 27, 34);
    cairo_line_to(cr, cx + 34, pivot);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(
        cx - 34, 0, cx + 34, 0, {{0, hex(0x2E1A66)}, {0.35, hex(0x8E6BE8)}, {0.6, hex(0x5B3DBA)}, {1, hex(0x22124E)}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    starPath(cr, cx, 64, 10, 4.5);
    ink(cr, hex(0xFFE27A), 1.5);
    // A gold band and the flared muzzle.
    auto goldBand = [&](double x, double y, double bw, double bh, double r) {
        roundedRect(cr, x, y, bw, bh, r);
        cairo_pattern_t* gold = linearGradient(x, 0, x + bw, 0, {{0, kGoldDark}, {0.4, hex(0xFFF4B0)}, {1, kGoldDark}});
        setSource(cr, kOutline);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        cairo_set_source(cr, gold);
        cairo_fill(cr);
        cairo_pattern_destroy(gold);
    };
    goldBand(cx - 33, 84, 66, 12, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 30, 40);
    cairo_line_to(cr, cx - 44, 8);
    cairo_line_to(cr, cx + 44, 8);
    cairo_line_to(cr, cx + 30, 40);
    cairo_close_path(cr);
    cairo_pattern_t* flare =
        linearGradient(cx - 44, 0, cx + 44, 0, {{0, kGoldDark}, {0.4, hex(0xFFF4B0)}, {1, kGoldDark}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, flare);
    cairo_fill(cr);
    cairo_pattern_destroy(flare);
    // A unit circle drawn under a scaled matrix becomes the ellipse of the muzzle's mouth, 76 wide
    // and 12 high. The path keeps its shape after the restore, while a later stroke gets an even
    // pen width; the cauldron's belly and rim rely on this.
    cairo_save(cr);
    cairo_translate(cr, cx, 10);
    cairo_scale(cr, 38, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setSource(cr, hex(0x140A30));
    cairo_fill(cr);
    // The breech ring the bubble sits in.
    cairo_new_path(cr);
    cairo_arc(cr, cx, pivot, ring, 0, 2 * M_PI);
    // The new sub-path keeps a straight line from joining the two circles. The inner one runs the
    // other way, so the default winding rule leaves it open as a hole, and one stroke outlines
    // both edges of the ring.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, pivot, ring - 9, 2 * M_PI, 0);
    cairo_pattern_t* rim =
        linearGradient(0, pivot - ring, 0, pivot + ring, {{0, hex(0xFFF4B0)}, {0.5, kGold}, {1, kGoldDark}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_arc(cr, cx, pivot, ring - 9, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.1, 0.04, 0.25, 0.7);
    cairo_fill(cr);
    sparkle(cr, cx - 22, pivot - 26, 6, hex(0xFFFFFF), 0.9);
}

// The witch's cauldron: a black iron pot with glowing brew, on three feet,
// a gold plate on its belly for the moves counter.
void cauldron(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    // The feet come first so that the belly covers their upper ends. They hang from the height,
    // while belly, brew and plate sit at fixed rows: at 150 the belly ends at row 146 and the feet
    // at 148. A greater height alone would pull the feet away from the pot.
    for (double fx : {-62.0, 0.0, 62.0}) {
        roundedRect(cr, cx + fx - 11, h - 26, 22, 24, 6);
        ink(cr, hex(0x2A2438), 2.5);
    }
    // Belly.
    cairo_save(cr);
    cairo_translate(cr, cx, 84);
    cairo_scale(cr, 98, 62);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 36, 60, 8, cx, 84, 110);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.38, 0.52);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.16, 0.13, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.04, 0.1);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The brew, glowing green, inside the rim.
    cairo_save(cr);
    cairo_translate(cr, cx, 26);
    cairo_scale(cr, 92, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setSource(cr, kOutline);
    // Half of this line, 6, stays visible round the brew, from 92 to 98 off the centre at the
    // sides. The rim drawn next covers 93 to 99 there, so only a thin dark line remains between
    // iron and brew.
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* brew = cairo_pattern_create_radial(cx, 26, 4, cx, 26, 92);
    cairo_pattern_add_color_stop_rgb(brew, 0, 0.85, 1.0, 0.6);
    cairo_pattern_add_color_stop_rgb(brew, 1, 0.2, 0.7, 0.3);
    cairo_set_source(cr, brew);
    cairo_fill(cr);
    cairo_pattern_destroy(brew);
    // The iron rim over the brew's edge.
    cairo_save(cr);
    cairo_translate(cr, cx, 26);
    cairo_scale(cr, 96, 19);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setSource(cr, hex(0x5A5470));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Bubbles farther from the middle sit slightly lower and are bigger: offset -40 gives row 26
    // and radius 7.6, offset 22 gives about row 25 and radius 6.9.
    for (double bx : {-40.0, 22.0, 55.0}) {
        cairo_arc(cr, cx + bx, 24 + std::fabs(bx) * 0.05, 6 + std::fabs(bx) * 0.04, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.9, 1.0, 0.75, 0.8);
        cairo_fill(cr);
    }
    // Plate for the moves counter.
    roundedRect(cr, cx - 56, 70, 112, 52, 16);
    cairo_pattern_t* gold = linearGradient(0, 70, 0, 122, {{0, hex(0xFFF0A0)}, {0.5, kGold}, {1, kGoldDark}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    roundedRect(cr, cx - 48, 76, 96, 40, 12);
    cairo_set_source_rgba(cr, 0.1, 0.04, 0.2, 0.85);
    cairo_fill(cr);
}

// A map pin: a round magenta head on a gold rim with a star, tapering to a point.
void markerPin(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = w / 2 - 2, r = w / 2 - 6;
    cairo_new_path(cr);
    // Angles grow clockwise on the screen, so the arc runs from the lower left over the top to the
    // lower right, 252 degrees in all. The line to the tip and the closing line then form the two
    // tapering sides.
    cairo_arc(cr, cx, cy, r, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, cx, h - 6);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(0, 0, 0, h, {{0, hex(0xFFF0A0)}, {0.5, kGold}, {1, kGoldDark}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    cairo_pattern_t* head = cairo_pattern_create_radial(cx - 8, cy - 10, 2, cx, cy, r * 0.74);
    cairo_pattern_add_color_stop_rgb(head, 0, 1.0, 0.55, 0.8);
    cairo_pattern_add_color_stop_rgb(head, 1, 0.72, 0.1, 0.42);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    starIcon(cr, cx, cy + 1, r * 0.52, true);
}

}  // namespace

// The callbacks are handed only the cairo context, so a picture's size appears again inside its
// drawing code, whole or as halves and margins; the two have to be changed together.
CONTENT_GENERATOR("layout_hud") {
    pngPicture(out, kLayoutFolder, "ui_topbar.png", 720, 160, [](cairo_t* cr) { band(cr, 720, 160, true); });
    pngPicture(out, kLayoutFolder, "ui_bottombar.png", 720, 112, [](cairo_t* cr) { band(cr, 720, 112, false); });
    pngPicture(out, kLayoutFolder, "ui_cannon.png", 100, 176, [](cairo_t* cr) { cannon(cr, 100, 176); });
    pngPicture(out, kLayoutFolder, "ui_cauldron.png", 210, 150, [](cairo_t* cr) { cauldron(cr, 210, 150); });

    pngPicture(out, kLayoutFolder, "ui_level_plate.png", 180, 124, [](cairo_t* cr) {
        plate(cr, 0, 0, 180, 124, 26);
        goldText(cr, "LEVEL", 90, 28, 30, 3);
    });
    pngPicture(out, kLayoutFolder, "ui_score_plate_big.png", 250, 110, [](cairo_t* cr) {
        plate(cr, 0, 0, 250, 110, 26);
        goldText(cr, "SCORE", 125, 26, 30, 3);
    });
    pngPicture(out, kLayoutFolder, "ui_score_plate.png", 220, 56, [](cairo_t* cr) {
        plate(cr, 0, 0, 220, 56, 22);
        starIcon(cr, 28, 28, 20, true);
    });
    pngPicture(out, kLayoutFolder, "ui_coin_plate.png", 200, 56, [](cairo_t* cr) {
        plate(cr, 0, 0, 200, 56, 22);
        coinIcon(cr, 28, 28, 20);
    });
    pngPicture(out, kLayoutFolder, "ui_goal_plate.png", 230, 60, [](cairo_t* cr) { plate(cr, 0, 0, 230, 60, 24); });
    pngPicture(out, kLayoutFolder, "ui_progress_frame.png", 224, 40, [](cairo_t* cr) { plate(cr, 0, 0, 224, 40, 18); });
    // The fill is 16 smaller than the frame in both directions, so when centred it leaves a margin
    // of 8 all round. Radius 11 is half of the bar's height of 22, which gives fully round ends.
    pngPicture(out, kLayoutFolder, "ui_progress_fill.png", 208, 24, [](cairo_t* cr) {
        roundedRect(cr, 0, 1, 208, 22, 11);
        cairo_pattern_t* g =
            linearGradient(0, 0, 208, 0, {{0, hex(0xE0347A)}, {0.6, hex(0xFF8A3D)}, {1, hex(0xFFD23A)}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        roundedRect(cr, 6, 4, 196, 6, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    });
    // Slot and star use the same centre and size and differ in the last argument alone, so one can
    // replace the other without shifting.
    pngPicture(out, kLayoutFolder, "ui_star_slot_s.png", 38, 38, [](cairo_t* cr) { starIcon(cr, 19, 20, 18, false); });
    pngPicture(out, kLayoutFolder, "ui_star_s.png", 38, 38, [](cairo_t* cr) { starIcon(cr, 19, 20, 18, true); });
    pngPicture(out, kLayoutFolder, "ui_miss_plate.png", 290, 64, [](cairo_t* cr) { plate(cr, 0, 0, 290, 64, 28); });
    pngPicture(out, kLayoutFolder, "ui_badge_classic.png", 250, 90, [](cairo_t* cr) {
        plate(cr, 0, 0, 250, 90, 30);
        cairo_arc(cr, 46, 45, 26, 0, 2 * M_PI);
        cairo_pattern_t* g = linearGradient(0, 19, 0, 71, {{0, hex(0x6FD0FF)}, {1, hex(0x1E5AB8)}});
        setSource(cr, kOutline);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The ring is the lower half of a flat, tilted ellipse, stopped just short of its ends.
        // With the upper half left out it seems to pass behind the ball, and stroking after the
        // restore keeps the gold line equally thick along the curve.
        cairo_save(cr);
        cairo_translate(cr, 46, 45);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 40, 9);
        cairo_arc(cr, 0, 0, 1, M_PI * 0.05, M_PI * 0.95);
        cairo_restore(cr);
        setSource(cr, kGold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        goldText(cr, "CLASSIC", 152, 45, 32, 3);
    });

    // The map's bars.
    pngPicture(out, kLayoutFolder, "ui_heart_slot.png", 50, 46, [](cairo_t* cr) {
        heartPath(cr, 25, 23, 44, 40);
        cairo_set_source_rgba(cr, 0.08, 0.02, 0.14, 0.75);
        // Here the fill comes first and the line last, so the full width of 2.5 shows, centred on
        // the heart's edge.
        cairo_fill_preserve(cr);
        setSource(cr, hex(0xB89CFF), 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    pngPicture(out, kLayoutFolder, "ui_time_plate.png", 190, 44, [](cairo_t* cr) {
        plate(cr, 0, 0, 190, 44, 20);
        clockGlyph(cr, 26, 22, 30);
        outlinedText(cr, ":", 113, 20, 28, {1, 1, 1}, kOutline, 2.5);
    });
    pngPicture(out, kLayoutFolder, "ui_coin_bar.png", 250, 60, [](cairo_t* cr) { plate(cr, 0, 0, 250, 60, 26); });
    pngPicture(out, kLayoutFolder, "ui_settings_tray.png", 410, 100, [](cairo_t* cr) {
        roundedRect(cr, 3, 3, 404, 94, 47);
        cairo_set_source_rgba(cr, 0.16, 0.08, 0.36, 0.88);
        cairo_fill_preserve(cr);
        setSource(cr, kGold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    pngPicture(out, kLayoutFolder, "ui_map_marker.png", 80, 100, [](cairo_t* cr) { markerPin(cr, 80, 100); });
    pngPicture(out, kLayoutFolder, "ui_level_new.png", 124, 124, [](cairo_t* cr) {
        cairo_arc(cr, 62, 62, 52, 0, 2 * M_PI);
        setSource(cr, hex(0xFFE27A), 0.55);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_arc(cr, 62, 62, 52, 0, 2 * M_PI);
        setSource(cr, hex(0xFFFFFF), 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = -M_PI / 4 + i * M_PI / 2;
            sparkle(cr, 62 + 52 * std::cos(a), 62 + 52 * std::sin(a), 9, hex(0xFFFFFF), 0.95);
        }
    });

    // A map is ten cells side by side, so this one is 360 by 48. The number in the name is the
    // cell width times 1000 plus the cell height, 36 and 48 giving 36048, so name and cell size
    // have to change together.
    digitMap(out, "ui_digits_gold_36048.png", 36, 48, hex(0xFFF6B8), hex(0xF08F12));
    digitMap(out, "ui_digits_white_28038.png", 28, 38, hex(0xFFFFFF), hex(0xD6CCF4));
    digitMap(out, "ui_digits_white_20028.png", 20, 28, hex(0xFFFFFF), hex(0xD6CCF4));
}
