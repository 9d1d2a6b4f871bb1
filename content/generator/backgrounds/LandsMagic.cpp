// The magic lands at the top of the map: volcano, candy clouds and the
// starry sky.
#include "content/generator/backgrounds/Land.h"

#include <algorithm>
#include <cmath>

namespace content::bg {

using namespace art;

namespace {

// ---- Volcano -------------------------------------------------------------

// Lava rivers wandering down the land, cut back where the path crosses so
// the road seems to bridge them.
void lavaRivers(cairo_t* cr, const LandBox& box, Dice& dice) {
    // The rivers go into a group of their own, so the later CLEAR stroke cuts a gap in the lava
    // alone. Drawn straight onto the land, it would erase the ground as well.
    cairo_push_group(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Three lanes, so the rivers never cross.
    for (int i = 0; i < 3; ++i) {
        // Each river is held within half of its lane's centre. With a width of 1080 the lanes
        // centre on 180, 540 and 900 and half is 140, so neighbouring centre lines stay at least
        // 80 apart and two 64-wide halos still leave 16 between them. The width must not be below
        // 240, because std::clamp needs its low bound not to pass its high one.
        const double lane = box.width * (i + 0.5) / 3, half = box.width / 6 - 40;
        double x = lane + dice.uniform(-half, half), y = box.top + 60;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // A step of up to 110 can start just above bottom - 60, so a river may end almost 50 below
        // the land. The fade applied at the end hides that tail.
        while (y < box.bottom - 60) {
            const double nx = std::clamp(x + dice.uniform(-70, 70), lane - half, lane + half);
            const double ny = y + dice.uniform(60, 110);
            cairo_curve_to(cr, x, y + (ny - y) * 0.5, nx, y + (ny - y) * 0.5, nx, ny);
            x = nx, y = ny;
        }
        // Stroking clears the current path, so a copy is kept and replayed from wide to narrow: a
        // faint halo, a dark crust, orange lava and a yellow core. The copy has to be freed here.
        cairo_path_t* river = cairo_copy_path(cr);
        const double widths[4] = {64, 30, 22, 9};
        const Rgb colours[4] = {hex(0xFF6A1A), hex(0x3A1A1A), hex(0xFF7A1A), hex(0xFFE05A)};
        const double alphas[4] = {0.22, 1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            cairo_append_path(cr, river);
            setSource(cr, colours[k], alphas[k]);
            cairo_set_line_width(cr, widths[k]);
            cairo_stroke(cr);
        }
        cairo_path_destroy(river);
    }
    // Cut the path's corridor back out.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The trace runs 100 past both ends so that the round caps of the 170-wide stroke, 85 in
    // radius, fall outside the land and the gap stays open at its borders.
    tracePath(cr, box.top - 100, box.bottom + 100);
    cairo_set_line_width(cr, 170);
    cairo_stroke(cr);
    // Popping also restores the state saved by the push, so the CLEAR operator, caps and width set
    // above don't leak into later drawing.
    cairo_pop_group_to_source(cr);
    // Rivers surface from under the ground and sink back before the land ends.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, box.top, 0, box.bottom);
    // In a land 2000 high, edge is 0.13: the lava starts to show 100 below the top, is full from
    // 260 to 1740 and is gone at 1900. The stops keep this order for heights between 520 and 5200.
    const double edge = 260 / box.height();
    cairo_pattern_add_color_stop_rgba(fade, 0.05, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, edge, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1 - edge, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.95, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void volcanoGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 70, hex(0x7A4A4A), hex(0x1E1014), 60, 170, 0.35, dice);
    // Glowing cracks.
    for (int i = 0; i < 30; ++i) {
        double x = dice.uniform(0, box.width), y = dice.uniform(box.top + 40, box.bottom - 40);
        if (pathGap(x, y) < 70) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            x += dice.uniform(-22, 22), y += dice.uniform(-18, 18);
            cairo_line_to(cr, x, y);
        }
        cairo_path_t* crack = cairo_copy_path(cr);
        cairo_set_source_rgba(cr, 1, 0.45, 0.1, 0.25);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_append_path(cr, crack);
        cairo_set_source_rgba(cr, 1, 0.7, 0.2, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_path_destroy(crack);
    }
    lavaRivers(cr, box, dice);
    // Smoke drifting up along the upper edge, turning pink where it meets the candy clouds.
    for (int i = 0; i < 9; ++i) {
        const double x = dice.uniform(-40, box.width + 40), y = box.top + dice.uniform(20, 200);
        // t falls with the distance from the upper edge: 20 below it gives about 0.91 and 200
        // below gives about 0.09, so neither end colour is reached in full.
        const double w = dice.uniform(180, 300), t = 1 - (y - box.top) / 220;
        cloud(cr, x, y, w, w * 0.3, mix(hex(0x8A7A86), hex(0xF2C6E2), t), mix(hex(0x4A3A44), hex(0xC89AC8), t), 0.75,
              dice);
    }
}

// A small volcano: dark cone, glowing crater, lava running down, smoke above.
void volcanoCone(cairo_t* cr, double x, double y, double size, Dice& dice) {
    // The point (x, y) is the middle of the base. At size 200 the cone is 140 high with a 52-wide
    // crater. Shadow and glow go first because the cone has to cover their inner parts.
    const double s = size, w = s, h = s * 0.7, topW = s * 0.26;
    groundShadow(cr, x + s * 0.08, y, w * 0.6, s * 0.1, 0.4);
    glow(cr, x, y - h, s * 0.55, hex(0xFF6A1A), 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.3, y - h * 0.4, x - topW * 0.7, y - h * 0.85, x - topW / 2, y - h);
    cairo_line_to(cr, x + topW / 2, y - h);
    cairo_curve_to(cr, x + topW * 0.7, y - h * 0.85, x + w * 0.3, y - h * 0.4, x + w / 2, y);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(x - w / 2, 0, x + w / 2, 0,
                                        {{0, hex(0x6A4A4E)}, {0.45, hex(0x4A3036)}, {1, hex(0x24161A)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, hex(0x120A0C));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Crater and lava tongues.
    cairo_save(cr);
    cairo_translate(cr, x, y - h);
    cairo_scale(cr, topW / 2, topW * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path isn't part of the saved state: the unit circle built under the scale survives the
    // restore as a flat ellipse, ready to fill.
    cairo_restore(cr);
    setSource(cr, hex(0xFFD04A));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        const double sx = x + (k - 1) * topW * 0.3, len = h * dice.uniform(0.3, 0.65);
        cairo_move_to(cr, sx, y - h + 2);
        cairo_curve_to(cr, sx + dice.uniform(-8, 8), y - h + len * 0.4, sx + (k - 1) * 14, y - h + len * 0.7,
                       sx + (k - 1) * 18, y - h + len);
        setSource(cr, hex(0xFF7A1A));
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke_preserve(cr);
        setSource(cr, hex(0xFFD04A));
        cairo_set_line_width(cr, s * 0.02);
        cairo_stroke(cr);
    }
    // Smoke.
    for (int k = 0; k < 3; ++k) {
        // Each puff has a Dice seeded from x and k, which leaves the cone's own sequence
        // untouched. At size 200 the puffs sit 32, 72 and 112 above the crater, are 68, 88 and 108
        // wide, and thin out from 0.75 through 0.57 to 0.39 opacity.
        Dice puff(static_cast<unsigned>(x * 13 + k));
        cloud(cr, x + (k - 1) * s * 0.08 + k * 6, y - h - s * (0.16 + 0.2 * k), s * (0.34 + 0.1 * k), s * 0.2,
              hex(0x9A8A92), hex(0x5A4A52), 0.75 - k * 0.18, puff);
    }
}

void volcanoScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    scatter(box, 3, 190, 150, dice, [&](double x, double y, unsigned seed) {
        // The closure takes copies of x, y and seed, so it doesn't depend on this function's
        // locals. It builds its own Dice from seed, which makes the cone look the same however
        // often, or in whatever order, the closures run.
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            volcanoCone(cr, x, y, d.uniform(200, 250), d);
        });
    });
    scatter(box, 22, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            rock(cr, x, y, d.uniform(24, 50), hex(0x4A3A40), d);
        });
    });
    // Embers have a separate seed, so changing how many cones or rocks are scattered doesn't move
    // them.
    Dice embers(box.seed(3));
    for (int i = 0; i < 40; ++i) {
        const double x = embers.uniform(10, box.width - 10), y = embers.uniform(box.top + 20, box.bottom - 20);
        const double r = embers.uniform(1.5, 3.5);
        scenery.add(kOverlay + y, [=](cairo_t* cr) {
            glow(cr, x, y, r * 4, hex(0xFF8A2A), 0.5);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            setSource(cr, hex(0xFFD870));
            cairo_fill(cr);
        });
    }
}

