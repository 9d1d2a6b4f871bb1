// The level map's ambient effects, "guanka_texiao": one looping movement per
// land, named as the map layout names the effect spots, each moving only its
// own group of bones (every group is hidden, scale 0, unless its movement
// shows it). The map shows the animation at twice its size, so each group
// halves itself and its pictures are drawn at the size seen.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/ArmatureJson.h"
#include "content/generator/fx/FxArt.h"
#include "content/generator/fx/LoopPath.h"

#include <cmath>
#include <string>

namespace {

using namespace content::fx;

// Builds one armature from groups of bones and writes it as JSON. Each function below opens a
// group with begin and then adds bones whose motion is a small function of the cycle phase, 0 to
// 1; sampleLoop turns that into key frames. A bone starting part-way through its cycle jumps from
// phase 1 to phase 0 during the loop, so its motion must either return to its start or be
// invisible at both ends. Flapping wings are child bones with key frames of their own.
constexpr int kLoop = 240;
constexpr double kTau = 2 * M_PI;

// Collects bones and movements for one armature. begin must come before add or addChild, because
// both write to the newest movement and build their names from the current group.
class MapEffects {
public:
    // Starts a movement and its group.
    void begin(const std::string& name) {
        // Kept as the prefix for later bones, so two groups can each have a "fly0" without a
        // clash.
        group_ = name;
        BoneSpec g;
        g.name = name;
        g.scaleX = g.scaleY = 0;
        a_.bones.push_back(g);
        MovementSpec m;
        m.name = name, m.duration = kLoop, m.loop = true;
        m.timelines.push_back({name, {Key(0).scale(0.5)}});
        a_.movements.push_back(m);
    }
    // A bone of the current group following `at` round its cycle.
    void add(const std::string& name, const std::string& picture, int offset, const std::function<Pose(double)>& at,
             int z = 0) {
        BoneSpec b;
        b.name = group_ + "_" + name, b.parent = group_, b.z = z;
        // An empty picture makes a pivot for child bones.
        if (!picture.empty()) b.displays = {picture};
        // The bone's resting place is its position at phase 0, whatever its offset; the offset
        // only shifts the key frames.
        const Pose p0 = at(0);
        b.x = p0.x, b.y = p0.y;
        a_.bones.push_back(b);
        // The function is sampled here and not kept, which is why callers may capture their local
        // tables by reference. The step of 8 divides the 240 frames evenly.
        a_.movements.back().timelines.push_back({b.name, sampleLoop(kLoop, 8, offset, at)});
    }
    // A child bone with its own key frames (wing beats).
    void addChild(const std::string& parent, const std::string& name, const std::string& picture,
                  std::vector<Key> keys) {
        BoneSpec b;
        // The parent is given by its short name and gets the same group prefix, so it must belong
        // to the current group.
        b.name = group_ + "_" + name, b.parent = group_ + "_" + parent, b.displays = {picture};
        a_.bones.push_back(b);
        a_.movements.back().timelines.push_back({b.name, std::move(keys)});
    }
    ArmatureSpec& armature() { return a_; }

private:
    ArmatureSpec a_;
    std::string group_;
};

// Fades in over the first and out over the last `edge` of a cycle.
int fade(double phase, double edge = 0.15, int peak = 255) {
    // The nearer end of the cycle decides. At phase 0.03 with an edge of 0.15 this gives 0.2, so
    // the alpha is 51 of 255; at phase 0 and 1 it is 0.
    const double t = std::min(1.0, std::min(phase, 1 - phase) / edge);
    return static_cast<int>(std::lround(peak * t));
}

// Wing beats: the picture squeezed across and back every `beat` frames.
std::vector<Key> beats(int beat, double narrow, bool across) {
    std::vector<Key> keys;
    // Even keys are full size and odd ones squeezed. beat must be at least 2, as beat / 2 is a
    // whole number of frames and 0 would never end the loop. For a smooth repeat the last key must
    // be an even one: a beat of 12 puts keys 6 frames apart, and key 40 falls on frame 240 at full
    // size.
    for (int f = 0, i = 0; f <= kLoop; f += beat / 2, ++i) {
        const double s = i % 2 ? narrow : 1.0;
        keys.push_back(across ? Key(f).scale(s, 1).ease("sineInOut") : Key(f).scale(1, s).ease("sineInOut"));
    }
    // The last key has no following key to ease towards.
    keys.back().tween.clear();
    return keys;
}

void meadowAndWoods(MapEffects& fx) {
    fx.begin("butterflies");
    for (int i = 0; i < 2; ++i)
        fx.add("fly" + std::to_string(i), "", 0, [i](double p) {
            const double a = kTau * p + i * 2.2;
            Pose pose;
            // y swings twice for each swing of x, which draws a figure of eight. Both close after
            // one cycle, so the path repeats smoothly.
            pose.x = (i ? -1 : 1) * 80 * std::sin(a), pose.y = 40 * std::sin(2 * a) + (i ? -20 : 30);
            pose.rotation = 15 * std::cos(a) * (i ? -1 : 1);
            return pose;
        });
    // The flyers are pivots; the wings beat on a child each.
    fx.addChild("fly0", "wings0", "fx_map_butterfly.png", beats(10, 0.3, true));
    // A beat of 12 against the other's 10 keeps the two from flapping in step.
    fx.addChild("fly1", "wings1", "fx_map_butterfly.png", beats(12, 0.3, true));

    fx.begin("fireflies");
    const double spots[7][2] = {{-90, 20}, {-40, 60}, {10, -10}, {60, 40}, {100, -30}, {-70, -50}, {30, 80}};
    for (int i = 0; i < 7; ++i)
        fx.add("fly" + std::to_string(i), "fx_map_firefly.png", i * 37, [&spots, i](double p) {
            // Odd fireflies circle one way and even ones the other.
            const double a = kTau * p * (i % 2 ? 1 : -1);
            Pose pose;
            pose.x = spots[i][0] + 22 * std::cos(a), pose.y = spots[i][1] + 14 * std::sin(2 * a);
            // The glow pulses exactly twice a cycle. Whole numbers matter here: fireflies never go
            // fully dark (alpha stays at 80 or more), so a part pulse would show as a jump where
            // the cycle wraps.
            const double glow = 0.5 + 0.5 * std::sin(kTau * 2 * p + i);
            pose.scaleX = pose.scaleY = 0.6 + 0.5 * glow;
            pose.alpha = static_cast<int>(80 + 175 * glow);
            return pose;
        });
}

void waterAndHills(MapEffects& fx) {
    fx.begin("ripples");
    const double centres[3][2] = {{-40, 0}, {36, 18}, {0, -26}};
    for (int i = 0; i < 3; ++i)
        fx.add("ring" + std::to_string(i), "fx_map_ripple.png", i * kLoop / 3, [&centres, i](double p) {
            Pose pose;
            pose.x = centres[i][0], pose.y = centres[i][1];
            pose.scaleX = pose.scaleY = 0.2 + 1.0 * p;
            // The ring appears within the first eighth of its cycle and starts to fade at about p
            // = 0.23, where (1 - p) * 1.3 drops below 1. It is invisible at both ends, which hides
            // the jump from scale 1.2 back to 0.2.
            pose.alpha = static_cast<int>(std::lround(230 * std::min(1.0, (1 - p) * 1.3) * std::min(1.0, p * 8)));
            return pose;
        });
    for (int i = 0; i < 2; ++i)
        fx.add("glint" + std::to_string(i), "fx_glint.png", i * 120, [i](double p) {
            Pose pose;
            pose.x = i ? 60 : -70, pose.y = i ? -16 : 24;
            // Only the positive half of the sine counts, so a glint shows for half the cycle. With
            // offsets of 0 and 120 the two take turns.
            const double t = std::max(0.0, std::sin(kTau * p));
            pose.scaleX = pose.scaleY = 0.05 + 0.5 * t;
            pose.rotation = 90 * p;
            pose.alpha = static_cast<int>(255 * t);
            return pose;
        });

    fx.begin("clouds");
    for (int i = 0; i < 2; ++i)
        fx.add("cloud" + std::to_string(i), "fx_map_cloud.png", 0, [i](double p) {
            Pose pose;
            // The clouds keep a constant alpha, so their drift has to end where it began: one
            // whole swing across and two small bobs.
            pose.x = (i ? -1 : 1) * 70 * std::sin(kTau * p + i), pose.y = i ? -40 : 40;
            pose.y += 6 * std::sin(kTau * 2 * p);
            pose.scaleX = pose.scaleY = i ? 0.75 : 1.0;
            pose.alpha = 225;
            return pose;
        });
}

void autumnAndDesert(MapEffects& fx) {
    fx.begin("leaves");
    // Columns shuffled against the start times, so the leaves never fall in a line.
    static const int kColumn[6] = {3, 0, 4, 1, 5, 2};
    for (int i = 0; i < 6; ++i)
        fx.add("leaf" + std::to_string(i), i % 2 ? "fx_map_leaf_red.png" : "fx_map_leaf.png", i * kLoop / 6,
               [i](double p) {
                   Pose pose;
                   // The six columns stand 40 apart from -100 to 100. y falls from 120 to -120
                   // while the leaf sways twice.
                   pose.x = -100 + 40 * kColumn[i] + 26 * std::sin(kTau * 2 * p + i), pose.y = 120 - 240 * p;
                   pose.rotation = 45 * std::sin(kTau * 2 * p + i);
                   pose.alpha = fade(p);
                   return pose;
               });

    fx.begin("sandswirl");
    for (int i = 0; i < 9; ++i)
        fx.add("grain" + std::to_string(i), "fx_map_sand.png", i * kLoop / 9, [i](double p) {
            // Up a widening funnel, turning twice on the way.
            const double a = kTau * (2 * p + i / 9.0), r = 14 + 50 * p;
            Pose pose;
            pose.x = r * std::cos(a), pose.y = -70 + 150 * p;
            // The sine term shrinks a grain on one side of its turn and enlarges it on the other,
            // which gives the funnel depth.
            pose.scaleX = pose.scaleY = (0.5 + 0.7 * p) * (0.8 + 0.2 * std::sin(a));
            pose.alpha = fade(p, 0.2, 220);
            return pose;
        });
}

void canyonAndSnow(MapEffects& fx) {
    fx.begin("eagle");
    fx.add("bird", "", 0, [](double p) {
        const double a = kTau * p;
        Pose pose;
        pose.x = 110 * std::cos(a), pose.y = 40 * std::sin(a) + 20;
        // Facing the way it flies: right while x grows, left on the way back.
        pose.scaleX = -std::sin(a) >= 0 ? 1 : -1;
        // The bird banks by up to 8 degrees, most at the two ends of its path where it turns
        // round.
        pose.rotation = 8 * std::cos(a);
        return pose;
    });
    // Here the height is squeezed, not the width, so the wings flap without disturbing the
    // parent's left and right flip.
    fx.addChild("bird", "wings", "fx_map_eagle.png", beats(40, 0.55, false));

    fx.begin("snowfall");
    static const int kColumn[10] = {6, 2, 9, 4, 0, 7, 3, 8, 1, 5};
    for (int i = 0; i < 10; ++i)
        fx.add("flake" + std::to_string(i), "fx_map_snowflake.png", i * kLoop / 10 + (i % 3) * 7, [i](double p) {
            Pose pose;
            // Ten columns, 26 apart, from -120 to 114. The fall ends 260 lower than it began, and
            // the fade hides the return to the top.
            pose.x = -120 + 26 * kColumn[i] + 14 * std::sin(kTau * 2 * p + i), pose.y = 130 - 260 * p;
            pose.rotation = 180 * p * (i % 2 ? 1 : -1);
            pose.scaleX = pose.scaleY = 0.6 + 0.08 * (i % 5);
            pose.alpha = fade(p);
            return pose;
        });
}

void iceAndFire(MapEffects& fx) {
    fx.begin("icesparkle");
    const double spots[6][2] = {{-80, 30}, {-20, -40}, {50, 50}, {90, -10}, {10, 80}, {-60, -70}};
    for (int i = 0; i < 6; ++i)
        fx.add("glint" + std::to_string(i), "fx_map_ice_glint.png", i * kLoop / 6, [&spots, i](double p) {
            Pose pose;
            pose.x = spots[i][0], pose.y = spots[i][1];
            // A glint flashes for the first 0.4 of its cycle, 96 frames, and stays dark for the
            // rest. Starts are 40 frames apart, so two or three overlap.
            const double t = p < 0.4 ? std::sin(M_PI * p / 0.4) : 0.0;
            pose.scaleX = pose.scaleY = 0.05 + 0.9 * t;
            pose.rotation = 120 * p;
            pose.alpha = static_cast<int>(255 * t);
            return pose;
        });

    fx.begin("lavasmoke");
    for (int i = 0; i < 5; ++i)
        fx.add("smoke" + std::to_string(i), "fx_map_smoke.png", i * kLoop / 5, [i](double p) {
            Pose pose;
            // Odd puffs drift right and even ones left, further apart as they rise and grow.
            pose.x = (i % 2 ? 1 : -1) * 30 * p + 10 * std::sin(kTau * p + i), pose.y = -40 + 170 * p;
            pose.scaleX = pose.scaleY = 0.4 + 1.3 * p;
            pose.rotation = 40 * p * (i % 2 ? 1 : -1);
            pose.alpha = fade(p, 0.25, 210);
            return pose;
        });
    for (int i = 0; i < 4; ++i)
        fx.add(
            "ember" + std::to_string(i), "fx_map_ember.png", i * kLoop / 4 + 20,
            [i](double p) {
                // Embers go up fast, then wait below the vent for their next throw.
                const double t = std::min(1.0, p * 2.5);
                Pose pose;
                // The embers fan out from the middle: the factors -1.5 to 1.5 end at x = -36, -12,
                // 12 and 36. The squared term slows the climb, which ends at y = 30.
                pose.x = (i - 1.5) * 24 * t, pose.y = -40 + 130 * t - 60 * t * t;
                // The fade follows t, not p, so it is already 0 when t reaches 1 at p = 0.4, and
                // the ember does not blink out.
                pose.alpha = p < 0.4 ? fade(t, 0.2) : 0;
                return pose;
            },
            1);
}

void skyLands(MapEffects& fx) {
    fx.begin("balloons");
    const char* pictures[3] = {"fx_map_balloon_red.png", "fx_map_balloon_yellow.png", "fx_map_balloon_blue.png"};
    for (int i = 0; i < 3; ++i)
        fx.add("balloon" + std::to_string(i), pictures[i], i * 80, [i](double p) {
            Pose pose;
            // Balloons are always visible, so every sway here makes whole swings per cycle. The
            // middle one hangs 40 higher.
            pose.x = -70 + 70 * i + 8 * std::sin(kTau * p), pose.y = (i == 1 ? 40 : 0) + 14 * std::sin(kTau * 2 * p);
            pose.rotation = 6 * std::sin(kTau * p + 1);
            return pose;
        });

    fx.begin("shootingstar");
    fx.add("star", "fx_map_shootingstar.png", 0, [](double p) {
        // Crosses in the first sixth of the loop, then the sky rests.
        const double t = std::min(1.0, p * 6);
        Pose pose;
        pose.x = 130 - 270 * t, pose.y = 90 - 120 * t;
        // The flight covers 270 across and 120 down, a slope of about 24 degrees. The picture's
        // head is on the right, so it is flipped to lead the way left; change the path and the
        // tilt must follow.
        pose.rotation = -24;
        pose.scaleX = -1;
        pose.alpha = p < 1.0 / 6 ? fade(t, 0.25) : 0;
        return pose;
    });
    const double spots[4][2] = {{-90, 60}, {70, -40}, {20, 100}, {-40, -70}};
    for (int i = 0; i < 4; ++i)
        fx.add("twinkle" + std::to_string(i), "fx_glint.png", i * kLoop / 4, [&spots, i](double p) {
            Pose pose;
            pose.x = spots[i][0], pose.y = spots[i][1];
            // Each twinkle is lit for half its cycle, 120 frames, and starts 60 after the one
            // before. Its turn snaps back from 90 degrees while it is dark.
            const double t = p < 0.5 ? std::sin(M_PI * p / 0.5) : 0.0;
            pose.scaleX = pose.scaleY = 0.05 + 0.55 * t;
            pose.rotation = 90 * p;
            pose.alpha = static_cast<int>(255 * t);
            return pose;
        });
}

}  // namespace

// Every function opens its own groups, so their order here only sets the order of bones and
// movements in the JSON.
CONTENT_GENERATOR("fx_map_effects") {
    MapEffects fx;
    fx.armature().name = "guanka_texiao";
    meadowAndWoods(fx);
    waterAndHills(fx);
    autumnAndDesert(fx);
    canyonAndSnow(fx);
    iceAndFire(fx);
    skyLands(fx);
    out.text(kFxFolder, "guanka_texiao.ExportJson", armatureJson(fx.armature()));
}
