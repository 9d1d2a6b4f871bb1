// Material bubbles: wood, stone, ice and the clear soap bubble.
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/Creatures.h"
#include "content/generator/bubbles/OddBubbles.h"

#include <cmath>
#include <random>

namespace content::bubbles {

using art::hex;
using art::setSource;
using art::shade;

namespace {

// A closed wobbly circle: radius varies with two slow waves, so rings and
// outlines look grown rather than drawn with a compass.
void wobblyCircle(cairo_t* cr, double cx, double cy, double radius, double amount, double phase) {
    // Only appends to the current path; the caller clears it beforehand and then fills, strokes or
    // clips the result.
    cairo_new_sub_path(cr);
    const int steps = 72;
    // Step 72 lands on the same point as step 0, because both waves in k make whole numbers of
    // turns, so the outline closes without a seam.
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        // The weights 0.6 and 0.4 add up to 1, so k stays between 1 - amount and 1 + amount: with
        // amount 0.025 the outline strays at most 2.5 percent from its radius.
        const double k = 1 + amount * (std::sin(3 * a + phase) * 0.6 + std::sin(5 * a + 2 * phase) * 0.4);
        const double x = cx + std::cos(a) * radius * k, y = cy + std::sin(a) * radius * k;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A jagged crack from (x0, y0) heading at `angle` for `length`.
void crack(cairo_t* cr, std::mt19937& rng, double x0, double y0, double angle, double length, int segments) {
    std::uniform_real_distribution<double> turn(-0.55, 0.55);
    // The move starts a separate subpath, so several cracks can be gathered in one path and
    // stroked together by the caller.
    cairo_move_to(cr, x0, y0);
    double x = x0, y = y0, a = angle;
    for (int i = 0; i < segments; ++i) {
        // Turns add up, so the line wanders instead of shaking about one heading. Each segment
        // uses one random number, so a changed segment count also reshapes later cracks that share
        // the generator.
        a += turn(rng);
        x += std::cos(a) * length / segments;
        y += std::sin(a) * length / segments;
        cairo_line_to(cr, x, y);
    }
}

}  // namespace

// Paints from back to front: bark, face, rings, pith, cracks and edge lines, then the optional
// hollow and star, which cover the middle of all that, and the gloss last. The outer save and
// restore keep line widths, joins and sources from leaking to the caller.
void woodBubble(cairo_t* cr, double cx, double cy, double r, bool withStar) {
    cairo_save(cr);
    // A constant seed in a local generator gives the same cracks on every call, so redrawing the
    // bubble does not make them jump.
    std::mt19937 rng(1501);
    // Bark.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setSource(cr, hex(0x5A3416));
    cairo_fill(cr);
    // Cut face, lit from the upper left.
    const double face = r * 0.84;
    cairo_new_path(cr);
    wobblyCircle(cr, cx, cy, face, 0.025, 0.7);
    // The small inner circle sits up and to the left, about 0.46 r from the centre, and still lies
    // inside the outer one, so the gradient covers the whole face. Where the wobble pushes the
    // outline past the outer circle, the last stop's colour simply continues.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.35 * r, 0.05 * r, cx, cy, face);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.84, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.86, 0.64, 0.38);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.66, 0.43, 0.22);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as source, so ours can be dropped here;
    // every gradient below follows the same pattern of ownership.
    cairo_pattern_destroy(g);
    // Growth rings round a pith set slightly off centre.
    const double px = cx + 0.06 * r, py = cy + 0.04 * r;
    cairo_set_line_width(cr, 1.1);
    // Ring radii run from 0.16 to 0.8 of the face. Even the largest, with its 4 percent wobble and
    // the pith's offset, reaches only about 0.77 r, inside the face's smallest radius of about
    // 0.82 r. The changing phase keeps the rings from being scaled copies of each other.
    for (int i = 1; i <= 5; ++i) {
        cairo_new_path(cr);
        wobblyCircle(cr, px, py, face * (0.16 * i), 0.04, i * 1.3);
        setSource(cr, hex(0x8A5428), 0.75);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, px, py, 0.05 * r, 0, 2 * M_PI);
    setSource(cr, hex(0x6B3D18));
    cairo_fill(cr);
    // Two drying cracks from the rim inward.
    setSource(cr, hex(0x4A2A10), 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    // The start lies at angle 0.5 and the heading is that angle plus half a turn, so the crack
    // runs towards the centre; the second one does the same from 3.6. If this one ran straight it
    // would end at 0.95 - 0.45 = 0.5 of the face radius.
    crack(cr, rng, cx + face * 0.95 * std::cos(0.5), cy + face * 0.95 * std::sin(0.5), M_PI + 0.5, face * 0.45, 4);
    crack(cr, rng, cx + face * 0.95 * std::cos(3.6), cy + face * 0.95 * std::sin(3.6), 3.6 - M_PI, face * 0.3, 3);
    cairo_stroke(cr);
    // Bark edge lines.
    cairo_new_path(cr);
    // Radius, amount and phase must match the filled face above, or this line would no longer
    // follow its edge.
    wobblyCircle(cr, cx, cy, face, 0.025, 0.7);
    setSource(cr, hex(0x3A200C));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 0.7, 0, 2 * M_PI);
    setSource(cr, hex(0x2E1808));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    if (withStar) {
        // A carved hollow for the star.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 0.5 * r, 0, 2 * M_PI);
        // The lighter end of the gradient is at the lower right, opposite to the face's highlight,
        // which makes the disc read as a dip rather than a bump.
        cairo_pattern_t* hollow = cairo_pattern_create_radial(cx + 0.1 * r, cy + 0.12 * r, 0.1 * r, cx, cy, 0.5 * r);
        cairo_pattern_add_color_stop_rgb(hollow, 0, 0.42, 0.24, 0.1);
        cairo_pattern_add_color_stop_rgb(hollow, 1, 0.25, 0.13, 0.05);
        cairo_set_source(cr, hollow);
        cairo_fill(cr);
        cairo_pattern_destroy(hollow);
        happyStar(cr, cx, cy, 0.46 * r);
    }
    glossHighlight(cr, cx, cy, r, 0.45);
    cairo_restore(cr);
}

void stoneBubble(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    std::mt19937 rng(3601);
    cairo_new_path(cr);
    // The largest reach is 0.985 * 1.012 = 0.997 r, so the wobble never leaves the bubble's
    // radius.
    wobblyCircle(cr, cx, cy, r * 0.985, 0.012, 2.1);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0.05 * r, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.8, 0.8, 0.83);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.55, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.3, 0.35);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // Uses up the outline kept by the preserving fill and holds grain, chips, cracks and shadow
    // inside the stone until the matching restore.
    cairo_clip(cr);
    // Speckles of darker and lighter grain.
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 70; ++i) {
        // Positions are drawn from the square around the stone, so roughly a fifth of the speckles
        // fall in its corners and are cut away by the clip.
        const double x = cx + u(rng) * r, y = cy + u(rng) * r;
        const double s = 0.6 + 0.9 * (u(rng) + 1) / 2;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, s, 0, 2 * M_PI);
        if (i % 3 == 0)
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        else
            cairo_set_source_rgba(cr, 0.15, 0.15, 0.2, 0.22);
        cairo_fill(cr);
    }
    // Flat facets: a few darker chips, as a rough rock has.
    const double chips[3][3] = {{0.45, 0.35, 0.3}, {-0.5, 0.45, 0.25}, {0.35, -0.55, 0.22}};
    // Each row holds the x offset, y offset and radius as fractions of r.
    for (const auto& c : chips) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + c[0] * r, cy + c[1] * r, c[2] * r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.25, 0.16);
        cairo_fill(cr);
    }
    // Cracks: a dark line with a lit lower lip gives them depth.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        // Seeding anew in each pass makes both passes trace identical cracks. A generator kept
        // across passes would give the light line a different shape from the dark one.
        std::mt19937 crackRng(77);
        cairo_save(cr);
        // The shift has to come before the path is built, since cairo transforms points as they
        // are added. The light copy goes down first so that the dark line covers all but its lower
        // right edge.
        if (pass == 0) cairo_translate(cr, 0.6, 0.9);
        cairo_new_path(cr);
        crack(cr, crackRng, cx - 0.2 * r, cy - 0.92 * r, 1.35, 1.0 * r, 6);
        crack(cr, crackRng, cx + 0.9 * r, cy + 0.1 * r, M_PI + 0.2, 0.55 * r, 4);
        crack(cr, crackRng, cx - 0.88 * r, cy + 0.3 * r, -0.1, 0.35 * r, 3);
        if (pass == 0)
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        else
            cairo_set_source_rgba(cr, 0.12, 0.12, 0.16, 0.95);
        cairo_set_line_width(cr, pass == 0 ? 1.0 : 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Shadow inside the lower edge.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx, cy - 0.3 * r, 0.8 * r, cx, cy - 0.3 * r, 1.3 * r);
    // The gradient's centre is raised by 0.3 r, which makes the shade one-sided: the bottom of the
    // stone is 1.3 r away and gets the full 0.6, while the top is 0.7 r away and gets none.
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0.1, 0.1, 0.14, 0);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0.1, 0.1, 0.14, 0.6);
    cairo_set_source(cr, shadow);
    // Paint needs no path and fills the whole clip, so it must run before the restore below.
    cairo_paint(cr);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The same wobble drawn 0.6 further in, half the line width, so the stroke's outer edge meets
    // the edge of the fill.
    wobblyCircle(cr, cx, cy, r * 0.985 - 0.6, 0.012, 2.1);
    setSource(cr, hex(0x2C2C34));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    glossHighlight(cr, cx, cy, r, 0.35);
    cairo_restore(cr);
}

