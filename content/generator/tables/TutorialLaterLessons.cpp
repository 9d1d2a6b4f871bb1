// The later lessons' scenes: the bubble large on the shared backdrop, with
// what it does drawn round it (a shot flying through, a drop, a change).
#include "content/generator/tables/TutorialLaterLessons.h"

#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/bubbles/ColourBubbles.h"
#include "content/generator/bubbles/OddBubbles.h"
#include "content/generator/tables/TutorialStrokes.h"

#include <cmath>

namespace content::tables {

namespace {

using art::hex;
namespace b = content::bubbles;
using namespace strokes;

// Passed straight to the bubble painters as colour numbers, so they must agree with the numbering
// used there.
constexpr int kRed = 0, kPurple = 1, kDarkBlue = 2, kLightBlue = 3, kGreen = 4, kYellow = 5, kOrange = 6;

// A shot flying straight up through (x, y): dots below, the chevron above.
void shotThrough(cairo_t* cr, double x, double y, double r) {
    // With y = 150 and r = 70 the lower dots run between 300 and 234 and the upper ones between 66
    // and 40. The 14 pixels of clearance on each side leave the bubble itself free of dots.
    aimDots(cr, x, 300, y + r + 14, 26);
    aimDots(cr, x, y - r - 14, 40, 26);
    chevron(cr, x, 28, 14);
}

// A glass bubble between two bubbles of `sides`, a shot flying up through it;
// `starred`: with a star inside.
void glassScene(cairo_t* cr, art::Rgb background, int sides, double y, bool starred) {
    // The backdrop has to come first in every scene, since later shapes are painted over earlier
    // ones.
    backdrop(cr, background);
    b::plainBubble(cr, sides, 74, 150, 34);
    b::plainBubble(cr, sides, 246, 150, 34);
    // Despite its name, `y` is a size here: the glass is centred at height 150, and shotThrough
    // takes the same value as its radius to know where the dots must stop.
    b::clearBubble(cr, kMid, 150, y, starred);
    shotThrough(cr, kMid, 150, y);
}

// A ring of six bubbles of `colour` round (cx, cy), `spacing` from the middle.
void ringOf(cairo_t* cr, int colour, double cx, double cy, double spacing, double r) {
    // Six steps of 60 degrees put neighbouring centres exactly `spacing` apart. With spacing 84
    // and radius 28 that leaves a gap of 84 - 56 = 28 between them.
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i;
        b::plainBubble(cr, colour, cx + spacing * std::cos(a), cy + spacing * std::sin(a), r);
    }
}

}  // namespace