// ---- Candy clouds --------------------------------------------------------

void candyGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 60, hex(0xFFE4F2), hex(0xC89AE8), 60, 170, 0.35, dice);
    // Clouds to walk on.
    for (int i = 0; i < 22; ++i) {
        const double x = dice.uniform(-40, box.width + 40), y = dice.uniform(box.top + 80, box.bottom - 60);
        const double w = dice.uniform(160, 300);
        const bool pink = dice.chance(0.5);
        cloud(cr, x, y, w, w * 0.34, pink ? hex(0xFFF2FA) : hex(0xFFFFFF), pink ? hex(0xF2B4D8) : hex(0xD8C4F4), 0.9,
              dice);
    }
    // Sprinkles.
    const Rgb sprinkles[5] = {hex(0xFF5A8A), hex(0x5AC8FF), hex(0xFFE04A), hex(0x8AE05A), hex(0xB07AFF)};
    for (int i = 0; i < 260; ++i) {
        const double x = dice.uniform(0, box.width), y = dice.uniform(box.top, box.bottom);
        if (pathGap(x, y) < 44) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, dice.uniform(0, M_PI));
        // The bar is centred on the origin so that it turns about its middle, and its corner
        // radius is half its height, which gives round ends. Half a turn covers every look, as the
        // bar is the same upside down.
        roundedRect(cr, -5, -1.6, 10, 3.2, 1.6);
        cairo_restore(cr);
        setSource(cr, sprinkles[dice.below(5)]);
        cairo_fill(cr);
    }
}

