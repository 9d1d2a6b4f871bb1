// The green lands at the start of the map: meadow, forest, lake and hills.
#include "content/generator/backgrounds/Land.h"

#include <cmath>

namespace content::bg {

using namespace art;

namespace {

// Grass tufts and flowers lying flat on the ground, clear of the path.
void grassAndFlowers(cairo_t* cr, const LandBox& box, int tufts, int flowers, Rgb blade, Dice& dice) {
    // Everything here is painted straight onto the ground, not queued in Scenery, so it takes no
    // part in the back-to-front order. Flowers come in clumps of one to three in a single colour.
    const Rgb petals[4] = {hex(0xFFFFFF), hex(0xFF8FB8), hex(0xFFE45A), hex(0xB89CFF)};
    scatter(box, tufts, 44, 0, dice, [&](double x, double y, unsigned seed) {
        Dice d(seed);
        grassTuft(cr, x, y, d.uniform(10, 20), blade);
    });
    // scatter takes the dice by reference, so the flowers continue the tufts' sequence: changing
    // the tuft count also moves the flowers.
    scatter(box, flowers, 46, 0, dice, [&](double x, double y, unsigned seed) {
        Dice d(seed);
        const Rgb c = petals[d.below(4)];
        const int n = 1 + d.below(3);
        for (int k = 0; k < n; ++k) flower(cr, x + d.uniform(-12, 12), y + d.uniform(-6, 6), d.uniform(9, 14), c);
    });
}

// Fireflies and glints drifting over a land.
void motes(Scenery& scenery, const LandBox& box, int count, Rgb colour, unsigned seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = dice.uniform(20, box.width - 20), y = dice.uniform(box.top + 30, box.bottom - 30);
        const double size = dice.uniform(5, 11), alpha = dice.uniform(0.5, 0.9);
        // Keyed with kOverlay added, unlike the standing things keyed by their foot y alone.
        // Position, size and alpha are drawn now and copied into the callback.
        scenery.add(kOverlay + y, [=](cairo_t* cr) { sparkle(cr, x, y, size, colour, alpha); });
    }
}

// ---- Meadow --------------------------------------------------------------

void meadowGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 70, hex(0x9BE06A), hex(0x469A36), 50, 150, 0.28, dice);
    grassAndFlowers(cr, box, 140, 70, hex(0x3E9A34), dice);
}

void meadowScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // Kinds are scattered in turn from one dice, so changing one count moves the kinds after it.
    // Gaps grow with size so that wide things stay off the path: 60 for mushrooms and rocks, 80
    // for bushes and 130 for trees.
    scatter(box, 14, 80, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            bush(cr, x, y, d.uniform(46, 70), d.chance(0.5) ? hex(0x4FAE3E) : hex(0x62BC48), d);
        });
    });
    scatter(box, 9, 130, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            roundTree(cr, x, y, d.uniform(110, 150), d.chance(0.5) ? hex(0x3E9C3A) : hex(0x58B03E), d);
        });
    });
    scatter(box, 7, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            mushroom(cr, x, y, d.uniform(22, 32), d.chance(0.7) ? hex(0xE53935) : hex(0xFB8C00));
        });
    });
    scatter(box, 5, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            rock(cr, x, y, d.uniform(24, 40), hex(0xA8A8A0), d);
        });
    });
    motes(scenery, box, 10, hex(0xFFF6C0), box.seed(3));
}

// ---- Forest --------------------------------------------------------------

void forestGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 80, hex(0x5DAE48), hex(0x245C2A), 50, 160, 0.32, dice);
    grassAndFlowers(cr, box, 160, 20, hex(0x2C6E2E), dice);
}

void forestScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // The inner callback copies this array along with x, y and seed, which it must, as the local
    // is gone once this function returns.
    const Rgb greens[4] = {hex(0x2E7D32), hex(0x3C8F3A), hex(0x4C9E3E), hex(0x276B35)};
    scatter(box, 60, 100, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            const double size = d.uniform(110, 170);
            if (d.chance(0.45)) pineTree(cr, x, y, size * 1.05, hex(0x2A6E3A), false);
            else roundTree(cr, x, y, size, greens[d.below(4)], d);
        });
    });
    scatter(box, 16, 70, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            bush(cr, x, y, d.uniform(40, 60), hex(0x3A8A36), d);
        });
    });
    scatter(box, 10, 55, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            mushroom(cr, x, y, d.uniform(20, 30), hex(0xE53935));
        });
    });
    // Sun shafts through the canopy.
    Dice beams(box.seed(4));
    // The 300 margin keeps a shaft inside the land's height: its half-length is 260, and turned by
    // 0.45 radians its farthest corner lies about 265 above or below the centre.
    for (int i = 0; i < 4; ++i) {
        const double x = beams.uniform(80, box.width - 80), y = beams.uniform(box.top + 300, box.bottom - 300);
        scenery.add(kOverlay + y, [=](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Negative angles turn anticlockwise on screen, so the foot swings right and the light
            // seems to fall from the upper left.
            cairo_rotate(cr, -0.45);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, -260, 0, 260);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.8, 0);
            // Alpha peaks at 0.14 halfway and is zero at both ends, so the shaft has no visible
            // top or bottom edge.
            cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.98, 0.8, 0.14);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.98, 0.8, 0);
            cairo_set_source(cr, g);
            cairo_move_to(cr, -30, -260);
            cairo_line_to(cr, 30, -260);
            cairo_line_to(cr, 70, 260);
            cairo_line_to(cr, -70, 260);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        });
    }
    motes(scenery, box, 14, hex(0xE8FF9A), box.seed(3));
}

// ---- Lake ----------------------------------------------------------------

constexpr double kCauseway = 72;  // grass either side of the path's centre across the water

// The lake: one wide body of water with wavy shores, inset from the land's edges.
void lakeShape(cairo_t* cr, const LandBox& box) {
    // The shores swing at most 52 around top and 46 around bottom. They depend on x alone, so
    // repeated calls with the same box give one identical outline, which the fill, the pale rim
    // and the causeway clip rely on.
    const double top = box.top + 240, bottom = box.bottom - 250;
    cairo_new_path(cr);
    // Runs 40 past both sides so that the closing edges and their strokes stay off the picture;
    // the lower shore is traced back right to left to close the loop without crossing.
    for (double x = -40; x <= box.width + 40; x += 16)
        cairo_line_to(cr, x, top + 34 * std::sin(x / 97.0 + 1.3) + 18 * std::sin(x / 41.0));
    for (double x = box.width + 40; x >= -40; x -= 16)
        cairo_line_to(cr, x, bottom + 30 * std::sin(x / 83.0 + 0.4) + 16 * std::sin(x / 37.0 + 2.0));
    cairo_close_path(cr);
}

void lakeGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 60, hex(0x9BE06A), hex(0x469A36), 50, 150, 0.26, dice);
    grassAndFlowers(cr, box, 90, 40, hex(0x3E9A34), dice);
    // Sandy shore, then the water.
    lakeShape(cr, box);
    setSource(cr, hex(0xE9D9A0));
    cairo_set_line_width(cr, 34);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The water covers the inner half of this 34-wide stroke, leaving 17 of sand on the land side.
    // The path is kept for the clip and the fill.
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    // From here to the matching restore, drawing is confined to the water, so ripples and pads
    // that reach beyond the wavy shore are cut off.
    cairo_clip_preserve(cr);
    cairo_pattern_t* water = linearGradient(0, box.top + 200, 0, box.bottom - 200,
                                            {{0, hex(0x3E9FD8)}, {0.5, hex(0x4DB6DE)}, {1, hex(0x2E86C0)}});
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    // The fill used up the path, so it is rebuilt; the clip hides the outer half of the stroke,
    // leaving an 11-wide pale band along the shore.
    lakeShape(cr, box);
    cairo_set_source_rgba(cr, 0.75, 0.95, 1.0, 0.5);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    // Ripples and glints.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        const double x = dice.uniform(0, box.width), y = dice.uniform(box.top + 200, box.bottom - 200);
        const double w = dice.uniform(14, 40);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 2, y - 5, x + w / 2, y - 5, x + w, y);
        cairo_set_source_rgba(cr, 1, 1, 1, dice.uniform(0.25, 0.55));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Lily pads with the odd pink flower.
    for (int i = 0; i < 22; ++i) {
        const double x = dice.uniform(20, box.width - 20), y = dice.uniform(box.top + 260, box.bottom - 260);
        const double r = dice.uniform(12, 22), notch = dice.uniform(0, 2 * M_PI);
        // A pad of radius 20 needs a gap of 102, which keeps its rim 10 away from the grass that
        // reaches 72 from the path's centre.
        if (pathGap(x, y) < kCauseway + r + 10) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Squashes the pad as if seen at a slant. The restore comes before the stroke, so the rim
        // keeps an even 1.5 width.
        cairo_scale(cr, 1, 0.62);
        cairo_move_to(cr, 0, 0);
        // The arc leaves out 0.6 radians, and the start at the centre turns that gap into the
        // wedge-shaped notch.
        cairo_arc(cr, 0, 0, r, notch + 0.5, notch + 2 * M_PI - 0.1);
        cairo_close_path(cr);
        cairo_restore(cr);
        setSource(cr, hex(0x3E8E3A));
        cairo_fill_preserve(cr);
        setSource(cr, hex(0x1F5A2A), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (dice.chance(0.35)) flower(cr, x + r * 0.2, y - r * 0.15, r * 0.7, hex(0xFF9EC8));
    }
    cairo_restore(cr);
    // The causeway: the grass band along the path, cut back out of the water.
    cairo_save(cr);
    lakeShape(cr, box);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tracePath(cr, box.top, box.bottom);
    setSource(cr, hex(0xE9D9A0));
    // Sand is 174 wide and the grass over it 144, so 15 of sand shows on either side.
    cairo_set_line_width(cr, 2 * kCauseway + 30);
    cairo_stroke_preserve(cr);
    // The gradient spans the whole canvas, so the band takes the ground colour for each height
    // instead of restarting at the shore.
    cairo_pattern_t* ground = groundGradient();
    cairo_set_source(cr, ground);
    cairo_set_line_width(cr, 2 * kCauseway);
    cairo_stroke(cr);
    cairo_pattern_destroy(ground);
    cairo_restore(cr);
}

void lakeScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // Trees and bushes only on dry land: above and below the lake.
    for (auto [from, to] : {std::pair{box.top + 10, box.top + 190}, {box.bottom - 190, box.bottom - 10}}) {
        // scatter reads only top, bottom and width from the box, so narrowing a copy is enough to
        // confine it. Each strip gets up to 6 trees and 5 bushes.
        LandBox strip = box;
        strip.top = from, strip.bottom = to;
        scatter(strip, 6, 120, 0, dice, [&](double x, double y, unsigned seed) {
            scenery.add(y, [=](cairo_t* cr) {
                Dice d(seed);
                roundTree(cr, x, y, d.uniform(100, 140), hex(0x4AA83E), d);
            });
        });
        scatter(strip, 5, 70, 0, dice, [&](double x, double y, unsigned seed) {
            scenery.add(y, [=](cairo_t* cr) {
                Dice d(seed);
                bush(cr, x, y, d.uniform(40, 60), hex(0x58B444), d);
            });
        });
    }
    // Reeds along the causeway's shore.
    for (int i = 0; i < 60; ++i) {
        const double x = dice.uniform(0, box.width), y = dice.uniform(box.top + 290, box.bottom - 300);
        const double gap = pathGap(x, y);
        // Keeps reeds 80 to 94 from the path's centre, around the causeway's sandy edge at 87.
        // Misses are not retried, so far fewer than 60 may appear.
        if (gap < kCauseway + 8 || gap > kCauseway + 22) continue;
        scenery.add(y, [=](cairo_t* cr) {
            grassTuft(cr, x, y, 26, hex(0x4E8A3A));
            roundedRect(cr, x - 2.5, y - 30, 5, 12, 2.5);
            setSource(cr, hex(0x7A4E2C));
            cairo_fill(cr);
        });
    }
    motes(scenery, box, 14, hex(0xFFFFFF), box.seed(3));
}

// ---- Hills ---------------------------------------------------------------

void hillsGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    // Rolling mounds, far ones first, each lit along its crest.
    for (int i = 0; i < 16; ++i) {
        // Each mound has its own sixteenth of the range and strays over at most 0.8 of it, so y
        // rises with i and lower mounds overlap higher ones. For i = 3 and a draw of 0.5 the
        // fraction is 3.5 / 16, about 0.22.
        const double y = box.top + 120 + (box.height() - 240) * (i + dice.uniform(0, 0.8)) / 16;
        const double x = dice.uniform(-60, box.width + 60), rx = dice.uniform(170, 300), ry = dice.uniform(70, 120);
        const Rgb c = mix(hex(0x86C24E), hex(0xB4D86A), dice.uniform(0, 1));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        // With y pointing down, angles from pi to 2 pi trace the upper half, so y is the mound's
        // foot and y - ry its crest.
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
        // Opaque at the crest, melting into the ground at the foot.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ry, 0, y);
        const Rgb crest = shade(c, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 0, crest.r, crest.g, crest.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Crest line.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.15, M_PI * 1.7);
        cairo_restore(cr);
        setSource(cr, shade(c, 0.45), 0.7);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    patches(cr, 0, box.top, box.width, box.height(), 40, hex(0xC8E47A), hex(0x5E9E3A), 40, 120, 0.22, dice);
    grassAndFlowers(cr, box, 110, 60, hex(0x5E9A34), dice);
}

