#pragma once
// One land of the level map. All twelve are drawn on one tall canvas (x
// rightward, y downward from the top of the last land), so whatever crosses
// a seam is drawn the same in both pictures that share it.
#include "content/generator/art/MapPath.h"
#include "content/generator/backgrounds/Scenery.h"

namespace content::bg {

/// Where a land lies on the canvas.
struct LandBox {
    int index;      // 0 = "level1.jpg", at the bottom
    double top;     // canvas y of its upper edge
    double bottom;  // canvas y of its lower edge
    double width;
    double height() const { return bottom - top; }
    /// A fixed seed for this land and a purpose, so each land draws alike wherever it is drawn.
    unsigned seed(unsigned purpose) const { return 7919u * (index + 1) + 104729u * purpose; }
};

/// The path's centre x at canvas y.
inline double pathXAt(double canvasY) { return art::map::pathX(art::map::kMapHeight - canvasY); }
/// Distance from a canvas point to the path's centre line.
inline double pathGap(double x, double canvasY) {
    return art::map::distanceToPath(x, art::map::kMapHeight - canvasY);
}

struct Land {
    Rgb groundBottom, groundTop;  // ground colour at the land's lower and upper edge
    Rgb pathFill, pathEdge;
    /// Texture beneath the path (patches, water, dunes…), in canvas coordinates.
    void (*ground)(cairo_t* cr, const LandBox& box);
    /// Things above the path, handed to the shared back-to-front list.
    void (*scenery)(Scenery& scenery, const LandBox& box);
};

/// Land 0 … 11, bottom to top: meadow, forest, lake, hills, autumn wood,
/// desert, canyon, snow, ice caves, volcano, candy clouds, starry sky.
const Land& land(int index);
LandBox landBox(int index);

// The lands, by family (each in its own file).
Land meadowLand();
Land forestLand();
Land lakeLand();
Land hillsLand();
Land autumnLand();
Land desertLand();
Land canyonLand();
Land snowLand();
Land iceCaveLand();
Land volcanoLand();
Land candyLand();
Land starryLand();

/// Half-height of the colour blend across a seam.
constexpr double kBlend = 180;
/// The path's polyline is sampled on this fixed grid of map heights.
constexpr double kPathStep = 4;

/// A top-to-bottom gradient over the whole canvas through each land's pair
/// of colours, blending over kBlend either side of each seam. Caller destroys it.
cairo_pattern_t* canvasGradient(Rgb Land::*bottomColour, Rgb Land::*topColour);
/// The ground colours of every land as one canvas gradient. Caller destroys it.
cairo_pattern_t* groundGradient();
/// Sets the current path to the path's centre line between canvas heights
/// fromY < toY, on the fixed grid, so every picture traces the same points.
/// Returns the path's length from the map's bottom edge to the line's first point.
double tracePath(cairo_t* cr, double fromY, double toY);

/// Picks up to `count` spots in the land at least `gap` from the path's
/// centre line (and `edge` from the land's upper and lower edges), calling
/// place(x, y, seed) for each, with a seed of its own for the thing's look.
template <typename Place>
void scatter(const LandBox& box, int count, double gap, double edge, Dice& dice, Place place, double xMin = 10,
             double xMax = -1) {
    if (xMax < 0) xMax = box.width - 10;
    for (int tries = 0, placed = 0; placed < count && tries < count * 12; ++tries) {
        const double x = dice.uniform(xMin, xMax), y = dice.uniform(box.top + edge, box.bottom - edge);
        const unsigned seed = static_cast<unsigned>(dice.uniform(0, 4.0e9));
        if (pathGap(x, y) < gap) continue;
        place(x, y, seed);
        ++placed;
    }
}

}  // namespace content::bg