// A gumdrop: a sugared dome.
void gumdrop(cairo_t* cr, double x, double y, double size, Rgb c) {
    groundShadow(cr, x, y, size * 0.5, size * 0.12, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, x - size / 2, y);
    // Control points 0.9 of the size up pull the curve to three quarters of that, so a gumdrop of
    // size 40 is 27 high, not 36.
    cairo_curve_to(cr, x - size / 2, y - size * 0.9, x + size / 2, y - size * 0.9, x + size / 2, y);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(x - size / 2, y - size, x + size / 2, y,
                                        {{0, shade(c, 0.4)}, {0.5, c}, {1, shade(c, -0.3)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, shade(c, -0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, x - size * 0.15, y - size * 0.45, size * 0.08, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

void candyScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // Static storage lets the closures below read the table without capturing it, and keeps it
    // valid after this function returns.
    static constexpr Rgb pops[4][2] = {{hex(0xFF5A8A), hex(0xFFFFFF)},
                                       {hex(0x5AC8FF), hex(0xFFF4A0)},
                                       {hex(0xB07AFF), hex(0xFFE0F4)},
                                       {hex(0xFFB03A), hex(0xFF5A8A)}};
    scatter(box, 12, 90, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            const int k = d.below(4);
            lollipop(cr, x, y, d.uniform(80, 120), pops[k][0], pops[k][1]);
        });
    });
    scatter(box, 9, 70, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            candyCane(cr, x, y, d.uniform(70, 100));
        });
    });
    scatter(box, 14, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            gumdrop(cr, x, y, d.uniform(28, 40), pops[d.below(4)][0]);
        });
    });
    Dice glints(box.seed(3));
    for (int i = 0; i < 20; ++i) {
        const double x = glints.uniform(20, box.width - 20), y = glints.uniform(box.top + 30, box.bottom - 30);
        const double size = glints.uniform(6, 12);
        scenery.add(kOverlay + y, [=](cairo_t* cr) { sparkle(cr, x, y, size, hex(0xFFFFFF), 0.9); });
    }
}

// ---- Starry sky ----------------------------------------------------------

void starryGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    const Rgb nebulae[3] = {hex(0xC05AD8), hex(0x4A9AE8), hex(0x7A5AE8)};
    for (int i = 0; i < 12; ++i)
        glow(cr, dice.uniform(0, box.width), dice.uniform(box.top + 200, box.bottom - 100), dice.uniform(140, 280),
             nebulae[dice.below(3)], dice.uniform(0.18, 0.32));
    starfield(cr, 0, box.top, box.width, box.height(), 420, dice, 3.2);
    // The road glows here; the glow fades out towards the candy clouds below.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, box.bottom, 0, box.bottom - 500);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.75, 0.7, 1.0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.75, 0.7, 1.0, 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The three strokes build up towards the middle. Above the fade the outer rim has 0.16
    // opacity, the next band about 0.29 and the central 104 about 0.41, because each layer covers
    // 16 percent of what still shows through.
    for (double w : {170.0, 130.0, 104.0}) {
        tracePath(cr, box.top - 100, box.bottom);
        cairo_set_source(cr, fade);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }
    cairo_pattern_destroy(fade);
}

