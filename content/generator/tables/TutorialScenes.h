#pragma once
// The pictures of the tutorial overlay: for each lesson a 320 × 320 scene of
// the bubble it teaches (drawn with the bubbles' own painters, so it looks
// exactly like the board), and a 600 × 200 card with its title and two lines.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace content::tables {

constexpr int kSceneSize = 320;
constexpr int kCardWidth = 600;
constexpr int kCardHeight = 200;

struct Lesson {
    /// Names the pictures: "guide_bubble_<key>.png" and "guide_text_<key>.png".
    std::string key;
    std::string title;
    std::string line1, line2;
    /// Draws the scene on a transparent kSceneSize square.
    std::function<void(cairo_t*)> scene;
};

/// Every lesson. Which story level shows which lesson is the tutorial table's
/// business (datas/Guide.txt names the pictures per level).
const std::vector<Lesson>& lessons();

/// The text card: a popup panel, the title in gold, the two lines in white;
/// text too wide for the card is set smaller until it fits.
void drawCard(cairo_t* cr, const Lesson& lesson);

}  // namespace content::tables
