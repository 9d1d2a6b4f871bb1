/*
 * Draws the map's props and ground patches with cairo, and paints queued scenery in key order. A
 * standing prop takes the point where it meets the ground and a size that scales its parts, then
 * paints back to front: shadow, body, outline, highlights. The helpers hand the current path
 * along: ellipse adds to it, litFill fills and keeps it, inkStroke strokes and clears it, so their
 * order matters. Variation comes from the caller's Dice, so a prop repeats exactly only when its
 * dice start from the same state.
 */
#include "content/generator/backgrounds/Scenery.h"

#include <algorithm>
#include <cmath>

namespace content::bg {

using namespace art;

namespace {

constexpr Rgb kInk = hex(0x23301E);  // soft dark outline for scenery

// Adds a unit circle under a scaled matrix. The path keeps its transformed points after the
// restore, so a later stroke has an even width instead of a stretched one. Both radii must be
// non-zero, because cairo rejects a matrix that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path with a top-left-lit gradient of `base`.
void litFill(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb base, double lift = 0.3,
             double drop = 0.3) {
    // Equal y values give a purely horizontal gradient, which the trunks and stems use. The path
    // survives the fill so that inkStroke can follow; a caller that adds no outline has to clear
    // it before starting another shape.
    cairo_pattern_t* g = linearGradient(x0, y0, x1, y1, {{0, shade(base, lift)}, {0.5, base}, {1, shade(base, -drop)}});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// The line is centred on the path, so half its width covers the edge of the fill and half lies
// outside. Stroking also clears the path, which lets the next shape start fresh.
void inkStroke(cairo_t* cr, Rgb base, double width) {
    setSource(cr, mix(shade(base, -0.55), kInk, 0.3), 0.85);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// The gradient is set while the matrix is scaled, so its round falloff is flattened along with the
// circle. The circle is added to the current path, so callers should have no unfinished path when
// they call this.
void groundShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.05, 0.1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.05, 0.05, 0.1, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.05, 0.1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// With size 100 the crown's centre is 62 above the foot and its top puff reaches about 99 before
// the random changes, so size is close to the full height. The trunk ends at 42, hidden behind the
// lowest puff, which comes down to about 31.
void roundTree(cairo_t* cr, double x, double y, double size, Rgb crown, Dice& dice) {
    const double s = size;
    groundShadow(cr, x + s * 0.12, y, s * 0.42, s * 0.12, 0.3);
    // Trunk.
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.06, y);
    cairo_line_to(cr, x - s * 0.04, y - s * 0.42);
    cairo_line_to(cr, x + s * 0.04, y - s * 0.42);
    cairo_line_to(cr, x + s * 0.07, y);
    cairo_close_path(cr);
    litFill(cr, x - s * 0.07, 0, x + s * 0.07, 0, hex(0x7A4E2C), 0.2, 0.35);
    inkStroke(cr, hex(0x7A4E2C), std::max(1.0, s * 0.02));
    // Crown: puffs around a centre, drawn as one group so the outline goes round the whole.
    const double cy = y - s * 0.62, r = s * 0.34;
    struct Puff {
        double dx, dy, r;
    };
    std::vector<Puff> puffs = {{0, -r * 0.35, r * 0.75}, {-r * 0.55, r * 0.05, r * 0.6}, {r * 0.55, r * 0.08, r * 0.62},
                               {0, r * 0.3, r * 0.62}};
    // The puffs are varied once and stored, because the outline, fill and highlight passes must
    // all use the same circles.
    for (auto& p : puffs) {
        p.dx += dice.uniform(-0.08, 0.08) * r;
        p.dy += dice.uniform(-0.08, 0.08) * r;
        p.r *= dice.uniform(0.9, 1.1);
    }
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        // Slightly larger dark circles go down first and the true-size crown covers their middles,
        // leaving a rim only around the union. Stroking each circle would draw lines through the
        // foliage.
        cairo_arc(cr, x + p.dx, cy + p.dy, p.r + std::max(1.0, s * 0.02), 0, 2 * M_PI);
    }
    setSource(cr, mix(shade(crown, -0.6), kInk, 0.3), 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p.dx, cy + p.dy, p.r, 0, 2 * M_PI);
    }
    litFill(cr, x - r, cy - r, x + r * 0.8, cy + r * 1.1, crown, 0.28, 0.35);
    // litFill left the crown on the path; without this, the first highlight would fill the whole
    // crown again.
    cairo_new_path(cr);
    // Leaf-clump highlights on the upper left of each puff.
    for (const auto& p : puffs) {
        ellipse(cr, x + p.dx - p.r * 0.3, cy + p.dy - p.r * 0.35, p.r * 0.42, p.r * 0.3);
        setSource(cr, shade(crown, 0.42), 0.55);
        cairo_fill(cr);
    }
}

void pineTree(cairo_t* cr, double x, double y, double size, Rgb needles, bool snowy) {
    const double s = size;
    groundShadow(cr, x + s * 0.1, y, s * 0.3, s * 0.09, 0.3);
    cairo_rectangle(cr, x - s * 0.045, y - s * 0.16, s * 0.09, s * 0.16);
    setSource(cr, hex(0x6A4226));
    cairo_fill(cr);
    // Tiers go from bottom to top, each covering the tip of the one below. With size 100 they span
    // heights 12–54, 36–74 and 60–94, with half-widths 30, 23 and 16. The lowest also hides the
    // top of the 16-high trunk.
    for (int tier = 0; tier < 3; ++tier) {
        const double base = y - s * (0.12 + tier * 0.24), top = base - s * (0.42 - tier * 0.04);
        const double half = s * (0.3 - tier * 0.07);
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + half * 0.4, top + (base - top) * 0.5, x + half * 0.8, base - s * 0.02, x + half, base);
        cairo_curve_to(cr, x + half * 0.3, base + s * 0.03, x - half * 0.3, base + s * 0.03, x - half, base);
        cairo_curve_to(cr, x - half * 0.8, base - s * 0.02, x - half * 0.4, top + (base - top) * 0.5, x, top);
        cairo_close_path(cr);
        litFill(cr, x - half, 0, x + half, 0, needles, 0.25, 0.4);
        inkStroke(cr, needles, std::max(1.0, s * 0.018));
        // The snow covers the upper 55% of the tier with a wavy lower edge. It belongs inside the
        // loop so that the next tier overlaps it like the needles.
        if (snowy) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x + half * 0.25, top + (base - top) * 0.3, x + half * 0.45, top + (base - top) * 0.45,
                           x + half * 0.55, top + (base - top) * 0.55);
            cairo_curve_to(cr, x + half * 0.2, top + (base - top) * 0.48, x - half * 0.2, top + (base - top) * 0.62,
                           x - half * 0.55, top + (base - top) * 0.55);
            cairo_curve_to(cr, x - half * 0.45, top + (base - top) * 0.45, x - half * 0.25, top + (base - top) * 0.3,
                           x, top);
            cairo_close_path(cr);
            setSource(cr, hex(0xF6FBFF));
            cairo_fill(cr);
        }
    }
}

