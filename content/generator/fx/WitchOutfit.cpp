// The witch's robe, cape, sleeves, wand and hat.
#include "content/generator/fx/FxArt.h"
#include "content/generator/fx/WitchParts.h"

#include <cmath>

namespace content::fx::witch {

using art::Rgb;
using art::shade;

namespace {

// Only sets the source and leaves the current path alone, so it can be called between building a
// shape and filling it. Above y0 and below y1 the end colours simply continue.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The context took its own reference in cairo_set_source, so the pattern lives on until
    // another source replaces it.
    cairo_pattern_destroy(g);
}

// Strokes the current path and uses it up. Callers must therefore fill with cairo_fill_preserve
// beforehand, or build the path again.
void outline(cairo_t* cr, double width) {
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A function of its own because body() needs the shape twice, once to fill and clip and once for
// the outline; the trimmings drawn in between replace the current path.
void robePath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 20);
    cairo_curve_to(cr, 70, 24, 58, 30, 56, 44);
    cairo_curve_to(cr, 40, 110, 26, 160, 14, 200);
    // Wavy hem, left to right.
    for (int i = 0; i < 6; ++i) {
        // Each wave starts where the last one ended, the first at the left side's end (14, 200).
        // Six steps of 28.67 lead to 186, the mirror of 14 on a canvas 200 wide, where the right
        // side takes over. A new count needs a new step width.
        const double x0 = 14 + i * 28.67, x1 = x0 + 28.67;
        cairo_curve_to(cr, x0 + 8, 210, x1 - 8, 210, x1, 200);
    }
    cairo_curve_to(cr, 174, 160, 160, 110, 144, 44);
    cairo_curve_to(cr, 142, 30, 130, 24, 118, 20);
    cairo_close_path(cr);
}

}  // namespace

// Layers run from the boots up through robe, trimmings and outline to buckle and collar. The neck
// pivot at (100, 14) is repeated as an anchor in WitchArmatures.cpp, and the cape, arm and head
// bones are placed from it.
cairo_surface_t* body() {
    cairo_surface_t* s = art::newSurface(200, 240);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Boots peeking out under the hem, curled toes outwards.
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 100 + side * 26;
        cairo_new_path(cr);
        // The boot tops start at 196, above the hem's 200, so the robe painted next covers their
        // upper edge.
        cairo_move_to(cr, cx - 12, 196);
        cairo_line_to(cr, cx - 12, 222);
        cairo_curve_to(cr, cx - 12, 234, cx + side * 18, 236, cx + side * 26, 226);
        cairo_curve_to(cr, cx + side * 30, 222, cx + side * 24, 218, cx + side * 18, 222);
        cairo_curve_to(cr, cx + 12, 220, cx + 12, 210, cx + 12, 196);
        cairo_close_path(cr);
        fillOutlined(cr, kBoot, art::kOutline, 4);
    }
    robePath(cr);
    verticalGradient(cr, 20, 210, kRobeTop, kRobeBottom);
    cairo_fill_preserve(cr);
    // Saved so that the clip can be lifted again. If it stayed, the outline drawn later would lose
    // its outer half, 2 of its 4 units.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Belt, hem trim and a few gold stars, kept inside the robe.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 96, 200, 12);
    art::setSource(cr, art::kGold);
    cairo_fill(cr);
    cairo_new_path(cr);
    // A plain rectangle reaching to 220, well below the hem; the clip cuts its lower edge to the
    // waves.
    cairo_rectangle(cr, 0, 190, 200, 30);
    art::setSource(cr, art::kGold);
    cairo_fill(cr);
    // Position and size of each star. All end above the gold trim at 190; the lowest reaches 180 +
    // 5 = 185.
    const double stars[5][3] = {{70, 140, 6}, {128, 128, 5}, {100, 168, 6}, {52, 180, 5}, {150, 176, 5}};
    for (const auto& st : stars) {
        starPath(cr, st[0], st[1], st[2], st[2] * 0.45, 5);
        art::setSource(cr, art::hex(0xFFE8A0), 0.85);
        cairo_fill(cr);
    }
    // Light down the left side of the robe.
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 44);
    cairo_curve_to(cr, 50, 110, 40, 150, 30, 196);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    // cairo_restore brings back the clip and the source but not the path, so the robe has to be
    // built again.
    robePath(cr);
    outline(cr, 4);
    // Belt buckle.
    starPath(cr, 100, 102, 11, 5, 5);
    fillOutlined(cr, art::hex(0xFFF1B8), art::kGoldDark, 2);
    // A pointed collar round the neck.
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 22);
    cairo_line_to(cr, 100, 26);
    cairo_line_to(cr, 130, 22);
    cairo_line_to(cr, 124, 42);
    cairo_line_to(cr, 108, 34);
    cairo_line_to(cr, 100, 48);
    cairo_line_to(cr, 92, 34);
    cairo_line_to(cr, 76, 42);
    cairo_close_path(cr);
    fillOutlined(cr, art::hex(0xEDE3FF), art::kOutline, 3);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* cape() {
    cairo_surface_t* s = art::newSurface(240, 230);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 88, 6);
    cairo_line_to(cr, 152, 6);
    cairo_curve_to(cr, 190, 60, 220, 150, 234, 214);
    for (int i = 0; i < 5; ++i) {
        // The hem runs from right to left here, unlike the robe's, so the steps are subtracted.
        // Five of 45.6 lead from 234 to 6, its mirror on a canvas 240 wide. The waves reach down
        // to 223, inside the height of 230.
        const double x0 = 234 - i * 45.6, x1 = x0 - 45.6;
        cairo_curve_to(cr, x0 - 12, 226, x1 + 12, 226, x1, 214);
    }
    cairo_curve_to(cr, 20, 150, 50, 60, 88, 6);
    cairo_close_path(cr);
    // Runs across the cape, not down it: both edges are darkened and the middle keeps the plain
    // lining colour, which makes the cape look curved around her back.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 240, 0);
    const Rgb edge = shade(kCapeLining, -0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, edge.r, edge.g, edge.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, kCapeLining.r, kCapeLining.g, kCapeLining.b);
    cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, 4);
    cairo_destroy(cr);
    return s;
}

