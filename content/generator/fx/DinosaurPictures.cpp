// The body parts of the seven freed baby dinosaurs, one set per bubble colour:
// the same round head with its crest plates, big eyes and pale muzzle as the
// creature inside the rescue bubble, a plump body, stubby arms and legs, a
// curled tail and the little parasol each one floats down under.
#include "content/generator/fx/DinosaurParts.h"

#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"

#include <cmath>

namespace content::fx {

using art::Rgb;
using art::setSource;
using art::shade;

// The order must match art::kBubbleColours, since one index picks both. The extern in the header
// gives this const array external linkage, which the animations need in order to link to it.
const char* const kDinosaurNames[7] = {"hong", "zise", "lan", "fen", "lvse", "huang", "cheng"};

// The single place where part file names are made, used by both the pictures and the animations.
// Colour 0 and "head" give fx_konglong_hong_head.png. The colour is not checked, so it must be 0
// to 6.
std::string dinosaurPart(int colour, const char* part) {
    return std::string("fx_konglong_") + kDinosaurNames[colour] + "_" + part + ".png";
}

namespace {

// The colours one creature is drawn with, all derived from its bubble colour.
struct Palette {
    Rgb skin, line, crest, belly;
};

Palette paletteFor(int colour) {
    const Rgb skin = art::kBubbleColours[colour];
    // The values follow the field order of Palette. All four have the same type, so a swap would
    // compile and only show in the pictures.
    return {skin, shade(skin, -0.62), shade(skin, -0.28), shade(skin, 0.6)};
}

cairo_surface_t* head(const Palette& p) {
    cairo_surface_t* s = art::newSurface(64, 58);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three rounded crest plates behind the top of the head.
    const double plates[3][3] = {{20, 13, 6}, {32, 9, 7}, {44, 13, 6}};
    // Each row holds x, y and half the width. The middle plate rises to y = 3 and has its base at
    // y = 18, which the head drawn next hides, as its top is at y = 12.
    for (const auto& pl : plates) {
        cairo_new_path(cr);
        cairo_move_to(cr, pl[0] - pl[2], pl[1] + 9);
        cairo_curve_to(cr, pl[0] - pl[2], pl[1] - 2, pl[0] - 1.5, pl[1] - 6, pl[0], pl[1] - 6);
        cairo_curve_to(cr, pl[0] + 1.5, pl[1] - 6, pl[0] + pl[2], pl[1] - 2, pl[0] + pl[2], pl[1] + 9);
        cairo_close_path(cr);
        fillOutlined(cr, p.crest, p.line, 2);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 32, 33, 27, 21);
    fillLit(cr, p.skin, 32, 33, 27, p.line, 2.4);
    cairo_new_path(cr);
    ellipsePath(cr, 32, 43, 17, 9);
    fillOutlined(cr, p.belly, shade(p.skin, -0.35), 1.5);
    cairo_new_path(cr);
    ellipsePath(cr, 27, 40, 1.6, 1.1);
    ellipsePath(cr, 37, 40, 1.6, 1.1);
    setSource(cr, p.line);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 45);
    // Both ends are at y = 45 and the control points at 50, so the mouth dips to 48.75 in the
    // middle and reads as a smile.
    cairo_curve_to(cr, 28, 50, 36, 50, 40, 45);
    setSource(cr, p.line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Steps by 2 to visit -1 and 1 only, which puts the cheeks at x = 12 and x = 52.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        ellipsePath(cr, 32 + side * 20, 38, 4, 2.5);
        cairo_set_source_rgba(cr, 1.0, 0.45, 0.55, 0.6);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

// Both eyes on their own picture (centred where they sit on the face), so
// the animation can blink by switching it.
cairo_surface_t* eyes(const Palette& p, bool closed) {
    // The open and closed pictures share this canvas and the same eye centres, 7.5 and 28.5, so a
    // blink does not shift the face.
    cairo_surface_t* s = art::newSurface(36, 20);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = 18 + side * 10.5, ey = 10;
        cairo_new_path(cr);
        // The arc runs through 1.5 pi, which points up on the canvas, and peaks at y = 8.
        if (closed) {
            // Happy closed eyes: upward arcs.
            cairo_arc(cr, ex, ey + 3, 5, M_PI * 1.1, M_PI * 1.9);
            setSource(cr, art::hex(0x1A1030));
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        } else {
            ellipsePath(cr, ex, ey, 6.5, 7.5);
            fillOutlined(cr, {1, 1, 1}, p.line, 1.6);
            // Starts without cairo_new_path, so it relies on fillOutlined leaving no path behind.
            // Otherwise the white of the eye would be filled dark as well.
            ellipsePath(cr, ex + 1, ey + 1, 4, 5);
            setSource(cr, art::hex(0x1A1030));
            cairo_fill(cr);
            ellipsePath(cr, ex, ey - 1.5, 1.7, 1.7);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* body(const Palette& p) {
    cairo_surface_t* s = art::newSurface(50, 52);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The centre at y = 27 is where the animation pins the body: its anchorY of 0.48 is 25 pixels
    // up from the bottom of a 52 pixel canvas. Resizing the canvas means adjusting that anchor.
    ellipsePath(cr, 25, 27, 19, 21);
    fillLit(cr, p.skin, 25, 27, 20, p.line, 2.4);
    cairo_new_path(cr);
    ellipsePath(cr, 25, 31, 12, 14);
    fillOutlined(cr, p.belly, shade(p.skin, -0.35), 1.5);
    setSource(cr, shade(p.belly, -0.18));
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 3; ++i) {
        const double y = 24 + i * 7;
        // Each crease is a separate piece of one path, so the single stroke after the loop draws
        // all three. They narrow downwards with the belly, from 16 pixels wide to 12.
        cairo_move_to(cr, 25 - 8 + i, y);
        cairo_curve_to(cr, 21, y + 2, 29, y + 2, 25 + 8 - i, y);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* arm(const Palette& p) {
    cairo_surface_t* s = art::newSurface(16, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The shoulder is at y = 5 and the hand hangs below. The animation's anchorY of 0.833 on a 30
    // pixel canvas is 25 up from the bottom, which is this point, so the arm turns about the
    // shoulder.
    cairo_move_to(cr, 8, 5);
    cairo_line_to(cr, 8, 22);
    // Widths of 10 and 6 leave a 2 pixel outline on each side.
    strokeOutlined(cr, p.line, 10, p.skin, 6);
    ellipsePath(cr, 8, 24, 5, 4.5);
    fillOutlined(cr, shade(p.skin, 0.2), p.line, 2);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* leg(const Palette& p) {
    cairo_surface_t* s = art::newSurface(22, 20);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The hip. The animation's anchorY of 0.8 on 20 pixels lands on this y = 4, and the same
    // picture is mirrored for the other leg.
    cairo_move_to(cr, 11, 4);
    cairo_line_to(cr, 11, 12);
    strokeOutlined(cr, p.line, 11, p.skin, 7);
    ellipsePath(cr, 11, 14.5, 9, 4.5);
    fillOutlined(cr, shade(p.skin, 0.15), p.line, 2);
    for (int i = -1; i <= 1; ++i) {
        // Three toes, at x = 6, 11 and 16.
        cairo_arc(cr, 11 + i * 5, 17, 1.5, 0, 2 * M_PI);
        setSource(cr, p.belly);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* tail(const Palette& p) {
    cairo_surface_t* s = art::newSurface(34, 24);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Two small plates along the top, then the tapering tail curling up to the left.
    const double plates[2][2] = {{21, 8}, {12, 7}};
    // Drawn before the tail, which then covers the lower edges of the plates.
    for (const auto& pl : plates) {
        cairo_new_path(cr);
        cairo_move_to(cr, pl[0] - 4, pl[1] + 3);
        cairo_line_to(cr, pl[0], pl[1] - 5);
        cairo_line_to(cr, pl[0] + 4, pl[1] + 3);
        cairo_close_path(cr);
        fillOutlined(cr, p.crest, p.line, 1.6);
    }
    cairo_new_path(cr);
    // The thick root is at the right edge, where the animation's anchorX of 0.88 on 34 pixels,
    // about 30, joins it to the body.
    cairo_move_to(cr, 32, 5);
    cairo_curve_to(cr, 22, 6, 12, 9, 3, 4);
    cairo_curve_to(cr, 6, 14, 16, 20, 32, 19);
    cairo_close_path(cr);
    fillLit(cr, p.skin, 20, 12, 14, p.line, 2.2);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* parasol(const Palette& p) {
    cairo_surface_t* s = art::newSurface(100, 112);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Handle with its hook first, so the canopy covers its top.
    cairo_move_to(cr, 50, 40);
    cairo_line_to(cr, 50, 98);
    // Runs from pi down to 0, passing through the lowest point, so the hook curls below the handle
    // from x = 50 to x = 60. A plain cairo_arc would go over the top instead.
    cairo_arc_negative(cr, 55, 98, 5, M_PI, 0);
    strokeOutlined(cr, art::kOutline, 5, art::hex(0xC98A4B), 2.6);
    // Canopy: four panels, skin and white in turn, over a scalloped rim.
    const double rimY = 44, left = 4, right = 96, topY = 7;
    const int panels = 4;
    for (int i = 0; i < panels; ++i) {
        // Edges fall at 4, 27, 50, 73 and 96, so each panel is 23 wide.
        const double x0 = left + (right - left) * i / panels, x1 = left + (right - left) * (i + 1) / panels;
        cairo_new_path(cr);
        cairo_move_to(cr, 50, topY);
        cairo_curve_to(cr, 50 + (x0 - 50) * 0.9, topY + 4, x0, rimY - 20, x0, rimY);
        // The control points sit 7 above the rim, which lifts the middle of each scallop to about
        // y = 39.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, rimY - 7, x1 - (x1 - x0) * 0.25, rimY - 7, x1, rimY);
        // The same curve as the next panel's left edge, drawn backwards, so neighbouring panels
        // meet without a gap.
        cairo_curve_to(cr, x1, rimY - 20, 50 + (x1 - 50) * 0.9, topY + 4, 50, topY);
        cairo_close_path(cr);
        setSource(cr, i % 2 == 0 ? shade(p.skin, 0.15) : art::hex(0xFFF8EE));
        // Keeps the path so that the outline can be stroked along the same shape.
        cairo_fill_preserve(cr);
        setSource(cr, p.line);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // Gloss and the tip.
    cairo_new_path(cr);
    ellipsePath(cr, 32, 20, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, 50, topY - 1, 3.5, 0, 2 * M_PI);
    fillOutlined(cr, art::kGold, art::kOutline, 1.5);
    cairo_destroy(cr);
    return s;
}

}  // namespace

}  // namespace content::fx

CONTENT_GENERATOR("fx_dinosaur_parts") {
    using namespace content::fx;
    // Writes eight pictures for each of seven colours. The part words must match the ones the
    // animations pass to dinosaurPart, or a bone would name a picture that is not made here.
    for (int c = 0; c < 7; ++c) {
        const Palette p = paletteFor(c);
        savePng(out, dinosaurPart(c, "head"), head(p));
        savePng(out, dinosaurPart(c, "eyes"), eyes(p, false));
        savePng(out, dinosaurPart(c, "eyes_shut"), eyes(p, true));
        savePng(out, dinosaurPart(c, "body"), body(p));
        savePng(out, dinosaurPart(c, "arm"), arm(p));
        savePng(out, dinosaurPart(c, "leg"), leg(p));
        savePng(out, dinosaurPart(c, "tail"), tail(p));
        savePng(out, dinosaurPart(c, "parasol"), parasol(p));
    }
}
