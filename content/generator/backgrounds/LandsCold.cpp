// The cold lands: snowfields and the ice caves above them.
#include "content/generator/backgrounds/Land.h"

#include <cmath>

namespace content::bg {

using namespace art;

namespace {

// Queues flakes as white dots of radius 1.5 to 4, with every random value drawn here. The
// callbacks capture by value, since the loop variables are gone by the time a queued callback
// runs.
void snowflakes(Scenery& scenery, const LandBox& box, int count, unsigned seed) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = dice.uniform(10, box.width - 10), y = dice.uniform(box.top + 20, box.bottom - 20);
        const double r = dice.uniform(1.5, 4), a = dice.uniform(0.5, 0.95);
        scenery.add(kOverlay + y, [=](cairo_t* cr) {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, a);
            cairo_fill(cr);
        });
    }
}

// ---- Snow ----------------------------------------------------------------

void snowGround(cairo_t* cr, const LandBox& box) {
    // Each purpose has its own seed, here 1 for the ground; for land 7 that is 7919 * 8 + 104729 =
    // 168081. The loops below share one sequence, so adding or removing a draw shifts what follows
    // it.
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 60, hex(0xFFFFFF), hex(0xA8C4E4), 60, 170, 0.35, dice);
    // Drifts: soft mounds with blue shadows under their crests.
    for (int i = 0; i < 18; ++i) {
        const double x = dice.uniform(0, box.width), y = dice.uniform(box.top + 60, box.bottom - 60);
        const double w = dice.uniform(90, 200), h = dice.uniform(18, 34);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, y);
        // With both control points h above the ends, the crest rises three quarters of h: 18 for h
        // = 24. The return curve sags only 5.4, giving a mound with a shallow foot.
        cairo_curve_to(cr, x - w / 4, y - h, x + w / 4, y - h, x + w / 2, y);
        cairo_curve_to(cr, x + w / 4, y + h * 0.3, x - w / 4, y + h * 0.3, x - w / 2, y);
        cairo_set_source_rgba(cr, 0.55, 0.68, 0.88, 0.3);
        cairo_fill(cr);
        cairo_move_to(cr, x - w / 2 + 6, y - 2);
        cairo_curve_to(cr, x - w / 4, y - h + 2, x + w / 4, y - h + 2, x + w / 2 - 6, y - 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // A frozen pond.
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Tries up to 40 spots and stops at the first one 170 or more from the path, so the land
        // gets one pond or none. The pond reaches about 110 sideways, which leaves room for its
        // wobble and rim.
        const double x = dice.uniform(130, box.width - 130), y = dice.uniform(box.top + 350, box.bottom - 350);
        if (pathGap(x, y) < 170) continue;
        // A separate seed keeps the pond's outline the same however many spots were tried first.
        Dice shape(box.seed(9));
        blobPath(cr, x, y, 110, 50, shape, 0.14);
        setSource(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 14);
        // Stroked before the fill, so the ice covers the inner half and a 7-wide snowy rim stays
        // outside.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* g = linearGradient(0, y - 50, 0, y + 50, {{0, hex(0xBFE8F8)}, {1, hex(0x86C4E8)}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, x - 60 + k * 30, y + 10 - k * 8);
            cairo_line_to(cr, x - 30 + k * 30, y - 14 - k * 8);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        break;
    }
}

void snowScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // The y passed to add is the thing's foot and orders it in the back-to-front list. scatter
    // runs the outer lambda at once, so that one can capture by reference; the inner one copies
    // what it needs.
    scatter(box, 34, 100, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            pineTree(cr, x, y, d.uniform(110, 160), d.chance(0.5) ? hex(0x2E6E4A) : hex(0x3A7E58), true);
        });
    });
    scatter(box, 3, 90, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            snowman(cr, x, y, d.uniform(70, 90));
        });
    });
    scatter(box, 8, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            rock(cr, x, y, d.uniform(24, 40), hex(0xB8C4D4), d);
            // Snow cap.
            cairo_save(cr);
            cairo_translate(cr, x - 2, y - 12 - d.uniform(4, 8));
            // A unit circle scaled to 14 by 5 gives a cap 28 wide and 10 high; restoring
            // afterwards keeps the path but drops the scale.
            cairo_scale(cr, 14, 5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setSource(cr, hex(0xFFFFFF));
            cairo_fill(cr);
        });
    });
    snowflakes(scenery, box, 70, box.seed(3));
}

// ---- Ice caves -----------------------------------------------------------

