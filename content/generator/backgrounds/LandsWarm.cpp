// The warm lands in the middle of the map: autumn wood, desert and canyon.
#include "content/generator/backgrounds/Land.h"

#include <cmath>

namespace content::bg {

using namespace art;

namespace {

// ---- Autumn wood ---------------------------------------------------------

void autumnGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 70, hex(0xE8B860), hex(0x9A5A2A), 50, 150, 0.3, dice);
    // Fallen leaves.
    const Rgb leaves[4] = {hex(0xE8542A), hex(0xF29A2E), hex(0xF6C840), hex(0xB8402A)};
    for (int i = 0; i < 420; ++i) {
        const double x = dice.uniform(0, box.width), y = dice.uniform(box.top, box.bottom);
        if (pathGap(x, y) < 42) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, dice.uniform(0, M_PI));
        // The scale is set last, so it acts first on the circle: the leaf is squashed along its
        // own axes and then turned, not skewed.
        cairo_scale(cr, dice.uniform(4, 7), dice.uniform(2, 3.2));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setSource(cr, leaves[dice.below(4)], 0.85);
        cairo_fill(cr);
    }
}

void autumnScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    // This is a plain local array, so the closures that use it carry their own copy; a reference
    // would dangle once this function returns.
    const Rgb crowns[4] = {hex(0xE0582A), hex(0xF08C2A), hex(0xF2C23A), hex(0xC8402E)};
    scatter(box, 44, 105, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            roundTree(cr, x, y, d.uniform(110, 160), crowns[d.below(4)], d);
        });
    });
    scatter(box, 7, 65, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            pumpkin(cr, x, y, d.uniform(30, 44));
        });
    });
    scatter(box, 8, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            mushroom(cr, x, y, d.uniform(20, 30), hex(0xB8642E));
        });
    });
    // Leaves drifting down.
    Dice drift(box.seed(3));
    for (int i = 0; i < 16; ++i) {
        const double x = drift.uniform(20, box.width - 20), y = drift.uniform(box.top + 30, box.bottom - 30);
        // Angle and colour are drawn now and copied in, so the closure needs no Dice. Half a turn
        // is enough because the leaf looks the same after 180 degrees.
        const double a = drift.uniform(0, M_PI);
        const Rgb c = crowns[drift.below(4)];
        scenery.add(kOverlay + y, [=](cairo_t* cr) {
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            cairo_move_to(cr, -9, 0);
            // The control points at 7 pull the two mirrored curves out to 5.25, so the leaf is 18
            // long and 10.5 thick.
            cairo_curve_to(cr, -4, -7, 4, -7, 9, 0);
            cairo_curve_to(cr, 4, 7, -4, 7, -9, 0);
            setSource(cr, c);
            cairo_fill_preserve(cr);
            setSource(cr, shade(c, -0.5));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        });
    }
}

// ---- Desert --------------------------------------------------------------

void desertGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 50, hex(0xFFE9A8), hex(0xC8904A), 60, 170, 0.28, dice);
    // Dunes: broad crests with a lit face above and a shaded face below.
    for (int i = 0; i < 14; ++i) {
        // One dune per horizontal slot. With a height of 1620 a slot is 100 deep, so dune 3 lands
        // between 410 and 480 below the top, and the 0.7 limit keeps neighbouring baselines at
        // least 30 apart. Since y grows with i, lower dunes paint over higher ones.
        const double y = box.top + 110 + (box.height() - 220) * (i + dice.uniform(0, 0.7)) / 14;
        const double x = dice.uniform(0, box.width), w = dice.uniform(220, 380), h = dice.uniform(30, 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, y);
        cairo_curve_to(cr, x - w / 4, y - h, x + w / 6, y - h * 1.1, x + w / 2, y);
        cairo_curve_to(cr, x + w / 6, y - h * 0.35, x - w / 4, y - h * 0.3, x - w / 2, y);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.62, 0.38, 0.16, 0.22);
        cairo_fill(cr);
        // The crest is traced again because filling cleared the outline, and stroking the closed
        // shape would have lit its underside too.
        cairo_move_to(cr, x - w / 2, y);
        cairo_curve_to(cr, x - w / 4, y - h, x + w / 6, y - h * 1.1, x + w / 2, y);
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Wind ripples.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 120; ++i) {
        const double x = dice.uniform(0, box.width), y = dice.uniform(box.top, box.bottom);
        if (pathGap(x, y) < 48) continue;
        const double w = dice.uniform(16, 40);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 3, y - 4, x + w / 3, y + 4, x + w, y);
        cairo_set_source_rgba(cr, 0.7, 0.45, 0.2, 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // An oasis pool away from the path.
    for (int attempt = 0; attempt < 40; ++attempt) {
        // The first spot at least 160 from the path is used and the break ends the search; if 40
        // tries find none, the land has no pool. The varying number of draws affects nothing else,
        // since this is the last use of dice.
        const double x = dice.uniform(120, box.width - 120), y = dice.uniform(box.top + 350, box.bottom - 350);
        if (pathGap(x, y) < 160) continue;
        // The outline has a seed of its own, so its shape doesn't depend on how many tries were
        // rejected.
        Dice shape(box.seed(9));
        blobPath(cr, x, y, 90, 40, shape, 0.15);
        setSource(cr, hex(0x7FBF5A));
        cairo_set_line_width(cr, 18);
        // The bank is stroked before the water fills the same path, so the inner half of the
        // 18-wide line is covered and 9 stay visible.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* g = linearGradient(0, y - 40, 0, y + 40, {{0, hex(0x5CC8E8)}, {1, hex(0x2E90C8)}});
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_move_to(cr, x - 40, y - 8);
        cairo_curve_to(cr, x - 20, y - 14, x + 10, y - 14, x + 30, y - 8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    }
}

// A palm tree: curved trunk and a fan of fronds.
void palm(cairo_t* cr, double x, double y, double size, Dice& dice) {
    // The lean shifts the crown sideways by up to a quarter of the size while the foot stays at x.
    // Trunk and fronds are stroked twice, dark and then narrower and lighter: at size 140 the
    // trunk is 14 and then 9.8 wide, leaving a dark edge of 2.1.
    const double s = size, lean = dice.uniform(-0.25, 0.25) * s;
    groundShadow(cr, x + s * 0.2, y, s * 0.4, s * 0.08, 0.3);
    const double tx = x + lean, ty = y - s * 0.85;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - s * 0.4, tx - lean * 0.2, ty + s * 0.2, tx, ty);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, hex(0x5A3A20));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke_preserve(cr);
    setSource(cr, hex(0xA87A48));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven angles from -pi to 0 fan across the upper half, 30 degrees apart before the
        // jitter. At size 100 the first tip is then 45 left of the crown and 12 below it, while
        // the middle one is 8 above it, so the outer fronds droop.
        const double a = -M_PI + i * M_PI / 6 + dice.uniform(-0.1, 0.1);
        const double ex = tx + std::cos(a) * s * 0.45, ey = ty + std::sin(a) * s * 0.2 + s * 0.12;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * s * 0.2, ty - s * 0.16, ex - std::cos(a) * s * 0.1, ey - s * 0.1, ex,
                       ey);
        setSource(cr, hex(0x1E5A2A));
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke_preserve(cr);
        setSource(cr, hex(0x4EA040));
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    }
}

void desertScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    scatter(box, 14, 75, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            cactus(cr, x, y, d.uniform(60, 90), d);
        });
    });
    scatter(box, 8, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            rock(cr, x, y, d.uniform(24, 44), hex(0xC89A62), d);
        });
    });
    scatter(box, 6, 120, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            palm(cr, x, y, d.uniform(110, 140), d);
        });
    });
    // Heat shimmer glints.
    Dice glints(box.seed(3));
    for (int i = 0; i < 8; ++i) {
        const double x = glints.uniform(20, box.width - 20), y = glints.uniform(box.top + 30, box.bottom - 30);
        scenery.add(kOverlay + y, [=](cairo_t* cr) { sparkle(cr, x, y, 8, hex(0xFFFFFF), 0.7); });
    }
}

// ---- Canyon --------------------------------------------------------------

