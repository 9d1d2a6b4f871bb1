// "kaisjiem1": the living night sky behind the title screen (and behind the
// level map): stars twinkling over the upper part of the screen, two shooting
// stars a loop, and soap bubbles drifting up from the valley. Its origin is
// the middle of the 720 × 1280 screen.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/ArmatureJson.h"
#include "content/generator/fx/FxArt.h"
#include "content/generator/fx/LoopPath.h"

#include <cmath>
#include <random>
#include <string>

namespace {

using namespace content;
using namespace content::fx;

// Draws the star and bubble pictures and builds a one-movement armature that uses them along with
// the map's shooting star. The armature is filled by a local helper that adds a bone and its
// sampled timeline together, so the two lists stay matched. Stars twinkle without a break, while
// shooting stars and bubbles are invisible where their cycle wraps. The loop length divides evenly
// by both sampling steps used, 10 and 4.
constexpr int kLoop = 300;
constexpr double kTau = 2 * M_PI;

void pictures(Output& out) {
    cairo_surface_t* s = art::newSurface(40, 40);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 20, 20, 20, art::hex(0xFFF3C0), 0.6);
    starPath(cr, 20, 21, 9, 4, 5);
    cairo_set_source_rgba(cr, 1, 0.98, 0.88, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_title_star.png", s);

    s = art::newSurface(56, 56);
    cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_radial(28, 28, 14, 28, 28, 26);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.8, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.8, 0.75, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.85);
    cairo_arc(cr, 28, 28, 25.5, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A rainbow sheen and a window highlight.
    cairo_arc(cr, 28, 28, 21, M_PI * 0.1, M_PI * 0.6);
    cairo_set_source_rgba(cr, 0.6, 1, 0.9, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 19, 18, 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_title_bubble.png", s);
}

// Makes a bone without a parent that shows one picture; its position is filled in later from its
// motion.
BoneSpec pivot(const std::string& name, const std::string& picture, int z) {
    BoneSpec b;
    b.name = name, b.displays = {picture}, b.z = z;
    return b;
}

ArmatureSpec sky() {
    ArmatureSpec a;
    a.name = "kaisjiem1";
    MovementSpec m;
    m.name = "Animation1", m.duration = kLoop, m.loop = true;
    // The helper writes to a and m by reference. m is still a separate local here and only enters
    // the armature at the end, so every bone must be added before that copy.
    auto add = [&a, &m](BoneSpec b, int step, int offset, const std::function<Pose(double)>& at) {
        const Pose p = at(0);
        b.x = p.x, b.y = p.y;
        a.bones.push_back(b);
        m.timelines.push_back({b.name, sampleLoop(kLoop, step, offset, at)});
    };

    std::mt19937 rng(1560);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 26; ++i) {
        // The fixed seed gives the same sky on each build. Every star draws x, y, size and offset
        // in that order, so one more draw would move all the stars after it.
        const double x = -340 + 680 * u(rng), y = -40 + 660 * u(rng), size = 0.45 + 0.55 * u(rng);
        const int offset = static_cast<int>(u(rng) * kLoop);
        // One, two or three whole pulses a loop, so the twinkle meets itself at the wrap.
        const int speed = 1 + i % 3;
        add(pivot("star" + std::to_string(i), "fx_title_star.png", 0), 10, offset, [=](double p) {
            const double glow = 0.5 + 0.5 * std::sin(kTau * speed * p);
            Pose pose;
            pose.x = x, pose.y = y;
            pose.scaleX = pose.scaleY = size * (0.6 + 0.4 * glow);
            pose.alpha = static_cast<int>(110 + 145 * glow);
            return pose;
        });
    }
    // Two shooting stars, one in each half of the loop.
    const double streaks[2][5] = {{300, 560, -130, 380, 0.0}, {-320, 470, 80, 320, 0.5}};
    for (int i = 0; i < 2; ++i) {
        const auto& sd = streaks[i];
        const bool left = sd[2] < sd[0];
        // The tilt follows from the path: the first streak drops 180 over 430, about 22.7 degrees.
        const double angle = std::atan2(sd[1] - sd[3], std::fabs(sd[2] - sd[0])) * 180 / M_PI;
        // The offset is negative because it names a start time. For the second streak -150 wraps
        // to 150 in sampleLoop, so phase 0 falls on frame 150. The step of 4 gives the short
        // flight enough key frames.
        add(pivot("shooting" + std::to_string(i), "fx_map_shootingstar.png", 1), 4, -static_cast<int>(sd[4] * kLoop),
            [=](double p) {
                // The flight takes 0.12 of the loop, 36 frames; after that the star waits unseen
                // at its end point.
                const double t = std::min(1.0, p / 0.12);
                Pose pose;
                pose.x = sd[0] + (sd[2] - sd[0]) * t, pose.y = sd[1] + (sd[3] - sd[1]) * t;
                // The head leads: flipped when flying left, tilted down along the flight.
                pose.scaleX = left ? -1 : 1;
                pose.rotation = left ? -angle : angle;
                const double edge = std::min(t, 1 - t) / 0.25;
                pose.alpha = p < 0.12 ? static_cast<int>(255 * std::min(1.0, edge)) : 0;
                return pose;
            });
    }
    for (int i = 0; i < 7; ++i) {
        // Multiplying by 3 modulo 7 visits every column once in mixed order: -300, 0, 300, -100,
        // 200, -200, 100. Bubbles that start one after another therefore rise far apart.
        const double x = -300 + 100 * ((i * 3) % 7), size = 0.6 + 0.12 * (i % 4);
        add(pivot("bubble" + std::to_string(i), "fx_title_bubble.png", 2), 10, i * kLoop / 7 + (i % 2) * 17,
            [=](double p) {
                Pose pose;
                pose.x = x + 30 * std::sin(kTau * 2 * p + i), pose.y = -560 + 560 * p;
                pose.scaleX = pose.scaleY = size;
                // A fade over a fifth of the cycle at each end hides the jump from y = 0 back to
                // -560.
                const double edge = std::min(p, 1 - p) / 0.2;
                pose.alpha = static_cast<int>(220 * std::min(1.0, edge));
                return pose;
            });
    }
    // This copies the movement, so timelines added to m afterwards would be lost.
    a.movements = {m};
    return a;
}

}  // namespace

CONTENT_GENERATOR("fx_title_sky") {
    pictures(out);
    out.text(kFxFolder, "kaisjiem1.ExportJson", armatureJson(sky()));
}