// Each entry holds a key, a title, two lines of text and a function that paints the scene. Nothing
// is drawn while the list is built; the scene functions capture nothing, so they can be run at any
// later time. Keys go into the picture file names, so they must stay unique, and changing one
// renames its pictures.
std::vector<Lesson> laterLessons() {
    std::vector<Lesson> all;
    all.push_back({"glass", "Glass Bubble", "Shots fly right through it", "and the glass breaks away.",
                   [](cairo_t* cr) { glassScene(cr, hex(0xB3E5FC), kOrange, 70, false); }});
    all.push_back({"starwood", "Star in the Wood", "Wood never pops: drop it by", "popping the bubbles above it!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xD7CCC8));
                       // The two yellow bubbles sit 38 pixels either side of x = 160, directly
                       // above the wood, so they read as what holds it up; the arrows beside it
                       // point down to show the fall.
                       b::plainBubble(cr, kYellow, 122, 64, 36);
                       b::plainBubble(cr, kYellow, 198, 64, 36);
                       b::woodBubble(cr, 160, 172, 76, true);
                       arrow(cr, 272, 140, 272, 262);
                       arrow(cr, 48, 140, 48, 262);
                   }});
    all.push_back({"fragile", "Fragile Stone", "Looks like stone, but breaks", "when a bubble next to it pops!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xB0BEC5));
                       // Painted before the red bubble at the same centre, so the bubble covers
                       // the middle and only the rays show round it.
                       burst(cr, 80, 226, 30, 74, 10, hex(0xFF8A65));
                       b::plainBubble(cr, kRed, 80, 226, 34);
                       b::stoneBubble(cr, 190, 140, 74);
                       chips(cr, 190, 140, 74);
                   }});
    all.push_back({"changer", "Rainbow Bubble", "Pop or land a bubble next to it:", "it turns into one colour, once.",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xF8BBD0));
                       // Reads from left to right: the rainbow bubble before, an arrow, then the
                       // single colour it becomes.
                       b::rainbowBubble(cr, 96, 150, 70);
                       arrow(cr, 176, 150, 218, 150);
                       b::plainBubble(cr, kGreen, 262, 150, 42);
                       art::sparkle(cr, 262, 94, 14, {1, 1, 1}, 1);
                   }});
    all.push_back({"starglass", "Star in the Glass", "Shoot through the glass", "to set the star free!",
                   [](cairo_t* cr) { glassScene(cr, hex(0xFFF59D), kPurple, 72, true); }});
    all.push_back({"copier", "Copy Bubble", "It swallows the shot, and its", "neighbours take the shot's colour!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xC5CAE9));
                       // The ring already has the shot's light blue, showing the result of the
                       // copy. Change both colours together or the picture contradicts its text.
                       ringOf(cr, kLightBlue, kMid, 124, 84, 28);
                       b::copierBubble(cr, kMid, 124, 54);
                       // The dots stop at 236, just short of the ring: its lowest bubbles reach
                       // about 124 + 84 * 0.866 + 28 = 225.
                       aimDots(cr, kMid, 268, 236, 16);
                       b::plainBubble(cr, kLightBlue, kMid, 292, 22);
                   }});
    all.push_back({"starice", "Star in the Ice", "Pop a colour next to the ice:", "it turns that colour. Pop it too!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0x80DEEA));
                       b::iceBubble(cr, 92, 138, 66, true);
                       arrow(cr, 168, 138, 206, 138);
                       b::rescueBubble(cr, kDarkBlue, 256, 138, 52);
                       // This is the colour popped next to the ice, so it must match the dark blue
                       // bubble that the arrow leads to.
                       b::plainBubble(cr, kDarkBlue, 92, 252, 36);
                       snowflake(cr, 262, 262, 20);
                   }});
    all.push_back({"germ", "Germ", "It grows a new bubble after", "every shot. Drop it quickly!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xC5E1A5));
                       b::germBubble(cr, kMid, 130, 72);
                       arrow(cr, 112, 196, 82, 236);
                       arrow(cr, 208, 196, 238, 236);
                       b::plainBubble(cr, kRed, 64, 264, 32);
                       b::plainBubble(cr, kYellow, 256, 264, 32);
                   }});
    all.push_back({"death", "Skull Bubble", "Never shoot through it:", "it takes away all your shots!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xB39DDB));
                       b::deathBubble(cr, kMid, 118, 78);
                       aimDots(cr, kMid, 300, 212, 22);
                       // Drawn after the aiming dots, on the same vertical line, so that it
                       // strikes out the shot leading to the skull.
                       warningCross(cr, kMid, 250, 34);
                   }});
    all.push_back({"quickclock", "Quick Clock", "It starts at 4 and ticks down", "each shot. Drop it before 0!",
                   [](cairo_t* cr) {
                       backdrop(cr, hex(0xFFAB91));
                       b::clockBubble(cr, kMid, 168, 100);
                       // Painted last on the clock so the number lies on top of it; it has to
                       // match the starting count named in the text.
                       art::goldText(cr, "4", kMid, 172, 64, 3);
                       arrow(cr, 282, 120, 282, 250);
                   }});
    return all;
}

}  // namespace content::tables