// A mesa: a flat-topped rock with a lit top and a striped cliff face.
void mesa(cairo_t* cr, double x, double y, double w, double h, Dice& dice) {
    groundShadow(cr, x + w * 0.08, y + 4, w * 0.6, h * 0.18, 0.35);
    // The cliff ends at a shoulder a quarter of the height below topY, and the top ellipse is
    // centred on that line. With w 200 and h 160 the face runs from y up to y - 120 and narrows
    // from 200 to 160.
    const double topY = y - h, inset = w * 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, x - w / 2 + inset, topY + h * 0.25);
    cairo_line_to(cr, x + w / 2 - inset, topY + h * 0.25);
    cairo_line_to(cr, x + w / 2, y);
    cairo_close_path(cr);
    cairo_pattern_t* face = linearGradient(x - w / 2, 0, x + w / 2, 0,
                                           {{0, hex(0xC8643A)}, {0.6, hex(0xA84A2C)}, {1, hex(0x7A3020)}});
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setSource(cr, hex(0x4A1E16), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Strata.
    for (int k = 1; k <= 3; ++k) {
        // t is how far down the face the stripe sits, and the inset shrinks with it so that the
        // stripes follow the sloping sides. With w 200 and h 160, k = 2 gives t = 0.5 and a stripe
        // reaching 88 either side of x, at y - 60 before the jitter.
        const double sy = topY + h * 0.25 + (h * 0.75) * k / 4.0, t = (sy - (topY + h * 0.25)) / (h * 0.75);
        cairo_move_to(cr, x - w / 2 + inset * (1 - t) + 2, sy + dice.uniform(-2, 2));
        cairo_line_to(cr, x + w / 2 - inset * (1 - t) - 2, sy + dice.uniform(-2, 2));
        setSource(cr, hex(0xE8946A), 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The top.
    cairo_save(cr);
    cairo_translate(cr, x, topY + h * 0.25);
    // The half-width equals half the shoulder's length, so the ellipse meets both corners and
    // covers the top edge of the face. Restoring before the stroke keeps the outline evenly thick.
    cairo_scale(cr, w / 2 - inset, h * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* top = linearGradient(0, topY, 0, topY + h * 0.5, {{0, hex(0xF2A070)}, {1, hex(0xD8784A)}});
    cairo_set_source(cr, top);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(top);
    setSource(cr, hex(0x4A1E16), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    bush(cr, x - w * 0.12, topY + h * 0.28, w * 0.18, hex(0x7A8A3A), dice);
}

void canyonGround(cairo_t* cr, const LandBox& box) {
    Dice dice(box.seed(1));
    patches(cr, 0, box.top, box.width, box.height(), 60, hex(0xF0A070), hex(0x8A3A22), 60, 170, 0.3, dice);
    // Rock strata as long wavy bands across the land.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 22; ++i) {
        const double y0 = box.top + 60 + (box.height() - 120) * i / 22.0, amp = dice.uniform(8, 22);
        const double ph = dice.uniform(0, 6.28), period = dice.uniform(120, 220);
        cairo_new_path(cr);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move. The range puts both ends of the line off the land. Since x is divided by period, a
        // full wave is 2 pi times as long, from about 754 to 1382.
        for (double x = -20; x <= box.width + 20; x += 12) cairo_line_to(cr, x, y0 + amp * std::sin(x / period + ph));
        setSource(cr, i % 2 ? hex(0x8A3A22) : hex(0xF2B080), 0.22);
        cairo_set_line_width(cr, dice.uniform(4, 10));
        cairo_stroke(cr);
    }
    // Cracks.
    for (int i = 0; i < 16; ++i) {
        double x = dice.uniform(0, box.width), y = dice.uniform(box.top + 40, box.bottom - 40);
        if (pathGap(x, y) < 70) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k) {
            x += dice.uniform(-18, 18), y += dice.uniform(8, 22);
            cairo_line_to(cr, x, y);
        }
        setSource(cr, hex(0x4A1E16), 0.55);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void canyonScenery(Scenery& scenery, const LandBox& box) {
    Dice dice(box.seed(2));
    scatter(box, 7, 170, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            mesa(cr, x, y, d.uniform(130, 200), d.uniform(110, 170), d);
        });
    });
    scatter(box, 14, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            rock(cr, x, y, d.uniform(24, 46), hex(0xB05A36), d);
        });
    });
    scatter(box, 10, 60, 0, dice, [&](double x, double y, unsigned seed) {
        scenery.add(y, [=](cairo_t* cr) {
            Dice d(seed);
            // The choice comes from the seeded Dice inside the closure, so a given spot keeps its
            // kind of plant on repeated drawing.
            if (d.chance(0.5)) cactus(cr, x, y, d.uniform(50, 70), d);
            else bush(cr, x, y, d.uniform(30, 44), hex(0x8A9A40), d);
        });
    });
}

}  // namespace

// The two functions have different parameter lists, so the compiler catches a swap of those, but
// exchanging two of the four colours would go unnoticed.
Land autumnLand() {
    return {hex(0xC9A24A), hex(0xC07E38), hex(0xF4DEAA), hex(0x9A6434), autumnGround, autumnScenery};
}
Land desertLand() {
    return {hex(0xF0CF7C), hex(0xE8B864), hex(0xFFF0C8), hex(0xC09040), desertGround, desertScenery};
}
Land canyonLand() {
    return {hex(0xD88A52), hex(0xB8603A), hex(0xF6D2A8), hex(0x8A4628), canyonGround, canyonScenery};
}

}  // namespace content::bg