void bush(cairo_t* cr, double x, double y, double size, Rgb leaves, Dice& dice) {
    const double s = size;
    groundShadow(cr, x + s * 0.08, y, s * 0.55, s * 0.14, 0.28);
    const int puffs = 3 + dice.below(2);
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < puffs; ++i) {
        // Spreads the puffs evenly about the middle: three give t = -1/3, 0 and 1/3. The cosine
        // lifts the centre puff to 0.34 of the size and the outer two to 0.28, before a shift of
        // up to 2 pixels, which makes a low dome.
        const double t = (i + 0.5) / puffs - 0.5;
        at.push_back({x + t * s * 0.8, y - s * (0.22 + 0.12 * std::cos(t * M_PI)) + dice.uniform(-2, 2)});
    }
    cairo_new_path(cr);
    for (auto [px, py] : at) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, s * 0.27 + 1.5, 0, 2 * M_PI);
    }
    setSource(cr, mix(shade(leaves, -0.6), kInk, 0.3), 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);
    for (auto [px, py] : at) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, s * 0.27, 0, 2 * M_PI);
    }
    litFill(cr, x - s * 0.4, y - s * 0.5, x + s * 0.3, y, leaves, 0.3, 0.3);
    cairo_new_path(cr);
    for (auto [px, py] : at) {
        ellipse(cr, px - s * 0.08, py - s * 0.1, s * 0.11, s * 0.07);
        setSource(cr, shade(leaves, 0.45), 0.5);
        cairo_fill(cr);
    }
}