void iceBubble(cairo_t* cr, double cx, double cy, double r, bool withStar) {
    cairo_save(cr);
    if (withStar) {
        // The star is frozen in first; the ice is laid over it.
        happyStar(cr, cx, cy + 0.02 * r, 0.5 * r);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.35 * r, 0.05 * r, cx, cy, r);
    // With a star inside, the middle of the ice is made thinner so the star shows through; the rim
    // stays at 0.95 either way.
    const double core = withStar ? 0.38 : 0.7;
    cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.99, 1.0, core);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.62, 0.9, 0.98, withStar ? 0.55 : 0.78);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.68, 0.86, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Two restores follow but only one save stands above, so the pairing relies on clipToDisc
    // pushing a state of its own.
    clipToDisc(cr, cx, cy, r);
    // Frost: fine white grains thickest near the rim.
    std::mt19937 rng(1701);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 110; ++i) {
        const double a = u(rng) * 2 * M_PI;
        // The square root spreads grains evenly by area, with half of them beyond 0.71 r; a plain
        // random distance would crowd them at the centre.
        const double d = std::sqrt(u(rng)) * r;
        cairo_new_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 0.5 + u(rng) * 0.8, 0, 2 * M_PI);
        // Opacity grows with the square of the distance: 0.12 at the centre, about 0.23 halfway
        // out and 0.57 at the rim.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12 + 0.45 * (d / r) * (d / r));
        cairo_fill(cr);
    }
    // Crystal facets: straight white edges meeting off centre.
    const double hubX = cx + 0.18 * r, hubY = cy + 0.22 * r;
    const double spokes[6] = {-2.6, -1.4, -0.3, 0.9, 1.9, 2.8};
    cairo_set_line_width(cr, 1.0);
    for (double a : spokes) {
        cairo_new_path(cr);
        cairo_move_to(cr, hubX, hubY);
        // The angles are taken about the disc's centre, not the hub, so each edge ends exactly on
        // the rim although it starts off centre.
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_set_source_rgba(cr, 1, 1, 1, withStar ? 0.28 : 0.45);
        cairo_stroke(cr);
    }
    // A frosted rim.
    radialGlow(cr, cx, cy, 0.72 * r, r, {1, 1, 1}, 0.0, 0.55);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 0.7, 0, 2 * M_PI);
    setSource(cr, hex(0x4FA8CC), 0.95);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    glossHighlight(cr, cx, cy, r, 1.0);
    cairo_restore(cr);
}

