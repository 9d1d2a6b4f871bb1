// The tutorial scenes: each lesson's bubble large on a soft glow, with a hint
// of what it does drawn around it (an aiming line, a blast, a cleared row).
#include "content/generator/tables/TutorialScenes.h"

#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Style.h"
#include "content/generator/bubbles/ColourBubbles.h"
#include "content/generator/bubbles/OddBubbles.h"
#include "content/generator/tables/TutorialLaterLessons.h"
#include "content/generator/tables/TutorialStrokes.h"

namespace content::tables {

namespace {

using art::hex;
using art::Rgb;
namespace b = content::bubbles;

using namespace strokes;
// Colour indexes handed to the bubble painters. Their order must follow the shared bubble colour
// table: the app icon picks its red, light blue and yellow from kBubbleColours with the same 0, 3
// and 5.
constexpr int kRed = 0, kPurple = 1, kDarkBlue = 2, kLightBlue = 3, kGreen = 4, kYellow = 5, kOrange = 6;

// Builds the list in teaching order. The scene lambdas capture nothing and draw only when somebody
// calls them, so building the list needs no cairo context. Inside a scene the order of calls is
// the stacking order: what is painted later covers what came before, which is why backdrop comes
// first.
std::vector<Lesson> makeLessons() {
    std::vector<Lesson> all;
    // Each entry fills Lesson by position: key, title, line1, line2, scene. The first four are all
    // strings, so reordering the fields of Lesson would still compile and put the texts in the
    // wrong places.
    all.push_back(
        {"shoot", "Aim and Shoot!", "Drag to aim, let go to fire.", "Match 3 of one colour to pop!", [](cairo_t* cr) {
             backdrop(cr, hex(0x9575CD));
             // The red shot flies into the gap under the two reds and makes three.
             b::plainBubble(cr, kRed, 88, 92, 38);
             b::plainBubble(cr, kRed, 164, 92, 38);
             b::plainBubble(cr, kDarkBlue, 240, 92, 38);
             // With a step of 24 the dots land at y 214, 190 and 166, and the chevron at 150
             // continues the line. All share x = 202, the middle between the bubbles at 164 and
             // 240, so the shot points at the hollow between them.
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
                       // Painted before the bomb so that the bomb hides the middle of the blast.
                       // The outer radius 150 round y = 170 reaches y = 320, the very foot of the
                       // scene, so a larger burst would be cut off.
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
                       // Drawn after the two neighbours but before the lightning bubble: the bolt
                       // crosses the neighbours, while its middle disappears behind its source.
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
             // The greens come after the stone because they overlap its lower edge a little and
             // should lie in front of it.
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
             // The figure goes on last, or the clock bubble would cover it.
             art::goldText(cr, "3", kMid, 172, 64, 3);
         }});
    all.push_back({"vortex", "Black Hole", "It swallows every shot", "that flies into it.", [](cairo_t* cr) {
                       backdrop(cr, hex(0x9FA8DA));
                       // The spiral winds in from radius 148 to 96, ending just outside the hole
                       // drawn next at 92. It starts up and to the right, near (265, 63), which is
                       // where the yellow bubble sits, so that bubble seems to be dragged along
                       // it.
                       swirl(cr, kMid, 168, 148, 96, 0.7, hex(0xE1BEE7));
                       b::vortexBubble(cr, kMid, 168, 92);
                       b::plainBubble(cr, kYellow, 270, 62, 26);
                   }});
    // Appended after the lessons above, so these keep their places at the front. The entries are
    // moved out, so the list they came from must not be read afterwards.
    for (Lesson& later : laterLessons()) all.push_back(std::move(later));
    return all;
}

}  // namespace

const std::vector<Lesson>& lessons() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference or to pointers into the list.
    static const std::vector<Lesson> all = makeLessons();
    return all;
}

}  // namespace content::tables
