// Pictures of the special bubbles' effects: the death skull, the alarm
// clock's bells, the black hole, the rainbow change, the germ's spores and the
// plus-three and minus-three badges.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"

#include <cmath>
#include <random>
#include <string>

namespace {

using namespace content;
using namespace content::fx;
using art::hex;
using art::Rgb;

// Shared by the germ cloud, the virus and the green glow, so a change here recolours all three.
constexpr Rgb kToxicGreen = hex(0x7CE04A);
constexpr Rgb kDeepViolet = hex(0x3A1458);

// Draws the skull, its glowing eyes and a puff of smoke. Skull and eyes use the same canvas size
// and nearly the same eye centres, so one can be laid over the other without an offset.
void skullPictures(Output& out) {
    cairo_surface_t* s = art::newSurface(96, 96);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 48, 46, 48, hex(0x9C27B0), 0.45);
    // Cranium and jaw as one outlined shape.
    cairo_new_path(cr);
    // Runs clockwise over the top from 144 to 396 degrees, leaving a 72-degree gap at the bottom.
    // The next two points close that gap with the narrower jaw.
    cairo_arc(cr, 48, 42, 28, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, 64, 70);
    cairo_line_to(cr, 32, 70);
    cairo_close_path(cr);
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, which then hides the inner half of the line and leaves 2.5 pixels
    // of outline.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, 70);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.74, 0.86);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Eye sockets, nose and teeth.
    art::setSource(cr, kDeepViolet);
    // The side factor of -1 and 1 mirrors a feature about the middle line, here putting the
    // sockets at x 37 and 59. The same trick is used for the eyes, the bells and the virus's face.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 48 + side * 11, 44);
        cairo_scale(cr, 8.5, 9.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Undoing the scale before the fill keeps the stretched circle in the path while returning
        // the context to normal coordinates.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 48, 52);
    cairo_line_to(cr, 44, 60);
    cairo_line_to(cr, 52, 60);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    // Five short lines at x 38 to 58 mark the gaps between the teeth. They are collected in one
    // path and stroked together, still in the socket colour.
    for (int x = 38; x <= 58; x += 5) {
        cairo_move_to(cr, x, 63);
        cairo_line_to(cr, x, 70);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    savePng(out, "fx_skull.png", s);

    // Glowing eyes, shown over the sockets and flashed.
    s = art::newSurface(96, 96);
    cr = cairo_create(s);
    for (int side = -1; side <= 1; side += 2) {
        // The red glow is wider than the socket and spills over its edge; the small pale one on
        // top makes the hot centre.
        softGlow(cr, 48 + side * 11, 45, 11, hex(0xFF1744), 0.95);
        softGlow(cr, 48 + side * 11, 45, 3.5, hex(0xFFCDD2), 1.0);
    }
    cairo_destroy(cr);
    savePng(out, "fx_skull_eyes.png", s);

    s = art::newSurface(64, 64);
    cr = cairo_create(s);
    // The fixed seed gives the same uneven cloud each time the pictures are made.
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 7; ++i) {
        // Puffs sit 7 to 13 pixels from the middle. With their radius of 16 they all overlap at
        // the centre and reach at most 29, inside the 32 available.
        const double a = i * 2 * M_PI / 7, d = 10 + 3 * u(rng);
        softGlow(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), 16, hex(0x4A1A6B), 0.75);
    }
    cairo_destroy(cr);
    savePng(out, "fx_dark_smoke.png", s);
}

// Draws the bells, a red ring and the ringing strokes as separate pictures, so each can be moved
// on its own.
void clockPictures(Output& out) {
    // Two bells on a bar with a hammer between them, seen over the clock bubble's top.
    cairo_surface_t* s = art::newSurface(84, 40);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        const double cx = 42 + side * 24;
        cairo_save(cr);
        cairo_translate(cr, cx, 24);
        // Positive angles turn clockwise on the canvas, so the right bell leans right and the left
        // one leans left. Everything up to the restore is drawn in the bell's own coordinates.
        cairo_rotate(cr, side * 0.45);
        // Upper half circle for the dome; the two points below it add a straight rim 3 pixels
        // deep.
        cairo_arc(cr, 0, 0, 13, M_PI, 2 * M_PI);
        cairo_line_to(cr, 13, 3);
        cairo_line_to(cr, -13, 3);
        cairo_close_path(cr);
        art::setSource(cr, art::kOutline);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        // Set in the bell's own coordinates, so the light-to-dark shading tilts along with it.
        cairo_pattern_t* g = cairo_pattern_create_linear(-13, 0, 13, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.92, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, art::kGoldDark.r, art::kGoldDark.g, art::kGoldDark.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_arc(cr, -4, -6, 3, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, 42, 36);
    cairo_line_to(cr, 42, 14);
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, 42, 12, 5, 0, 2 * M_PI);
    art::setSource(cr, art::kOutline);
    cairo_fill_preserve(cr);
    art::setSource(cr, art::kGold);
    cairo_set_line_width(cr, 0);
    cairo_arc(cr, 42, 12, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_clock_bells.png", s);

    s = art::newSurface(96, 96);
    cr = cairo_create(s);
    // The band reaches from 26 to 46 pixels, so it fades out just before the canvas edge at 48.
    softRing(cr, 48, 48, 36, 10, hex(0xFF3D3D), 0.7);
    cairo_destroy(cr);
    savePng(out, "fx_clock_ring.png", s);

    // Ringing strokes on one side; the other side shows them mirrored.
    s = art::newSurface(24, 44);
    cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The arcs share a centre 6 pixels left of the canvas, with radii 12, 19 and 26, so they
        // spread like sound waves. The outermost reaches x 20, plus 2.5 for the stroke, within the
        // width of 24.
        cairo_arc(cr, -6, 22, 12 + i * 7, -0.55, 0.55);
        // Uses up the path, so the next arc starts afresh instead of being joined to this one by a
        // line.
        strokeOutlined(cr, art::kOutline, 5, {1, 1, 1}, 2.5);
    }
    cairo_destroy(cr);
    savePng(out, "fx_clock_lines.png", s);
}