void clearBubble(cairo_t* cr, double cx, double cy, double r, bool withStar) {
    cairo_save(cr);
    // Nearly empty inside: a breath of white so it shows on any background.
    radialGlow(cr, cx, cy, 0.2 * r, r, {0.85, 0.92, 1.0}, 0.06, 0.28);
    if (withStar) happyStar(cr, cx, cy + 0.04 * r, 0.52 * r);
    // The soap film's rainbow sheen round the rim.
    cairo_pattern_t* film = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    // The gradient runs between the corners of the bounding square, which the round rim does not
    // reach. The ring only shows about 0.15 to 0.85 of it, so the two end colours appear blended
    // with their neighbours.
    cairo_pattern_add_color_stop_rgba(film, 0.0, 1.0, 0.55, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(film, 0.3, 0.55, 0.85, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(film, 0.55, 0.6, 1.0, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(film, 0.8, 1.0, 0.9, 0.45, 0.9);
    cairo_pattern_add_color_stop_rgba(film, 1.0, 0.8, 0.55, 1.0, 0.9);
    cairo_set_source(cr, film);
    cairo_new_path(cr);
    // A width of 3 about r - 1.6 covers r - 3.1 to r - 0.1. The white line that follows covers r -
    // 1 to r, brightening the outermost part of the film.
    cairo_arc(cr, cx, cy, r - 1.6, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(film);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // A thin inner ring: the far side of the film.
    cairo_new_path(cr);
    // With y pointing down, 0.1 to 0.9 of pi is the lower part of the circle, so this ring is an
    // open arc along the bottom.
    cairo_arc(cr, cx + 0.04 * r, cy + 0.05 * r, 0.8 * r, 0.1 * M_PI, 0.9 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    glossHighlight(cr, cx, cy, r, 1.0);
    cairo_restore(cr);
}

}  // namespace content::bubbles