void ringedPlanet(cairo_t* cr, double x, double y, double r, Rgb body, Rgb ring) {
    // Strokes part of a tilted ellipse. The restore comes before the stroke so that the line keeps
    // an even width of 0.16 r; under the uneven scale it would be thicker at the sides than at the
    // top and bottom.
    auto ringArc = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, r * 1.9, r * 0.5);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
        setSource(cr, ring, 0.9);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
    };
    // With y pointing down, angles from pi to 2 pi are the upper half of the ellipse. The order of
    // ring, body, ring is what puts the planet inside its ring.
    ringArc(M_PI, 2 * M_PI);  // the far half, behind the planet
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r);
    const Rgb hi = shade(body, 0.4), lo = shade(body, -0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.7, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bands.
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The bands are plain rectangles as wide as the planet, and the clip trims them to the disc.
    // The restore after the loop lifts it; otherwise the near half of the ring would be cut off
    // too.
    cairo_clip(cr);
    for (int k = -2; k <= 2; ++k) {
        cairo_rectangle(cr, x - r, y + k * r * 0.34 - r * 0.06, 2 * r, r * 0.12);
        setSource(cr, shade(body, k % 2 ? 0.2 : -0.2), 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    ringArc(0, M_PI);  // the near half, in front
}

void starryScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    static constexpr Rgb bodies[3][2] = {
        {hex(0xF0A04A), hex(0xFFE0A0)}, {hex(0x5AC8C8), hex(0xD0F4FF)}, {hex(0xD86AB0), hex(0xFFD0F0)}};
    scatter(box, 3, 150, 150, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            const int k = d.below(3);
            glow(cr, x, y, 110, bodies[k][0], 0.25);
            ringedPlanet(cr, x, y, d.uniform(36, 54), bodies[k][0], bodies[k][1]);
        });
    });
    // The moon near the top of the map.
    {
        // The moon takes the side away from the path: with a width of 1080 and the path at 400,
        // 400 is below 540 and x becomes 930.
        const double x = pathXAt(box.top + 200) < box.width / 2 ? box.width - 150 : 150, y = box.top + 170;
        scenery.add(y, [=](cairo_t* cr) {
            glow(cr, x, y, 200, hex(0xFFF0C0), 0.35);
            cairo_arc(cr, x, y, 74, 0, 2 * M_PI);
            cairo_pattern_t* g = linearGradient(x - 74, y - 74, x + 40, y + 74,
                                                {{0, hex(0xFFFBE0)}, {1, hex(0xF4D27A)}});
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            // The shadowed part, with a faint glow of its own, makes it a crescent.
            cairo_clip(cr);
            cairo_arc(cr, x + 36, y - 20, 66, 0, 2 * M_PI);
            setSource(cr, hex(0x1E2050), 0.93);
            cairo_fill(cr);
        });
    }
    // Shooting stars.
    Dice trails(box.seed(4));
    for (int i = 0; i < 3; ++i) {
        const double x = trails.uniform(100, box.width - 100), y = trails.uniform(box.top + 300, box.bottom - 300);
        scenery.add(kOverlay + y, [=](cairo_t* cr) {
            cairo_pattern_t* g = cairo_pattern_create_linear(x - 130, y - 60, x, y);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.8);
            cairo_move_to(cr, x - 130, y - 60);
            cairo_line_to(cr, x, y);
            cairo_set_source(cr, g);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_pattern_destroy(g);
            sparkle(cr, x, y, 12, hex(0xFFFFFF), 1);
        });
    }
    Dice glints(box.seed(3));
    for (int i = 0; i < 26; ++i) {
        const double x = glints.uniform(20, box.width - 20), y = glints.uniform(box.top + 30, box.bottom - 30);
        const double size = glints.uniform(6, 14);
        scenery.add(kOverlay + y, [=](cairo_t* cr) { sparkle(cr, x, y, size, hex(0xFFF4D0), 0.9); });
    }
}

}  // namespace

// The values are positional: four colours, then the ground painter and the scenery builder. Both
// functions are local to this file, so the returned Land is how other code gets hold of them.
Land volcanoLand() {
    return {hex(0x5A3A40), hex(0x3A2228), hex(0xC8B4A8), hex(0x2A1A1E), volcanoGround, volcanoScenery};
}
Land candyLand() { return {hex(0xF6C2DE), hex(0xD6B8F2), hex(0xFFFFFF), hex(0xE07AB8), candyGround, candyScenery}; }
Land starryLand() {
    return {hex(0x3A2E80), hex(0x141A3C), hex(0xF0E8FF), hex(0x8A70E8), starryGround, starryScenery};
}

}  // namespace content::bg