// One picture serves both arms; the back arm's bone mirrors it with a scaleX of -1, which also
// swaps the thumb's side. The wand bone sits 92 below the shoulder pivot at y 12, so at y 104,
// inside the hand centred on 106. Move the hand and that offset must follow.
cairo_surface_t* arm() {
    cairo_surface_t* s = art::newSurface(70, 130);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The hand first: the cuff overlaps its wrist.
    cairo_new_path(cr);
    ellipsePath(cr, 35, 106, 13, 14);
    fillOutlined(cr, kSkin, art::kOutline, 3.5);
    cairo_new_path(cr);
    ellipsePath(cr, 46, 100, 5, 7);
    fillOutlined(cr, kSkin, art::kOutline, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 6);
    cairo_line_to(cr, 46, 6);
    cairo_curve_to(cr, 54, 40, 62, 70, 66, 92);
    cairo_curve_to(cr, 46, 100, 24, 100, 4, 92);
    cairo_curve_to(cr, 8, 70, 16, 40, 24, 6);
    cairo_close_path(cr);
    verticalGradient(cr, 6, 96, kRobeTop, kRobeBottom);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // The band starts and ends at the canvas edges, outside the sleeve's 4 to 66, so that the clip
    // gives it ends that follow the sleeve's sides.
    cairo_move_to(cr, 0, 84);
    cairo_curve_to(cr, 24, 92, 46, 92, 70, 84);
    art::setSource(cr, art::kGold);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    outline(cr, 4);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* wand() {
    cairo_surface_t* s = art::newSurface(30, 140);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 15, 32);
    cairo_line_to(cr, 15, 134);
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, 9);
    // One line is stroked three times, each narrower than the last: 9 for the outline, 5 for the
    // wood, which leaves a rim of 2 on either side, and 1.5 for the gloss. The path must be
    // preserved until the third.
    cairo_stroke_preserve(cr);
    art::setSource(cr, art::hex(0x7A4A24));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 9, 34, 12, 6);
    fillOutlined(cr, art::kGold, art::kOutline, 2);
    // The star's centre at y 18 is where the armature's "tip" twinkle sits: 100 above the grip at
    // 118. Move them together.
    chunkyStar(cr, 15, 18, 14, 2.5);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* hat() {
    cairo_surface_t* s = art::newSurface(220, 200);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Brim first; the cone covers its far half.
    cairo_new_path(cr);
    ellipsePath(cr, 110, 168, 104, 22);
    // Covers the brim's exact height, 168 - 22 to 168 + 22.
    verticalGradient(cr, 146, 190, shade(kHat, 0.2), shade(kHat, -0.35));
    cairo_fill_preserve(cr);
    outline(cr, 4);
    // Built twice, since cairo_clip below uses the path up and the outline needs it again once the
    // trimmings are done.
    auto cone = [cr]() {
        cairo_new_path(cr);
        cairo_move_to(cr, 56, 166);
        cairo_curve_to(cr, 70, 120, 84, 70, 112, 40);
        cairo_curve_to(cr, 130, 22, 160, 14, 196, 18);
        cairo_curve_to(cr, 170, 30, 150, 50, 140, 80);
        cairo_curve_to(cr, 150, 110, 156, 140, 164, 166);
        cairo_curve_to(cr, 130, 176, 90, 176, 56, 166);
        cairo_close_path(cr);
    };
    cone();
    cairo_pattern_t* g = cairo_pattern_create_linear(60, 0, 170, 0);
    const Rgb lit = shade(kHat, 0.3), deep = shade(kHat, -0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // The band lies from 140 to 160 with a lighter strip on its top 4 units. It spans the whole
    // canvas and relies on the clip to end at the cone's sides.
    cairo_rectangle(cr, 0, 140, 220, 20);
    art::setSource(cr, art::kGold);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 140, 220, 4);
    art::setSource(cr, art::hex(0xFFF1B8));
    cairo_fill(cr);
    // A small crescent moon on the cone.
    cairo_arc(cr, 108, 96, 13, 0, 2 * M_PI);
    art::setSource(cr, art::hex(0xFFE8A0));
    cairo_fill(cr);
    cairo_restore(cr);
    cone();
    outline(cr, 4);
    // Redraw the moon's bite in the cone's colour so it reads as a crescent.
    cairo_arc(cr, 115, 91, 11, 0, 2 * M_PI);
    // A flat tone passes for the cone's gradient here because x 115 is halfway along its run from
    // 60 to 170, where the lighter and darker shades meet near plain kHat. Moving the moon
    // sideways would make the patch show.
    art::setSource(cr, shade(kHat, 0.05));
    cairo_fill(cr);
    starPath(cr, 110, 150, 12, 5.5, 5);
    fillOutlined(cr, art::hex(0xFFF1B8), art::kGoldDark, 2);
    cairo_destroy(cr);
    return s;
}

}  // namespace content::fx::witch