// Here (x, y) is the centre of the bloom, not a foot on the ground. A petal's offset of 0.55 r
// plus its radius of 0.45 r is exactly r, so the flower is `size` across. The first petal points
// straight up and the others follow at 72° steps.
void flower(cairo_t* cr, double x, double y, double size, Rgb petals) {
    const double r = size * 0.5;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        cairo_arc(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.45, 0, 2 * M_PI);
        setSource(cr, petals);
        cairo_fill(cr);
    }
    // The petals stop 0.1 r short of the centre, so this disc has to come last to cover the gap
    // and their inner ends.
    cairo_arc(cr, x, y, r * 0.32, 0, 2 * M_PI);
    setSource(cr, hex(0xFFD23A));
    cairo_fill(cr);
}

// Five blades fan out from nearly one root. With size 20 the middle one is 20 tall and upright,
// while the outermost are 14 tall and lean 8.8 sideways. The save and restore keep the round line
// cap from reaching later drawing.
void grassTuft(cairo_t* cr, double x, double y, double size, Rgb blade) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -2; i <= 2; ++i) {
        const double lean = i * size * 0.22;
        cairo_move_to(cr, x + i * size * 0.08, y);
        cairo_curve_to(cr, x + i * size * 0.1, y - size * 0.5, x + lean * 0.8, y - size * 0.8, x + lean,
                       y - size * (1.0 - std::abs(i) * 0.15));
        // The remainder is -1 or 1 for the two odd blades, both counting as true, so dark and
        // light alternate on either side of the middle.
        setSource(cr, i % 2 ? shade(blade, -0.15) : shade(blade, 0.15));
        cairo_set_line_width(cr, std::max(1.2, size * 0.12));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void rock(cairo_t* cr, double x, double y, double size, Rgb stone, Dice& dice) {
    const double s = size;
    groundShadow(cr, x + s * 0.1, y, s * 0.6, s * 0.15, 0.3);
    // The centre is raised by a little less than the vertical radius, so the stone's base dips
    // slightly below y and looks settled in the ground.
    blobPath(cr, x, y - s * 0.28, s * 0.5, s * 0.32, dice, 0.16, 7);
    litFill(cr, x - s * 0.5, y - s * 0.6, x + s * 0.4, y, stone, 0.3, 0.35);
    inkStroke(cr, stone, std::max(1.0, s * 0.04));
    ellipse(cr, x - s * 0.15, y - s * 0.42, s * 0.18, s * 0.08);
    setSource(cr, shade(stone, 0.5), 0.5);
    cairo_fill(cr);
}

void mushroom(cairo_t* cr, double x, double y, double size, Rgb cap) {
    const double s = size;
    groundShadow(cr, x + s * 0.05, y, s * 0.35, s * 0.1, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.12, y);
    cairo_curve_to(cr, x - s * 0.14, y - s * 0.25, x - s * 0.1, y - s * 0.45, x - s * 0.08, y - s * 0.5);
    cairo_line_to(cr, x + s * 0.08, y - s * 0.5);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.45, x + s * 0.14, y - s * 0.25, x + s * 0.12, y);
    cairo_close_path(cr);
    litFill(cr, x - s * 0.14, 0, x + s * 0.14, 0, hex(0xF6EEDC), 0.1, 0.2);
    inkStroke(cr, hex(0xC8B8A0), std::max(1.0, s * 0.03));
    // The cap follows the stem because its underside, about 0.4 of the size above the ground, must
    // hide the stem's flat top at 0.5.
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.4, y - s * 0.45);
    cairo_curve_to(cr, x - s * 0.4, y - s * 0.95, x + s * 0.4, y - s * 0.95, x + s * 0.4, y - s * 0.45);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.38, x - s * 0.2, y - s * 0.38, x - s * 0.4, y - s * 0.45);
    cairo_close_path(cr);
    litFill(cr, x - s * 0.4, y - s * 0.9, x + s * 0.3, y - s * 0.4, cap, 0.25, 0.3);
    inkStroke(cr, cap, std::max(1.0, s * 0.03));
    // Offsets and radii are fractions of the size. The first entry names the tuple type, which the
    // plain braces after it rely on.
    for (auto [dx, dy, r] : {std::tuple{-0.18, -0.68, 0.07}, {0.12, -0.76, 0.06}, {0.22, -0.55, 0.05}}) {
        cairo_arc(cr, x + dx * s, y + dy * s, r * s, 0, 2 * M_PI);
        setSource(cr, hex(0xFFFFFF), 0.9);
        cairo_fill(cr);
    }
}

