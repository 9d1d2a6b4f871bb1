// The tutorial scenes: each lesson's bubble large on a soft glow, with a hint
// of what it does drawn around it (an aiming line, a blast, a cleared row).
#include "content/generator/tables/TutorialScenes.h"

#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Style.h"
#include "content/generator/bubbles/ColourBubbles.h"
#include "content/generator/bubbles/OddBubbles.h"

#include <cmath>

namespace content::tables {

namespace {

using art::hex;
using art::Rgb;
namespace b = content::bubbles;

constexpr double kMid = kSceneSize / 2.0;
constexpr int kRed = 0, kPurple = 1, kDarkBlue = 2, kLightBlue = 3, kGreen = 4, kYellow = 5, kOrange = 6;

/// A soft disc of light behind the scene and a few twinkles round its edge,
/// placed the same in every picture so the lessons read as one set.
void backdrop(cairo_t* cr, Rgb tint) {
    art::glow(cr, kMid, kMid, kMid - 4, tint, 0.55);
    art::glow(cr, kMid, kMid, kMid * 0.62, art::shade(tint, 0.5), 0.35);
    const double twinkles[][3] = {{46, 62, 13}, {276, 52, 10}, {290, 236, 12}, {34, 250, 9}, {160, 22, 8}};
    for (const auto& t : twinkles) art::sparkle(cr, t[0], t[1], t[2], {1, 1, 1}, 0.9);
}

/// White dots from (x, y0) up to (x, y1), like the aiming line.
void aimDots(cairo_t* cr, double x, double y0, double y1, double step) {
    for (double y = y0; y >= y1; y -= step) {
        art::glow(cr, x, y, 11, {1, 1, 1}, 0.5);
        art::setSource(cr, {1, 1, 1}, 0.95);
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

/// An upward chevron at (x, y), pointing the way the shot flies.
void chevron(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x - size, y + size * 0.6);
    cairo_line_to(cr, x, y - size * 0.4);
    cairo_line_to(cr, x + size, y + size * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setSource(cr, art::kOutline, 0.8);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    art::setSource(cr, {1, 1, 1});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

/// A burst of pointed rays round (cx, cy), warm in the middle.
void burst(cairo_t* cr, double cx, double cy, double inner, double outer, int points, Rgb colour) {
    cairo_save(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = M_PI * i / points - M_PI / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner * 0.3, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.75, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.55, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

/// A zigzag bolt from (x0, y) to (x1, y), glowing yellow.
void bolt(cairo_t* cr, double x0, double x1, double y) {
    const int segments = 6;
    cairo_move_to(cr, x0, y);
    for (int i = 1; i <= segments; ++i) {
        const double x = x0 + (x1 - x0) * i / segments;
        cairo_line_to(cr, x, y + ((i % 2) ? -11 : 11) * (i == segments ? 0 : 1));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    art::setSource(cr, hex(0xFFF59D), 0.45);
    cairo_set_line_width(cr, 18);
    cairo_stroke_preserve(cr);
    art::setSource(cr, hex(0xFFF3B0));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

/// A six-armed frost flake.
void snowflake(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI * i / 3;
        const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (double side : {-1.0, 1.0}) {
            const double mx = cx + 0.6 * r * std::cos(a), my = cy + 0.6 * r * std::sin(a);
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + 0.3 * r * std::cos(a + side * 0.8), my + 0.3 * r * std::sin(a + side * 0.8));
        }
    }
    art::setSource(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

/// A spiral arc round (cx, cy), for the black hole's pull.
void swirl(cairo_t* cr, double cx, double cy, double r0, double r1, double turns, Rgb colour) {
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double a = -M_PI / 4 + t * turns * 2 * M_PI;
        const double r = r0 + (r1 - r0) * t;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    art::setSource(cr, colour, 0.75);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

std::vector<Lesson> makeLessons() {
    std::vector<Lesson> all;
    all.push_back(
        {"shoot", "Aim and Shoot!", "Drag to aim, let go to fire.", "Match 3 of one colour to pop!", [](cairo_t* cr) {
             backdrop(cr, hex(0x9575CD));
             // The red shot flies into the gap under the two reds and makes three.
             b::plainBubble(cr, kRed, 88, 92, 38);
             b::plainBubble(cr, kRed, 164, 92, 38);
             b::plainBubble(cr, kDarkBlue, 240, 92, 38);
             aimDots(cr, 202, 214, 166, 24);
             chevron(cr, 202, 150, 14);
             b::plainBubble(cr, kRed, 202, 262, 40);
         }});
    all.push_back(
        {"rescue", "Free the Dinos!", "Pop the bubbles holding", "every baby dinosaur to win.", [](cairo_t* cr) {
             backdrop(cr, hex(0x81C784));
             b::rescueBubble(cr, kGreen, kMid, 168, 96);
             art::heartIcon(cr, 262, 78, 44);
             art::heartIcon(cr, 222, 42, 26);
         }});
    all.push_back({"wood", "Wooden Bubble", "Wood matches no colour.", "Drop it by popping above it.", [](cairo_t* cr) {
                       backdrop(cr, hex(0xBCAAA4));
                       b::plainBubble(cr, kYellow, 112, 70, 36);
                       b::plainBubble(cr, kYellow, 190, 70, 36);
                       b::woodBubble(cr, 152, 178, 84, false);
                   }});
    all.push_back({"bomb", "Bomb!", "Land a shot next to the bomb", "to blast all bubbles near it.", [](cairo_t* cr) {
                       backdrop(cr, hex(0xFFB74D));
                       burst(cr, kMid, 170, 70, 150, 12, hex(0xFF7043));
                       b::bombBubble(cr, kMid, 172, 86);
                   }});
    all.push_back({"ice", "Ice Bubble", "Pop a bubble next to the ice:", "the ice takes its colour.", [](cairo_t* cr) {
                       backdrop(cr, hex(0x80DEEA));
                       b::iceBubble(cr, 138, 166, 88, false);
                       b::plainBubble(cr, kPurple, 250, 236, 40);
                       snowflake(cr, 262, 86, 22);
                       snowflake(cr, 56, 258, 16);
                   }});
    all.push_back({"lightning", "Lightning", "Hit or pop the lightning", "to clear its whole row!", [](cairo_t* cr) {
                       backdrop(cr, hex(0xB39DDB));
                       // The bolt runs over its neighbours: the whole row goes.
                       b::plainBubble(cr, kOrange, 56, 166, 42);
                       b::plainBubble(cr, kLightBlue, 264, 166, 42);
                       bolt(cr, 20, 300, 166);
                       b::lightningBubble(cr, kMid, 166, 56);
                   }});
    all.push_back({"poison", "Poison Bubble", "Popping it takes away", "3 of your shots. Careful!", [](cairo_t* cr) {
                       backdrop(cr, hex(0xA5D6A7));
                       b::poisonBubble(cr, kDarkBlue, kMid, 168, 100);
                   }});
    all.push_back({"bonus", "Bonus Bubble", "Pop it to win", "3 extra shots!", [](cairo_t* cr) {
                       backdrop(cr, hex(0xFFE082));
                       b::bonusBubble(cr, kOrange, kMid, 168, 100);
                   }});
    all.push_back(
        {"stone", "Stone Bubble", "Stone never breaks. It holds", "up every bubble it touches.", [](cairo_t* cr) {
             backdrop(cr, hex(0xB0BEC5));
             b::stoneBubble(cr, kMid, 116, 76);
             b::plainBubble(cr, kGreen, 118, 214, 40);
             b::plainBubble(cr, kGreen, 202, 214, 40);
             b::plainBubble(cr, kPurple, kMid, 284, 32);
         }});
    all.push_back({"halo", "Golden Halo", "Shoot a colour next to it:", "every bubble of it pops!", [](cairo_t* cr) {
                       backdrop(cr, hex(0xFFD54F));
                       b::haloBubble(cr, kMid, 150, 80);
                       b::plainBubble(cr, kLightBlue, 64, 250, 34);
                       b::plainBubble(cr, kLightBlue, kMid, 272, 34);
                       b::plainBubble(cr, kLightBlue, 256, 250, 34);
                       art::sparkle(cr, 64, 206, 14, {1, 1, 1}, 1);
                       art::sparkle(cr, 256, 206, 14, {1, 1, 1}, 1);
                   }});
    all.push_back(
        {"clock", "Countdown Clock", "It ticks down after each shot.", "Pop it before it reaches 0!", [](cairo_t* cr) {
             backdrop(cr, hex(0xEF9A9A));
             b::clockBubble(cr, kMid, 168, 100);
             art::goldText(cr, "3", kMid, 172, 64, 3);
         }});
    all.push_back({"vortex", "Black Hole", "It swallows every shot", "that flies into it.", [](cairo_t* cr) {
                       backdrop(cr, hex(0x9FA8DA));
                       swirl(cr, kMid, 168, 148, 96, 0.7, hex(0xE1BEE7));
                       b::vortexBubble(cr, kMid, 168, 92);
                       b::plainBubble(cr, kYellow, 270, 62, 26);
                   }});
    return all;
}

}  // namespace

const std::vector<Lesson>& lessons() {
    static const std::vector<Lesson> all = makeLessons();
    return all;
}

}  // namespace content::tables
