// The witch's head: face with fringe, the hair behind it and three
// expressions (eyes and mouth) the animations switch between.
#include "content/generator/fx/FxArt.h"
#include "content/generator/fx/WitchParts.h"

#include <cmath>

namespace content::fx::witch {

using art::Rgb;
using art::shade;

namespace {

// The outline colour of head() and hairBack(); face() draws its features in a dark tone of its own
// instead.
constexpr Rgb kLine = art::kOutline;

// Paints whatever path the caller has just built. Only the fringe goes through here; hairBack()
// calls fillLit itself because it wants a darker hair tone.
void hairFill(cairo_t* cr, double cx, double cy, double r) { fillLit(cr, kHair, cx, cy, r, kLine, 4); }

}  // namespace

// Works from back to front: neck, face, cheeks and nose, then the fringe over the forehead. The
// head bone turns about (75, 146), which WitchArmatures.cpp writes as the anchor 1 - 146/150, so a
// new canvas height or neck position must be carried over there.
cairo_surface_t* head() {
    cairo_surface_t* s = art::newSurface(150, 150);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Neck down to the pivot, so the head joins the collar.
    cairo_new_path(cr);
    // Runs from 116 to the canvas edge at 150, past the pivot at 146. The face reaches down to 84
    // + 50 = 134 and is painted over the neck's top, hiding the join at the chin.
    cairo_rectangle(cr, 65, 116, 20, 34);
    fillOutlined(cr, shade(kSkin, -0.08), kLine, 3.5);
    cairo_new_path(cr);
    ellipsePath(cr, 75, 84, 52, 50);
    // The inner circle sits up and to the left of the face's centre, which puts the highlight
    // there. The outer radius of 56 is a little more than the face's 52, so the rim stops just
    // short of the full warm tone.
    cairo_pattern_t* g = cairo_pattern_create_radial(60, 70, 10, 75, 84, 56);
    const Rgb warm = shade(kSkin, -0.06);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.96, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, warm.r, warm.g, warm.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    art::setSource(cr, kLine);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Rosy cheeks and a small nose.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        ellipsePath(cr, 75 + side * 32, 106, 9, 5.5);
        cairo_set_source_rgba(cr, 1.0, 0.45, 0.5, 0.45);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 75, 100, 4, 0.2 * M_PI, 0.8 * M_PI);
    art::setSource(cr, shade(kSkin, -0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Fringe: a heavy curve of hair across the top with three locks.
    cairo_new_path(cr);
    // Goes up the left side, over the crown and down the right, then back along the forehead,
    // where the dips between the curves form the locks. The ends at x 22 and 128 lie level with
    // the face's sides (23 and 127); the crown at y 24 rises 10 above the skin.
    cairo_move_to(cr, 22, 92);
    cairo_curve_to(cr, 14, 50, 40, 24, 75, 24);
    cairo_curve_to(cr, 110, 24, 136, 50, 128, 92);
    cairo_curve_to(cr, 122, 74, 116, 64, 108, 58);
    cairo_curve_to(cr, 104, 66, 96, 70, 88, 70);
    cairo_curve_to(cr, 84, 62, 80, 58, 74, 54);
    cairo_curve_to(cr, 66, 64, 56, 68, 44, 66);
    cairo_curve_to(cr, 36, 74, 28, 82, 22, 92);
    cairo_close_path(cr);
    hairFill(cr, 70, 46, 50);
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 38);
    cairo_curve_to(cr, 56, 32, 70, 30, 82, 32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Drops only the drawing context. The surface has its own reference, which passes to the
    // caller.
    cairo_destroy(cr);
    return s;
}

// Its bone hangs the picture by its middle, 62 above the neck pivot. In head() that is y 146 - 62
// = 84, the centre of the face, so the two stay aligned only while this canvas and that offset
// agree.
cairo_surface_t* hairBack() {
    cairo_surface_t* s = art::newSurface(190, 170);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A round bob that flips outwards just under the chin.
    cairo_new_path(cr);
    // The right half comes first, then its mirror image about x 95: a point at x returns as 190 -
    // x, such as 174 and 16. Change both halves together.
    cairo_move_to(cr, 95, 8);
    cairo_curve_to(cr, 150, 8, 176, 50, 174, 100);
    cairo_curve_to(cr, 174, 124, 182, 136, 186, 146);
    cairo_curve_to(cr, 168, 150, 150, 146, 140, 136);
    cairo_curve_to(cr, 120, 150, 70, 150, 50, 136);
    cairo_curve_to(cr, 40, 146, 22, 150, 4, 146);
    cairo_curve_to(cr, 8, 136, 16, 124, 16, 100);
    cairo_curve_to(cr, 14, 50, 40, 8, 95, 8);
    cairo_close_path(cr);
    fillLit(cr, shade(kHair, -0.12), 80, 60, 80, kLine, 4);
    cairo_destroy(cr);
    return s;
}

// The numbers match the order of the face bone's displays, which the animations pick with show().
// All expressions share one canvas, so a switch moves nothing else. The bone puts y 35 here at y
// 97 of head(), so the eyes at 28 land at 90, above the nose.
cairo_surface_t* face(int expression) {
    cairo_surface_t* s = art::newSurface(120, 70);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb dark = art::hex(0x2A1038);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = 60 + side * 22, ey = 28;
        // Brows.
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 9, ey - 18 + (expression == 2 ? -3 : 0));
        cairo_curve_to(cr, ex - 4, ey - 22, ex + 4, ey - 22, ex + 9, ey - 19);
        art::setSource(cr, shade(kHair, -0.4));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // Angles run clockwise on screen because y grows downwards. The blink goes backwards from
        // 0.92 to 0.08 pi through the bottom of the circle, giving a lowered lid; the laugh goes
        // from 1.1 to 1.9 pi over the top.
        if (expression == 0) {
            ellipsePath(cr, ex, ey, 10, 13);
            fillOutlined(cr, {1, 1, 1}, dark, 2);
            cairo_new_path(cr);
            ellipsePath(cr, ex + 1, ey + 2, 8, 10);
            // Spans the iris exactly: its centre at ey + 2 and half height of 10 give ey - 8 to ey
            // + 12. Dark above and light below.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, ey - 8, 0, ey + 12);
            const Rgb light = shade(kIris, 0.35);
            cairo_pattern_add_color_stop_rgb(g, 0, kIris.r * 0.6, kIris.g * 0.6, kIris.b * 0.6);
            cairo_pattern_add_color_stop_rgb(g, 1, light.r, light.g, light.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            ellipsePath(cr, ex + 1, ey + 2, 4.5, 6);
            art::setSource(cr, dark);
            cairo_fill(cr);
            ellipsePath(cr, ex - 2.5, ey - 3, 3, 3);
            ellipsePath(cr, ex + 4, ey + 6, 1.5, 1.5);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            // Upper lash line with a flick outwards.
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey + 1, 12, M_PI * 1.12, M_PI * 1.88);
            cairo_line_to(cr, ex + side * 15, ey - 9);
            art::setSource(cr, dark);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        } else if (expression == 1) {
            // Closed, lashes down.
            cairo_arc_negative(cr, ex, ey - 2, 10, M_PI * 0.92, M_PI * 0.08);
            art::setSource(cr, dark);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        } else {
            // Laughing: closed upward arcs.
            cairo_arc(cr, ex, ey + 6, 10, M_PI * 1.1, M_PI * 1.9);
            art::setSource(cr, dark);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    if (expression == 2) {
        // Open laughing mouth with a tongue.
        cairo_move_to(cr, 48, 50);
        cairo_curve_to(cr, 52, 68, 68, 68, 72, 50);
        cairo_close_path(cr);
        fillOutlined(cr, art::hex(0x9C2C4A), dark, 2.5);
        cairo_new_path(cr);
        // Nothing clips the tongue, so its size is bound to the mouth. The lip's curve is lowest
        // at (50 + 6 * 68 + 50) / 8 = 63.5, just where the tongue ends (60 + 3.5).
        ellipsePath(cr, 60, 60, 6, 3.5);
        art::setSource(cr, art::hex(0xFF8A9A));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, 51, 52);
        cairo_curve_to(cr, 55, 58, 65, 58, 69, 52);
        art::setSource(cr, dark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return s;
}

}  // namespace content::fx::witch