// A short wooden fence, two posts per rail.
void fence(cairo_t* cr, double x, double y, double length, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    const Rgb wood = hex(0xB07A48);
    // The first pass is dark and 8 wide, the second wood-coloured and 5 wide, leaving a 1.5
    // outline on both sides of the posts and rails.
    for (int pass = 0; pass < 2; ++pass) {
        setSource(cr, pass == 0 ? hex(0x5A3A20) : wood);
        cairo_set_line_width(cr, pass == 0 ? 8 : 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Posts stand a third of the length apart, at -45, -15, 15 and 45 for a length of 90. The
        // extra 0.1 keeps rounding in the sum from dropping the last one.
        for (double px = -length / 2; px <= length / 2 + 0.1; px += length / 3) {
            cairo_move_to(cr, px, 0);
            cairo_line_to(cr, px, -26);
        }
        cairo_move_to(cr, -length / 2, -18);
        cairo_line_to(cr, length / 2, -18);
        cairo_move_to(cr, -length / 2, -8);
        cairo_line_to(cr, length / 2, -8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A sheep: a fluffy white body with a dark face.
void sheep(cairo_t* cr, double x, double y, double size, bool facingLeft) {
    // Body parts are shares of size, with y at the feet; dir only moves the head, since the legs
    // and wool don't turn.
    const double s = size, dir = facingLeft ? -1 : 1;
    groundShadow(cr, x, y, s * 0.5, s * 0.1, 0.28);
    setSource(cr, hex(0x3A3036));
    cairo_set_line_width(cr, s * 0.08);
    for (double lx : {-0.22, -0.08, 0.1, 0.24}) {
        cairo_move_to(cr, x + lx * s, y - s * 0.2);
        cairo_line_to(cr, x + lx * s, y);
    }
    cairo_stroke(cr);
    Dice wool(static_cast<unsigned>(x * 31 + y));
    cairo_new_path(cr);
    // Seven overlapping circles, the odd ones 0.08 of the size lower, spread 0.43 of it either
    // way: 21.5 for size 50.
    for (int i = 0; i < 7; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + (i - 3) * s * 0.09, y - s * 0.34 + (i % 2) * s * 0.08, s * 0.16, 0, 2 * M_PI);
    }
    setSource(cr, hex(0x8A8090));
    cairo_set_line_width(cr, 2.5);
    // Outlining all the circles first and filling afterwards hides the lines inside the fleece and
    // leaves only the outer contour.
    cairo_stroke_preserve(cr);
    setSource(cr, hex(0xFAF8F2));
    cairo_fill(cr);
    cairo_arc(cr, x + dir * s * 0.36, y - s * 0.36, s * 0.12, 0, 2 * M_PI);
    setSource(cr, hex(0x3A3036));
    cairo_fill(cr);
}

void hillsScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    scatter(box, 12, 125, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            roundTree(cr, x, y, d.uniform(100, 140), d.chance(0.5) ? hex(0x5AAE3E) : hex(0x74BC48), d);
        });
    });
    scatter(box, 6, 90, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            fence(cr, x, y, d.uniform(70, 110), d.uniform(-0.2, 0.2));
        });
    });
    scatter(box, 8, 70, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            sheep(cr, x, y, d.uniform(40, 52), d.chance(0.5));
        });
    });
    scatter(box, 8, 70, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            bush(cr, x, y, d.uniform(40, 60), hex(0x66B444), d);
        });
    });
    motes(scenery, box, 8, hex(0xFFF6C0), box.seed(3));
}

}  // namespace

Land meadowLand() {
    // The first colour belongs to the land's lower edge and the second to its upper edge;
    // canvasGradient blends the second into the first colour of the next land up.
    return {hex(0x6CC04A), hex(0x5DB548), hex(0xF3E1A8), hex(0xB58A4C), meadowGround, meadowScenery};
}
Land forestLand() {
    return {hex(0x4A9A42), hex(0x3A863C), hex(0xE6CE94), hex(0x8E6A3A), forestGround, forestScenery};
}
Land lakeLand() { return {hex(0x5DB04C), hex(0x6AB850), hex(0xF0E0B0), hex(0xA07E4E), lakeGround, lakeScenery}; }
Land hillsLand() {
    return {hex(0x8CC653), hex(0x98CA58), hex(0xF2DDA0), hex(0xA8844A), hillsGround, hillsScenery};
}

}  // namespace content::bg