// The swirl and the core are separate pictures, which lets the arms turn behind a core that stays
// still.
void vortexPictures(Output& out) {
    // Spiral arms of dark violet round a black core with a glowing rim.
    cairo_surface_t* s = art::newSurface(128, 128);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 64, 64, 64, hex(0x7C4DFF), 0.55);
    for (int arm = 0; arm < 4; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            // An arm winds a little over half a turn (3.2 radians) while its radius grows evenly
            // from 8 to 60. The four arms start a quarter turn apart, and 40 short lines make each
            // look curved.
            const double a = arm * M_PI / 2 + t * 3.2, r = 8 + t * 52;
            const double x = 64 + r * std::cos(a), y = 64 + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        art::setSource(cr, hex(0xB388FF), 0.55);
        cairo_set_line_width(cr, 10);
        // Keeps the path so the narrower dark stroke can follow the same curve, leaving a violet
        // edge of 2.5 pixels on either side.
        cairo_stroke_preserve(cr);
        art::setSource(cr, hex(0x1A0A2E), 0.9);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    savePng(out, "fx_vortex_swirl.png", s);

    s = art::newSurface(64, 64);
    cr = cairo_create(s);
    // Drawn before the black disc, which covers the ring's inner part. The ring is brightest at
    // radius 22, just outside the disc's 20, so the rim seems to shine from behind.
    softRing(cr, 32, 32, 22, 8, hex(0xE040FB), 0.8);
    cairo_arc(cr, 32, 32, 20, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 20);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 1);
    // Stays almost black out to radius 16, then turns violet over the last 4 pixels to blend into
    // the rim.
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.05, 0.0, 0.1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.05, 0.35, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    savePng(out, "fx_vortex_core.png", s);
}

void rainbowPictures(Output& out) {
    // A ring of the seven bubble colours.
    cairo_surface_t* s = art::newSurface(128, 128);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 7; ++i) {
        // Segments start at the top and take a seventh of a turn each. The extra 0.02 radians,
        // about one pixel at the outer edge, overlaps the next segment so that no thin gap shows
        // between them.
        const double a0 = i * 2 * M_PI / 7 - M_PI / 2, a1 = a0 + 2 * M_PI / 7 + 0.02;
        cairo_new_path(cr);
        cairo_arc(cr, 64, 64, 54, a0, a1);
        // Returns along the inner edge in the opposite direction, closing a band from radius 42 to
        // 54. A plain arc would go the long way round instead.
        cairo_arc_negative(cr, 64, 64, 42, a1, a0);
        cairo_close_path(cr);
        art::setSource(cr, art::shade(art::kBubbleColours[i], 0.25), 0.9);
        cairo_fill(cr);
    }
    softRing(cr, 64, 64, 48, 4, {1, 1, 1}, 0.8);
    // A faint halo from 52 to 64 that overlaps the outer edge of the colours and ends at the
    // canvas border.
    softRing(cr, 64, 64, 58, 6, {1, 1, 1}, 0.35);
    cairo_destroy(cr);
    savePng(out, "fx_rainbow_ring.png", s);

    // Makes one picture for each colour and puts the colour's name in the file name. Both tables
    // are read with the same index, so they must list the colours in the same order and have
    // entries 0 to 6.
    for (int i = 0; i < 7; ++i) {
        s = art::newSurface(32, 32);
        cr = cairo_create(s);
        sparkle(cr, 16, 16, 15, art::shade(art::kBubbleColours[i], 0.3));
        cairo_destroy(cr);
        savePng(out, std::string("fx_spark_") + art::kBubbleColourNames[i] + ".png", s);
    }
}

