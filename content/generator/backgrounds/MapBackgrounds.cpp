// The level map's twelve backgrounds, "level1.jpg" (bottom) … "level12.jpg"
// (top). Each picture is one window of a tall canvas: the ground colours
// blend across every seam, the path is one continuous line, and each land's
// texture and scenery is drawn in its neighbours' pictures too, so anything
// crossing a seam continues on the other side.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/backgrounds/Land.h"

#include <string>
#include <vector>

namespace content::bg {

using namespace art;

namespace {

constexpr double kPathMargin = 80;  // drawn this far beyond a picture's edges, so its ends never show

void drawPath(cairo_t* cr, const LandBox& box) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Soft shadow, down and right of the road.
    cairo_save(cr);
    cairo_translate(cr, 4, 9);
    tracePath(cr, box.top - kPathMargin, box.bottom + kPathMargin);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.12, 0.22);
    cairo_set_line_width(cr, 84);
    cairo_stroke(cr);
    // Kerb, road, and a lighter crown down its middle.
    cairo_pattern_t* edge = canvasGradient(&Land::pathEdge, &Land::pathEdge);
    cairo_pattern_t* fill = canvasGradient(&Land::pathFill, &Land::pathFill);
    const double offset = tracePath(cr, box.top - kPathMargin, box.bottom + kPathMargin);
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 76);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_set_line_width(cr, 62);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, 34);
    cairo_stroke_preserve(cr);
    // Stepping stones: dots at a fixed spacing along the whole path.
    const double dashes[2] = {0.01, 38};
    cairo_set_dash(cr, dashes, 2, offset);
    cairo_set_source(cr, edge);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_pattern_destroy(edge);
    cairo_pattern_destroy(fill);
}

// Darker left and right edges frame the map; it depends on x only, so it never breaks a seam.
void sideShade(cairo_t* cr, const LandBox& box) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, box.width, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.04, 0.02, 0.1, 0.26);
    cairo_pattern_add_color_stop_rgba(g, 0.16, 0.04, 0.02, 0.1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.84, 0.04, 0.02, 0.1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.04, 0.02, 0.1, 0.26);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, box.top, box.width, box.height());
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawLandPicture(cairo_t* cr, int index) {
    const LandBox box = landBox(index);
    cairo_translate(cr, 0, -box.top);
    cairo_rectangle(cr, 0, box.top, box.width, box.height());
    cairo_clip(cr);
    cairo_pattern_t* ground = groundGradient();
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
    std::vector<int> near;
    for (int j = index - 1; j <= index + 1; ++j)
        if (j >= 0 && j < map::kLandCount) near.push_back(j);
    for (int j : near) {
        cairo_save(cr);
        land(j).ground(cr, landBox(j));
        cairo_restore(cr);
    }
    drawPath(cr, box);
    Scenery scenery;
    for (int j : near) land(j).scenery(scenery, landBox(j));
    scenery.draw(cr);
    sideShade(cr, box);
}

}  // namespace

}  // namespace content::bg

CONTENT_GENERATOR("bg_map") {
    using namespace content;
    for (int i = 0; i < art::map::kLandCount; ++i) {
        cairo_surface_t* s =
            art::newSurface(static_cast<int>(art::map::kLandWidth), static_cast<int>(art::map::kLandHeight));
        cairo_t* cr = cairo_create(s);
        bg::drawLandPicture(cr, i);
        cairo_destroy(cr);
        out.jpeg("map", "level" + std::to_string(i + 1) + ".jpg", s);
        cairo_surface_destroy(s);
    }
}
