/*
 * Places the lands on one tall canvas and supplies what spans them. landBox turns an index into a
 * canvas span, canvasGradient combines those spans with each land's colours, and tracePath follows
 * the path between two canvas heights. Map heights count up from the bottom while canvas y counts
 * down from the top, so conversions subtract from kMapHeight.
 */
#include "content/generator/backgrounds/Land.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::bg {

const Land& land(int index) {
    static const std::array<Land, art::map::kLandCount> lands = {
        meadowLand(), forestLand(), lakeLand(),   hillsLand(),   autumnLand(), desertLand(),
        canyonLand(), snowLand(),   iceCaveLand(), volcanoLand(), candyLand(),  starryLand()};
    return lands[std::clamp(index, 0, art::map::kLandCount - 1)];
}

LandBox landBox(int index) {
    const double bottom = art::map::kMapHeight - index * art::map::kLandHeight;
    return {index, bottom - art::map::kLandHeight, bottom, art::map::kLandWidth};
}

cairo_pattern_t* canvasGradient(Rgb Land::*bottomColour, Rgb Land::*topColour) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, art::map::kMapHeight);
    // Runs from the top land down so that the stop offsets rise. Each land's stops sit kBlend
    // inside its edges, leaving 360 of canvas to blend across a seam.
    for (int i = art::map::kLandCount - 1; i >= 0; --i) {
        const LandBox box = landBox(i);
        const Rgb top = land(i).*topColour, bottom = land(i).*bottomColour;
        cairo_pattern_add_color_stop_rgb(g, (box.top + kBlend) / art::map::kMapHeight, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, (box.bottom - kBlend) / art::map::kMapHeight, bottom.r, bottom.g,
                                         bottom.b);
    }
    return g;
}

cairo_pattern_t* groundGradient() { return canvasGradient(&Land::groundBottom, &Land::groundTop); }

double tracePath(cairo_t* cr, double fromY, double toY) {
    using art::map::kMapHeight;
    const double yLow = kMapHeight - toY, yHigh = kMapHeight - fromY;
    // Rounding outwards to the grid covers the whole range: a lower map height of 10 starts at k =
    // 2, which is height 8.
    const int first = static_cast<int>(std::floor(std::max(0.0, yLow) / kPathStep));
    const int last = static_cast<int>(std::ceil(std::min(kMapHeight, yHigh) / kPathStep));
    double lengthBefore = 0;
    for (int k = 1; k <= first; ++k)
        lengthBefore += std::hypot(art::map::pathX(k * kPathStep) - art::map::pathX((k - 1) * kPathStep), kPathStep);
    cairo_new_path(cr);
    for (int k = first; k <= last; ++k) {
        const double y = k * kPathStep;
        cairo_line_to(cr, art::map::pathX(y), kMapHeight - y);
    }
    return lengthBefore;
}

}  // namespace content::bg
