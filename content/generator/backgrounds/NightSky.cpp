/*
 * Paints a night scene in layers, back to front: paintNightSky lays gradient, haze, star band,
 * stars, beam and moon over one another, and the cloud, ridge and tree functions add to whatever
 * is already there. Placement comes from Dice, seeded from the settings or passed in by the
 * caller, so the number and order of draws shape the picture. Crest turns a shape number into a
 * skyline, which lets ridges, trees and ridgeY agree on one height without sharing state.
 */
#include "content/generator/backgrounds/NightSky.h"

#include <cmath>
#include <vector>

namespace content::bg {

using namespace art;

namespace {

// A ridge's crest height at x: a few overlapping swells with a seeded phase.
struct Crest {
    // The period divides x inside the sine, so it is pixels per radian: a value of 120 repeats
    // about every 754 pixels.
    double phase[3], period[3], weight[3];
    explicit Crest(unsigned shape) {
        Dice dice(shape);
        for (int i = 0; i < 3; ++i) {
            phase[i] = dice.uniform(0, 2 * M_PI);
            period[i] = dice.uniform(120, 420) / (i + 1);
            weight[i] = 1.0 / (i + 1);
        }
    }
    // The weights add up to 1 + 0.5 + 0.333, about 1.83, so the division brings the result to
    // roughly -1 … 1 and callers can scale it by their own bump height.
    double at(double x) const {
        double v = 0;
        for (int i = 0; i < 3; ++i) v += weight[i] * std::sin(x / period[i] + phase[i]);
        return v / 1.83;
    }
};

}  // namespace

void moon(cairo_t* cr, double x, double y, double r) {
    glow(cr, x, y, r * 4.2, hex(0xBFC8FF), 0.28);
    glow(cr, x, y, r * 1.9, hex(0xFFF4D6), 0.45);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The inner circle sits up and left of the centre, which moves the brightest spot there and
    // makes the disc look round.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.99, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.98, 0.93, 0.78);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.82, 0.62);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Craters: soft darker discs with a lit lower rim.
    const double craters[5][3] = {{-0.3, -0.2, 0.22}, {0.25, 0.1, 0.16}, {-0.05, 0.42, 0.13}, {0.38, -0.36, 0.1},
                                  {-0.48, 0.24, 0.09}};
    for (const auto& c : craters) {
        const double cx = x + c[0] * r, cy = y + c[1] * r, cr0 = c[2] * r;
        cairo_arc(cr, cx, cy, cr0, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.78, 0.68, 0.5, 0.45);
        cairo_fill(cr);
        // Cairo's y axis points down, so this arc from 36° to 144° runs along the bottom of the
        // crater.
        cairo_arc(cr, cx, cy, cr0, 0.2 * M_PI, 0.8 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.95, 0.55);
        cairo_set_line_width(cr, std::max(1.0, r * 0.025));
        cairo_stroke(cr);
    }
}

void paintNightSky(cairo_t* cr, int w, int h, const NightSky& sky) {
    Dice dice(sky.seed);
    fillVertical(cr, 0, 0, w, h, {{0, sky.top}, {0.55, sky.middle}, {1, sky.bottom}});
    // Haze: large faint violet and teal glows.
    const Rgb haze[3] = {hex(0x8A5AD8), hex(0x3A8AD0), hex(0xC05AB0)};
    for (int i = 0; i < 7; ++i)
        glow(cr, dice.uniform(0, w), dice.uniform(h * 0.1, h * 0.8), dice.uniform(160, 340), haze[dice.below(3)],
             dice.uniform(0.08, 0.16));
    // A faint band of stars across the sky.
    cairo_save(cr);
    // The squash turns a round glow into a long flat one, and the rotation, about 29°
    // anticlockwise, raises its right end.
    cairo_translate(cr, w * 0.5, h * 0.35);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1, 0.22);
    glow(cr, 0, 0, w * 0.9, hex(0xB8B0FF), 0.1);
    cairo_restore(cr);
    starfield(cr, 0, 0, w, h * 0.85, sky.stars, dice, 3.0, sky.starBrightness);
    // Moonbeam: a wide soft cone falling from the moon towards the lower middle.
    cairo_save(cr);
    // With w = h = 1000 and the moon at (200, 200), the beam heads along (300, 800), about 69°
    // below horizontal, and is 1.2 × 854 = 1025 long, so it runs past the bottom edge.
    const double bx = w * 0.5 - sky.moonX, by = h - sky.moonY;
    const double angle = std::atan2(by, bx), len = std::hypot(bx, by) * 1.2;
    cairo_translate(cr, sky.moonX, sky.moonY);
    cairo_rotate(cr, angle);
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, len, 0);
    // The four cones overlap along the axis, so each stays very faint: at the moon, four layers of
    // 0.05 build up to about 0.19.
    cairo_pattern_add_color_stop_rgba(beam, 0, 0.85, 0.88, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(beam, 1, 0.85, 0.88, 1, 0);
    // Nested cones of faint light, so the beam has soft edges.
    for (double spread : {0.12, 0.2, 0.28, 0.36}) {
        cairo_move_to(cr, 0, -sky.moonRadius * 0.5);
        cairo_line_to(cr, len, -len * spread);
        cairo_line_to(cr, len, len * spread);
        cairo_line_to(cr, 0, sky.moonRadius * 0.5);
        cairo_close_path(cr);
        cairo_set_source(cr, beam);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(beam);
    cairo_restore(cr);
    // Drawn last so the disc hides the blunt start of the beam.
    moon(cr, sky.moonX, sky.moonY, sky.moonRadius);
}

void moonlitClouds(cairo_t* cr, int w, double y0, double y1, int count, double alpha, Dice& dice) {
    for (int i = 0; i < count; ++i) {
        const double x = dice.uniform(-60, w + 60), y = dice.uniform(y0, y1), cw = dice.uniform(180, 360);
        cloud(cr, x, y, cw, cw * dice.uniform(0.18, 0.26), hex(0xA8A4EC), hex(0x2E2A68), alpha, dice);
    }
}

double ridgeY(double x, double crestY, double bumps, unsigned shape) {
    return crestY + bumps * Crest(shape).at(x);
}

void ridge(cairo_t* cr, int w, double crestY, double bumps, double bottomY, Rgb fill, Rgb rim, unsigned shape) {
    const Crest crest(shape);
    std::vector<std::pair<double, double>> line;
    // The crest overruns both sides by a few pixels, which keeps the fill's side edges and the
    // rim's ends out of the picture.
    for (double x = -10; x <= w + 10; x += 6) line.push_back({x, crestY + bumps * crest.at(x)});
    cairo_new_path(cr);
    for (auto [x, y] : line) cairo_line_to(cr, x, y);
    cairo_line_to(cr, w + 10, bottomY);
    cairo_line_to(cr, -10, bottomY);
    cairo_close_path(cr);
    cairo_pattern_t* g = linearGradient(0, crestY - bumps, 0, bottomY, {{0, shade(fill, 0.12)}, {1, shade(fill, -0.3)}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    // Half the line width of 3 is added to y, so the rim lies just inside the silhouette instead
    // of thickening it.
    for (auto [x, y] : line) cairo_line_to(cr, x, y + 1.5);
    setSource(cr, rim, 0.75);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void treeLine(cairo_t* cr, int w, double crestY, double bumps, unsigned shape, int count, Rgb fill, Dice& dice) {
    const Crest crest(shape);
    for (int i = 0; i < count; ++i) {
        // Trees match a ridge only if crestY, bumps and shape are the same as for that ridge; the
        // extra 6 sinks their feet below its crest.
        const double x = dice.uniform(0, w), base = crestY + bumps * crest.at(x) + 6, s = dice.uniform(30, 70);
        setSource(cr, fill);
        if (dice.chance(0.5)) {
            cairo_move_to(cr, x - s * 0.28, base);
            cairo_line_to(cr, x, base - s * 1.1);
            cairo_line_to(cr, x + s * 0.28, base);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, x - s * 0.05, base - s * 0.5, s * 0.1, s * 0.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, base - s * 0.6, s * 0.3, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x - s * 0.18, base - s * 0.48, s * 0.22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + s * 0.18, base - s * 0.5, s * 0.22, 0, 2 * M_PI);
        }
        cairo_fill(cr);
    }
}

}  // namespace content::bg