void cactus(cairo_t* cr, double x, double y, double size, Dice& dice) {
    const double s = size;
    const Rgb green = hex(0x4E9A48);
    groundShadow(cr, x + s * 0.1, y, s * 0.3, s * 0.08, 0.3);
    // Each limb is a thick round-capped line: an outline pass, then a lit fill pass.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The limb lambda captures this by reference and the loop below reuses it as its counter, so
    // the same calls first draw outlines and then fills. Finishing every outline first lets the
    // fills cover the lines where arms meet the trunk.
    int pass = 0;
    auto limb = [&](double x0, double y0, double x1, double y1, double w) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        if (pass == 0) {
            setSource(cr, mix(shade(green, -0.6), kInk, 0.3));
            cairo_set_line_width(cr, w + 3);
            cairo_stroke(cr);
            return;
        }
        cairo_pattern_t* g = linearGradient(x0 - w / 2, 0, x0 + w / 2, 0,
                                            {{0, shade(green, 0.3)}, {0.5, green}, {1, shade(green, -0.3)}});
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
    };
    const double w = s * 0.2, armL = s * dice.uniform(0.35, 0.55), armR = s * dice.uniform(0.45, 0.65);
    for (pass = 0; pass < 2; ++pass) {
        // Round caps add half the width at each end, so the line is shortened to match: with size
        // 100 it runs from 10 to 90 and the filled trunk covers 0 to 100.
        limb(x, y - w / 2, x, y - s + w / 2, w);
        limb(x - s * 0.22, y - armL, x - s * 0.22, y - armL - s * 0.25, w * 0.7);
        // The connector stops 0.3 w from the trunk's axis, well inside its half-width of 0.5 w, so
        // no gap shows. It starts where the upright does, and the two round caps form the elbow.
        limb(x - s * 0.22, y - armL, x - w * 0.3, y - armL, w * 0.7);
        limb(x + s * 0.22, y - armR, x + s * 0.22, y - armR - s * 0.2, w * 0.7);
        limb(x + s * 0.22, y - armR, x + w * 0.3, y - armR, w * 0.7);
    }
    cairo_arc(cr, x, y - s + w * 0.4, w * 0.22, 0, 2 * M_PI);
    setSource(cr, hex(0xFF6FA0));
    cairo_fill(cr);
}

