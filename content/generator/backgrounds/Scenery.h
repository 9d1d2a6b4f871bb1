#pragma once
// Things that stand on the map's ground — trees, bushes, rocks, flowers,
// crystals, sweets — in one storybook style: soft lit side at upper left,
// darker side at lower right, a contact shadow underneath. Positions are
// the point where the thing meets the ground.
#include "content/generator/art/Paint.h"

#include <functional>
#include <vector>

namespace content::bg {

using art::Dice;
using art::Rgb;

void groundShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.25);
/// A leafy tree: trunk and a crown of lit puffs, `size` tall.
void roundTree(cairo_t* cr, double x, double y, double size, Rgb crown, Dice& dice);
/// A fir of three tiers, optionally capped with snow.
void pineTree(cairo_t* cr, double x, double y, double size, Rgb needles, bool snowy);
void bush(cairo_t* cr, double x, double y, double size, Rgb leaves, Dice& dice);
void flower(cairo_t* cr, double x, double y, double size, Rgb petals);
void grassTuft(cairo_t* cr, double x, double y, double size, Rgb blade);
void rock(cairo_t* cr, double x, double y, double size, Rgb stone, Dice& dice);
void mushroom(cairo_t* cr, double x, double y, double size, Rgb cap);
void cactus(cairo_t* cr, double x, double y, double size, Dice& dice);
/// A cluster of faceted crystals.
void crystals(cairo_t* cr, double x, double y, double size, Rgb ice, Dice& dice);
void lollipop(cairo_t* cr, double x, double y, double size, Rgb a, Rgb b);
void candyCane(cairo_t* cr, double x, double y, double size);
void snowman(cairo_t* cr, double x, double y, double size);
void pumpkin(cairo_t* cr, double x, double y, double size);
/// Soft low-contrast blotches over a rectangle: the painterly grain of a ground.
void patches(cairo_t* cr, double x, double y, double w, double h, int count, Rgb light, Rgb dark, double rMin,
             double rMax, double alpha, Dice& dice);

/// Things to draw back to front: items with a smaller key (further up the
/// screen) first. Overlays use keys above any ground position.
class Scenery {
public:
    void add(double key, std::function<void(cairo_t*)> draw) { items_.push_back({key, std::move(draw)}); }
    /// Sorts (stable, so equal keys keep their order) and draws everything.
    void draw(cairo_t* cr);

private:
    struct Item {
        double key;
        std::function<void(cairo_t*)> draw;
    };
    std::vector<Item> items_;
};

constexpr double kOverlay = 1e9;  // key offset for things above all scenery

}  // namespace content::bg
