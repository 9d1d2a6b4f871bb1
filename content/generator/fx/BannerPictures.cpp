// Pictures of the big moments: the result stars, the READY / GO letters and
// the loading screen's moon, coloured balls and caption.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"

#include <cmath>
#include <string>

namespace {

using namespace content;
using namespace content::fx;
using art::hex;
using art::Rgb;

// The top and bottom colours serve the READY letters, and the logo repeats the same two values by
// hand. The outline is shared by READY, the caption, the logo and the loading dot.
constexpr Rgb kLetterTop = hex(0xFFF8C4);
constexpr Rgb kLetterBottom = hex(0xF5A623);
constexpr Rgb kLetterOutline = hex(0x4A1470);

// Each picture follows the same steps: new surface, context, drawing, context destroyed, surface
// passed to savePng. The variables s and cr are then reused for the next picture.
void starPictures(Output& out) {
    cairo_surface_t* s = art::newSurface(132, 132);
    cairo_t* cr = cairo_create(s);
    chunkyStar(cr, 66, 68, 58, 5);
    cairo_destroy(cr);
    savePng(out, "fx_result_star.png", s);

    s = art::newSurface(200, 200);
    cr = cairo_create(s);
    softGlow(cr, 100, 100, 100, art::kGold, 0.8);
    // Drawn after the glow, so the rays lie on top of it.
    rays(cr, 100, 100, 30, 100, 10, 0.1, hex(0xFFF3C0), 0.6);
    cairo_destroy(cr);
    savePng(out, "fx_result_star_glow.png", s);

    s = art::newSurface(64, 64);
    cr = cairo_create(s);
    sparkle(cr, 32, 32, 31, hex(0xFFF3C0));
    cairo_destroy(cr);
    savePng(out, "fx_glint.png", s);
}

void readyGoPictures(Output& out) {
    // One picture per letter, so the word can drop in letter by letter.
    const char* letters = "READY";
    // All letters get the same canvas and centre, 52,62 in 104x124, so they line up when placed
    // side by side.
    for (int i = 0; letters[i]; ++i) {
        cairo_surface_t* s = art::newSurface(104, 124);
        cairo_t* cr = cairo_create(s);
        gradientText(cr, std::string(1, letters[i]), 52, 62, 100, kLetterTop, kLetterBottom, kLetterOutline, 7);
        cairo_destroy(cr);
        // Lower-cases the letter for the file name: 'R' - 'A' is 17, and 17 past 'a' is 'r',
        // giving fx_ready_r.png. This works for capitals A to Z only, and a repeated letter would
        // produce the same name twice.
        savePng(out, std::string("fx_ready_") + static_cast<char>(letters[i] - 'A' + 'a') + ".png", s);
    }
    cairo_surface_t* s = art::newSurface(330, 170);
    cairo_t* cr = cairo_create(s);
    gradientText(cr, "GO!", 165, 85, 138, hex(0xF4FF81), hex(0x43A047), hex(0x123D17), 9);
    cairo_destroy(cr);
    savePng(out, "fx_go.png", s);

    // A soft band of violet light behind the words.
    s = art::newSurface(600, 220);
    cr = cairo_create(s);
    cairo_save(cr);
    // Moving comes before stretching, so the centre stays at 300,110. The other way round, the
    // offset would be stretched too and the centre would land at x = 900, off the canvas.
    cairo_translate(cr, 300, 110);
    // A radius of 100 becomes 300 across and 100 down, which spans the full 600 width.
    cairo_scale(cr, 3.0, 1.0);
    softGlow(cr, 0, 0, 100, hex(0x7C4DFF), 0.6);
    softGlow(cr, 0, 0, 50, hex(0xE1CCFF), 0.45);
    cairo_restore(cr);
    cairo_destroy(cr);
    savePng(out, "fx_readygo_glow.png", s);
}

void loadingPictures(Output& out) {
    // A crescent moon with a sleepy smile.
    cairo_surface_t* s = art::newSurface(140, 140);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 70, 70, 70, hex(0xFFF3C0), 0.5);
    // The moon is built in a group of its own, so that the clearing below cuts only the disc and
    // leaves the glow already drawn intact.
    cairo_push_group(cr);
    cairo_arc(cr, 70, 70, 46, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(30, 30, 110, 110);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.78);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.97, 0.78, 0.3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cut is centred about 29 pixels up and to the right of the disc's centre. On the far side
    // 46 + 29 - 40, about 35 pixels, is left at the thickest point.
    cairo_arc(cr, 94, 54, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    // Ending the group also restores the state saved when it began, so the paint below uses the
    // normal operator and not CLEAR.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Closed eye and cheek on the crescent.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles grow downwards on the canvas, so this arc sags below its centre like a closed lid.
    cairo_arc(cr, 50, 74, 6, 0.2, M_PI - 0.2);
    art::setSource(cr, art::kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 46, 88, 5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.5, 0.5, 0.5);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_loading_moon.png", s);

    for (int i = 0; i < 7; ++i) {
        s = art::newSurface(48, 48);
        cr = cairo_create(s);
        // The same index picks the colour and the name, so the two tables must stay in step.
        glossyBall(cr, 24, 24, 21, art::kBubbleColours[i]);
        cairo_destroy(cr);
        savePng(out, std::string("fx_ball_") + art::kBubbleColourNames[i] + ".png", s);
    }

    s = art::newSurface(300, 70);
    cr = cairo_create(s);
    gradientText(cr, "Loading", 150, 35, 48, {1, 1, 1}, hex(0xD9C8FF), kLetterOutline, 4);
    cairo_destroy(cr);
    savePng(out, "fx_loading_text.png", s);

    s = art::newSurface(24, 24);
    cr = cairo_create(s);
    cairo_arc(cr, 12, 12, 7, 0, 2 * M_PI);
    art::setSource(cr, kLetterOutline);
    cairo_fill(cr);
    // The smaller disc covers the middle of the first and leaves a 2.5 pixel rim.
    cairo_arc(cr, 12, 12, 4.5, 0, 2 * M_PI);
    art::setSource(cr, hex(0xFFF3C0));
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_loading_dot.png", s);
}

// The title logo of the loading screen's logo animation, over its glow.
void logoPictures(Output& out) {
    cairo_surface_t* s = art::newSurface(480, 200);
    cairo_t* cr = cairo_create(s);
    // Each row holds x, y, size and an index into kBubbleColours. The index is stored as a double
    // like the rest, hence the cast below.
    const double balls[4][4] = {{52, 58, 26, 1}, {428, 60, 22, 3}, {400, 150, 16, 5}, {84, 150, 14, 4}};
    for (const auto& b : balls) glossyBall(cr, b[0], b[1], b[2], art::kBubbleColours[static_cast<int>(b[3])]);
    // Drawn after the balls, so the letters overlap them.
    gradientText(cr, "Tessarine", 240, 100, 82, hex(0xFFF8C4), hex(0xF5A623), kLetterOutline, 8);
    sparkle(cr, 452, 108, 18, hex(0xFFF3C0));
    sparkle(cr, 30, 112, 12, hex(0xE1CCFF));
    cairo_destroy(cr);
    savePng(out, "loading_logo0.png", s);

    s = art::newSurface(300, 300);
    cr = cairo_create(s);
    softGlow(cr, 150, 150, 150, hex(0x9C6BFF), 0.55);
    rays(cr, 150, 150, 40, 150, 12, 0.09, hex(0xFFE9A8), 0.5);
    // Comes last to soften the middle, where the rays meet.
    softGlow(cr, 150, 150, 70, hex(0xFFF3C0), 0.5);
    cairo_destroy(cr);
    savePng(out, "loading_start.png", s);
}

}  // namespace

CONTENT_GENERATOR("fx_banners") {
    starPictures(out);
    readyGoPictures(out);
    loadingPictures(out);
    logoPictures(out);
}
