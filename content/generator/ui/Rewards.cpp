// Hearts, coins and the level stars: the rewards that fly about the map and
// the popups, all in the chunky outlined style.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"

#include <string>

namespace {

using namespace content::art;

// The stars under a cleared level's button: `earned` of three lit, left to
// right; the middle one larger and raised so the row reads as a little crown.
void starRow(cairo_t* cr, int earned) {
    const double xs[3] = {23, 58, 93}, ys[3] = {31, 26, 31}, rs[3] = {20, 24, 20};
    // The middle star is drawn last so it overlaps its neighbours.
    for (int i : {0, 2, 1}) starIcon(cr, xs[i], ys[i], rs[i], i < earned);
}

}  // namespace

CONTENT_GENERATOR("ui_rewards") {
    pngPicture(out, "map", "hongxin.png", 72, 66, [](cairo_t* cr) { heartIcon(cr, 36, 34, 70); });
    // The heart that trails across the map carries a warm glow of its own.
    pngPicture(out, "map", "hongxin_xuanguan.png", 84, 80, [](cairo_t* cr) {
        glow(cr, 42, 41, 41, hex(0xFF8A9A), 0.55);
        heartIcon(cr, 42, 41, 60);
        sparkle(cr, 62, 20, 9, hex(0xFFFFFF), 0.95);
    });
    pngPicture(out, "map", "jinbi_1.png", 84, 84, [](cairo_t* cr) { coinIcon(cr, 42, 42, 41); });
    pngPicture(out, "map", "meiridenglujinbi.png", 64, 64, [](cairo_t* cr) {
        coinIcon(cr, 32, 32, 31);
        sparkle(cr, 48, 14, 8, hex(0xFFFFFF), 0.9);
    });
    // Star value 0, 1, 2 stands for one, two, three stars.
    for (int stars = 1; stars <= 3; ++stars)
        pngPicture(out, "map", "xingxing_" + std::to_string(stars) + ".png", 116, 54,
                [stars](cairo_t* cr) { starRow(cr, stars); });
}