// One random sequence serves both the cloud and its spots, so changing the number of puffs also
// moves the spots.
void germPictures(Output& out) {
    // A lumpy green cloud with darker spots.
    cairo_surface_t* s = art::newSurface(96, 96);
    cairo_t* cr = cairo_create(s);
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 8; ++i) {
        // Puffs lie 14 to 22 pixels out; with their radius of 22 they reach at most 44, so the
        // cloud is not cut off at the canvas edge.
        const double a = i * 2 * M_PI / 8, d = 18 + 4 * u(rng);
        softGlow(cr, 48 + d * std::cos(a), 48 + d * std::sin(a), 22, kToxicGreen, 0.6);
    }
    softGlow(cr, 48, 48, 30, hex(0xB9F6A0), 0.6);
    for (int i = 0; i < 6; ++i) {
        // Spots fall anywhere in a square reaching 26 pixels to each side of the middle, with
        // radii from 3 to 5.
        cairo_arc(cr, 48 + 26 * u(rng), 48 + 26 * u(rng), 3 + 2 * std::fabs(u(rng)), 0, 2 * M_PI);
        art::setSource(cr, hex(0x2E7D32), 0.7);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    savePng(out, "fx_germ_puff.png", s);

    s = art::newSurface(24, 24);
    cr = cairo_create(s);
    glossyBall(cr, 12, 12, 8, hex(0x66BB6A));
    // The dark spot sits low on the right, away from the highlight that the ball gets at its upper
    // left.
    cairo_arc(cr, 14, 14, 2, 0, 2 * M_PI);
    art::setSource(cr, hex(0x1B5E20), 0.8);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_spore.png", s);
}

// Draws the two number badges, the virus and two plain glows. The badges differ only in text and
// colours; canvas, centre and letter size match, so one can take the other's place.
void badgePictures(Output& out) {
    cairo_surface_t* s = art::newSurface(130, 90);
    cairo_t* cr = cairo_create(s);
    gradientText(cr, "+3", 65, 46, 64, hex(0xFFF59D), hex(0xF9A825), hex(0x6D3A00), 5);
    cairo_destroy(cr);
    savePng(out, "fx_plus3.png", s);

    s = art::newSurface(130, 90);
    cr = cairo_create(s);
    gradientText(cr, "-3", 65, 46, 64, hex(0xCCFF90), hex(0x43A047), hex(0x1B2E12), 5);
    cairo_destroy(cr);
    savePng(out, "fx_minus3.png", s);

    // The virus: a dark green-black blob with stubby spikes and a grim face.
    s = art::newSurface(80, 80);
    cr = cairo_create(s);
    softGlow(cr, 40, 40, 40, kToxicGreen, 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10;
        // Spikes start at radius 20, inside the ball of radius 23 that is painted later and hides
        // their roots. With the knobs at their tips they reach 35, inside the 40 available.
        cairo_move_to(cr, 40 + 20 * std::cos(a), 40 + 20 * std::sin(a));
        cairo_line_to(cr, 40 + 31 * std::cos(a), 40 + 31 * std::sin(a));
        // Set again on each pass because the knob below switches the context to green.
        art::setSource(cr, hex(0x1B2E12));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_arc(cr, 40 + 31 * std::cos(a), 40 + 31 * std::sin(a), 4, 0, 2 * M_PI);
        art::setSource(cr, kToxicGreen);
        cairo_fill(cr);
    }
    glossyBall(cr, 40, 40, 23, hex(0x2E5E1E));
    art::setSource(cr, kToxicGreen);
    for (int side = -1; side <= 1; side += 2) {
        // The inner corner of each eye is 5 pixels lower than the outer one, which gives the
        // scowl.
        cairo_move_to(cr, 40 + side * 4, 36);
        cairo_line_to(cr, 40 + side * 14, 31);
        cairo_line_to(cr, 40 + side * 12, 40);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 31, 50);
    // The control points lie above the ends, so the mouth arches to y 46.25 in the middle and
    // turns down at the corners. It still uses the eyes' green and the round caps set for the
    // spikes, since the ball restores the state it found.
    cairo_curve_to(cr, 36, 45, 44, 45, 49, 50);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_destroy(cr);
    savePng(out, "fx_virus.png", s);

    // Adding a row yields another glow picture with no further code.
    const struct {
        const char* name;
        Rgb colour;
    } glows[] = {{"fx_glow_gold.png", art::kGold}, {"fx_glow_green.png", kToxicGreen}};
    for (const auto& glow : glows) {
        s = art::newSurface(128, 128);
        cr = cairo_create(s);
        // The radius is half the canvas, so the glow reaches zero right at the border and shows no
        // square edge.
        softGlow(cr, 64, 64, 64, glow.colour, 0.8);
        cairo_destroy(cr);
        savePng(out, glow.name, s);
    }
}

}  // namespace

// The macro supplies `out`. The calls can run in any order, since each function creates its own
// surfaces and random numbers and shares nothing but the output.
CONTENT_GENERATOR("fx_items") {
    skullPictures(out);
    clockPictures(out);
    vortexPictures(out);
    rainbowPictures(out);
    germPictures(out);
    badgePictures(out);
}