// The cave walls: jagged dark-blue rock closing in from both sides, shrinking
// to nothing at the land's ends so it opens onto the snow and volcano plains.
void caveWall(cairo_t* cr, const LandBox& box, bool left, Dice& dice) {
    // side and dir mirror the same loop: the wall grows rightwards from x = 0 or leftwards from
    // the right edge.
    const double side = left ? 0 : box.width, dir = left ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, side - dir * 20, box.top);
    for (double y = box.top; y <= box.bottom; y += 22) {
        const double t = (y - box.top) / box.height();
        // Zero at both ends and deepest halfway, at 109 to 141. The 0.6 power fattens the profile:
        // a quarter of the way along it already has 0.81 of full depth.
        const double depth = std::pow(std::sin(M_PI * t), 0.6) * (125 + dice.uniform(-16, 16));
        // Keep clear of the path where it swings towards this side.
        const double reach = std::min(depth, std::abs(pathXAt(y) - side) - 70);
        // reach stops 70 short of the path's centre: with the path 150 from the side, the wall is
        // at most 80 deep. A path closer than 70 makes reach negative, and the clamp then lays the
        // wall flat on the edge.
        cairo_line_to(cr, side + dir * std::max(0.0, reach), y);
    }
    cairo_line_to(cr, side - dir * 20, box.bottom);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(side, 0, side + dir * 130, 0, {{0, hex(0x1A2E64)}, {1, hex(0x3A64A8)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, hex(0xBFE8FF), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void iceGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 60, hex(0xC8F0FF), hex(0x3A6EB8), 60, 170, 0.3, dice);
    // Frosted cracks in the ice floor.
    for (int i = 0; i < 26; ++i) {
        double x = dice.uniform(0, box.width), y = dice.uniform(box.top + 40, box.bottom - 40);
        // Only the starting point is tested; the four random steps may lead the crack nearer, and
        // the path is drawn over the ground.
        if (pathGap(x, y) < 60) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            x += dice.uniform(-26, 26), y += dice.uniform(-20, 20);
            cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 0.9, 0.97, 1, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    caveWall(cr, box, true, dice);
    caveWall(cr, box, false, dice);
}

void iceScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // Static storage lets the callbacks use the array without capturing it, even after this
    // function has returned.
    static constexpr Rgb ices[3] = {hex(0x9AE0FF), hex(0xB8C8FF), hex(0x7FE8E8)};
    scatter(box, 26, 85, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [x, y, seed](cairo_t* cr) {
            Dice d(seed);
            crystals(cr, x, y, d.uniform(50, 100), ices[d.below(3)], d);
        });
    });
    // Icicles hanging from the walls' lips.
    Dice drip(box.seed(4));
    // Icicles hang 6 to 60 in from either side, with their own seed so they don't depend on the
    // crystals. Skipped spots are not replaced, so 24 is the upper limit.
    for (int i = 0; i < 24; ++i) {
        const bool left = drip.chance(0.5);
        const double y = drip.uniform(box.top + 200, box.bottom - 200);
        const double x = left ? drip.uniform(6, 60) : box.width - drip.uniform(6, 60);
        if (pathGap(x, y) < 80) continue;
        const double len = drip.uniform(22, 50);
        scenery.add(y, [=](cairo_t* cr) {
            cairo_move_to(cr, x - 6, y);
            cairo_line_to(cr, x + 6, y);
            cairo_line_to(cr, x, y + len);
            cairo_close_path(cr);
            setSource(cr, hex(0xE8F8FF), 0.9);
            cairo_fill(cr);
        });
    }
    Dice glints(box.seed(3));
    for (int i = 0; i < 18; ++i) {
        const double x = glints.uniform(20, box.width - 20), y = glints.uniform(box.top + 30, box.bottom - 30);
        const double size = glints.uniform(6, 12);
        // Keyed with kOverlay added, like the snowflakes, rather than by plain y like the crystals
        // and icicles.
        scenery.add(kOverlay + y, [=](cairo_t* cr) { sparkle(cr, x, y, size, hex(0xDFF6FF), 0.85); });
    }
}

}  // namespace

Land snowLand() { return {hex(0xE6EFF8), hex(0xD4E4F4), hex(0xFFFFFF), hex(0x8FB2D6), snowGround, snowScenery}; }
Land iceCaveLand() {
    return {hex(0x9CD2EE), hex(0x5E9ED6), hex(0xE6F8FF), hex(0x3C78B0), iceGround, iceScenery};
}

}  // namespace content::bg