void crystals(cairo_t* cr, double x, double y, double size, Rgb ice, Dice& dice) {
    const double s = size;
    groundShadow(cr, x, y, s * 0.5, s * 0.12, 0.25);
    const int n = 3 + dice.below(3);
    for (int i = 0; i < n; ++i) {
        // Places the crystals from -0.5 to 0.5; the test keeps a count of one from dividing by
        // zero. With three, t is -0.5, 0 and 0.5, so the outer ones reach at most 0.6 of the
        // middle one's largest height and lean outwards.
        const double t = n == 1 ? 0 : (i / (n - 1.0) - 0.5);
        const double lean = t * 0.9 + dice.uniform(-0.15, 0.15);
        const double h = s * (1.0 - std::abs(t) * 0.8) * dice.uniform(0.75, 1.0), w = s * dice.uniform(0.14, 0.2);
        cairo_save(cr);
        // Moving the origin to the foot makes each prism turn about its base, so it stays planted
        // while it leans.
        cairo_translate(cr, x + t * s * 0.5, y);
        cairo_rotate(cr, lean * 0.6);
        // A hexagonal prism seen from the side: two faces and a pointed tip.
        cairo_new_path(cr);
        cairo_move_to(cr, -w, 0);
        cairo_line_to(cr, -w, -h * 0.75);
        cairo_line_to(cr, 0, -h);
        cairo_line_to(cr, w, -h * 0.75);
        cairo_line_to(cr, w, 0);
        cairo_close_path(cr);
        setSource(cr, shade(ice, -0.2), 0.92);
        cairo_fill_preserve(cr);
        setSource(cr, shade(ice, -0.55), 0.9);
        cairo_set_line_width(cr, std::max(1.0, s * 0.025));
        cairo_stroke(cr);
        // Repaints the left half in a lighter tone over the complete dark shape, which gives the
        // lit face and leaves the right one in shade.
        cairo_move_to(cr, -w, 0);
        cairo_line_to(cr, -w, -h * 0.75);
        cairo_line_to(cr, 0, -h);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        setSource(cr, shade(ice, 0.45), 0.9);
        cairo_fill(cr);
        cairo_move_to(cr, -w * 0.6, -h * 0.1);
        cairo_line_to(cr, -w * 0.6, -h * 0.68);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_set_line_width(cr, std::max(1.0, w * 0.22));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    glow(cr, x, y - s * 0.5, s * 0.7, shade(ice, 0.5), 0.22);
}

void lollipop(cairo_t* cr, double x, double y, double size, Rgb a, Rgb b) {
    // The disc's top is exactly `size` above the foot: with size 100 its radius is 30 and its
    // centre is at 70. The stick runs up to that centre, and the disc painted afterwards hides its
    // upper part.
    const double s = size, r = s * 0.3, cy = y - s + r;
    groundShadow(cr, x + s * 0.05, y, s * 0.2, s * 0.06, 0.25);
    cairo_rectangle(cr, x - s * 0.03, cy, s * 0.06, y - cy);
    setSource(cr, hex(0xFFFDF6));
    cairo_fill_preserve(cr);
    inkStroke(cr, hex(0xC8B8C0), 1);
    cairo_arc(cr, x, cy, r, 0, 2 * M_PI);
    setSource(cr, a);
    cairo_fill_preserve(cr);
    inkStroke(cr, a, std::max(1.0, s * 0.025));
    // The swirl.
    cairo_new_path(cr);
    // The radius grows in step with the angle, from the centre to the rim over 2.8 turns. On an
    // empty path the first line_to only sets the starting point, so no separate move is needed.
    for (double t = 0; t < 5.6 * M_PI; t += 0.15) {
        const double rr = r * t / (5.6 * M_PI);
        cairo_line_to(cr, x + rr * std::cos(t), cy + rr * std::sin(t));
    }
    setSource(cr, b);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    ellipse(cr, x - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

void candyCane(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    groundShadow(cr, x, y, s * 0.2, s * 0.06, 0.25);
    // Stroking consumes the path, so each of the three passes rebuilds it. From pi to 2 pi the arc
    // goes over the top, because y points down.
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - s * 0.7);
        cairo_arc(cr, x + s * 0.16, y - s * 0.7, s * 0.16, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + s * 0.32, y - s * 0.6);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    shape();
    setSource(cr, hex(0x8A2A48));
    cairo_set_line_width(cr, s * 0.13);
    cairo_stroke(cr);
    shape();
    setSource(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    shape();
    // Red dashes reuse the white pass's width of 0.1. They need flat ends: round caps would
    // lengthen each dash by 0.05 at both ends and close the gaps of 0.07.
    const double dashes[2] = {s * 0.07, s * 0.07};
    cairo_set_dash(cr, dashes, 2, 0);
    setSource(cr, hex(0xE8304A));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    // Back to solid lines, since the dash pattern would otherwise carry over into the next stroke.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void snowman(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    groundShadow(cr, x + s * 0.1, y, s * 0.4, s * 0.1, 0.3);
    const Rgb snow = hex(0xF4F8FF);
    // Balls are stacked from the ground up, each overlapping the one below: the lowest reaches
    // 0.52 and the next starts at 0.42. The head tops out at 1.02, slightly above `size`.
    for (auto [cy, r] : {std::pair{y - s * 0.25, s * 0.27}, {y - s * 0.62, s * 0.2}, {y - s * 0.88, s * 0.14}}) {
        cairo_arc(cr, x, cy, r, 0, 2 * M_PI);
        litFill(cr, x - r, cy - r, x + r, cy + r, snow, 0.1, 0.22);
        inkStroke(cr, hex(0x8FA8C8), std::max(1.0, s * 0.02));
    }
    // Carrot nose, coal eyes, a red scarf.
    cairo_move_to(cr, x + s * 0.02, y - s * 0.87);
    cairo_line_to(cr, x + s * 0.2, y - s * 0.85);
    cairo_line_to(cr, x + s * 0.02, y - s * 0.83);
    setSource(cr, hex(0xF08A24));
    cairo_fill(cr);
    for (double dx : {-0.05, 0.05}) {
        cairo_arc(cr, x + dx * s, y - s * 0.92, s * 0.02, 0, 2 * M_PI);
        setSource(cr, hex(0x222222));
        cairo_fill(cr);
    }
    // The scarf spans heights 0.70 to 0.77, covering the join where the head's lower edge at 0.74
    // meets the body.
    roundedRect(cr, x - s * 0.17, y - s * 0.77, s * 0.34, s * 0.07, s * 0.03);
    setSource(cr, hex(0xD8343C));
    cairo_fill(cr);
}

void pumpkin(cairo_t* cr, double x, double y, double size) {
    const double s = size;
    groundShadow(cr, x + s * 0.05, y, s * 0.5, s * 0.12, 0.3);
    const Rgb orange = hex(0xF08A24);
    // The middle lobe comes last so that it lies in front of both side lobes. All three use the
    // same gradient ends, so the light runs across the pumpkin as a whole instead of restarting in
    // each lobe.
    for (double dx : {-0.22, 0.22, 0.0}) {
        ellipse(cr, x + dx * s, y - s * 0.3, s * (dx == 0 ? 0.24 : 0.26), s * 0.3);
        litFill(cr, x - s * 0.4, y - s * 0.6, x + s * 0.4, y, orange, 0.25, 0.3);
        inkStroke(cr, orange, std::max(1.0, s * 0.03));
    }
    cairo_move_to(cr, x, y - s * 0.58);
    cairo_curve_to(cr, x + s * 0.02, y - s * 0.7, x + s * 0.08, y - s * 0.76, x + s * 0.12, y - s * 0.78);
    setSource(cr, hex(0x4E7A2A));
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Only the centres are kept within the rectangle, so a patch can spill past its edges by up to
// rMax. Where patches overlap their tints build up, so `alpha` is the peak of a single patch, not
// of the result.
void patches(cairo_t* cr, double x, double y, double w, double h, int count, Rgb light, Rgb dark, double rMin,
             double rMax, double alpha, Dice& dice) {
    for (int i = 0; i < count; ++i) {
        const double px = dice.uniform(x, x + w), py = dice.uniform(y, y + h);
        const double r = dice.uniform(rMin, rMax);
        const Rgb c = dice.chance(0.5) ? light : dark;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // Flattens the patch to between 0.45 and 0.8 of its width. The gradient is created and set
        // after this, so its fade follows the same oval.
        cairo_scale(cr, 1.0, dice.uniform(0.45, 0.8));
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, alpha * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

void Scenery::draw(cairo_t* cr) {
    // Lower keys are painted first and higher ones overlap them. The sort is stable, so equal keys
    // keep the order in which they were added; the map adds lands in ascending order, and ties
    // therefore fall the same way in neighbouring pictures.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    for (const Item& item : items_) {
        // Several props leave the line cap, width or join changed, so each item gets its own saved
        // state and cannot alter how the next one is drawn.
        cairo_save(cr);
        item.draw(cr);
        cairo_restore(cr);
    }
}

}  // namespace content::bg
