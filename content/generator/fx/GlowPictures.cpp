// Pictures of the light effects: the bubble pop, the glow round the
// launcher, the highlight under the current level on the map and the red
// warning line of the classic board.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/fx/FxArt.h"

#include <cmath>

namespace {

using namespace content;
using namespace content::fx;
using art::hex;
using art::Rgb;

constexpr Rgb kPaleGold = hex(0xFFF1B8);
constexpr Rgb kViolet = hex(0xB388FF);
constexpr Rgb kLilac = hex(0xE1CCFF);

void popPictures(Output& out) {
    cairo_surface_t* s = art::newSurface(96, 96);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 48, 48, 48, kPaleGold, 0.9);
    softGlow(cr, 48, 48, 20, {1, 1, 1}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_pop_flash.png", s);

    s = art::newSurface(96, 96);
    cr = cairo_create(s);
    softRing(cr, 48, 48, 40, 7, kLilac, 0.7);
    softRing(cr, 48, 48, 40, 2.5, {1, 1, 1}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_pop_ring.png", s);

    // A bright droplet flung out of the burst bubble.
    s = art::newSurface(24, 24);
    cr = cairo_create(s);
    softGlow(cr, 12, 12, 12, kLilac, 0.7);
    cairo_arc(cr, 12, 12, 4.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    savePng(out, "fx_pop_drop.png", s);
}

void launcherPictures(Output& out) {
    // Rays with a hollow middle: the glow sits over the launcher bubble, which must stay visible.
    cairo_surface_t* s = art::newSurface(220, 220);
    cairo_t* cr = cairo_create(s);
    rays(cr, 110, 110, 44, 110, 8, 0.16, kPaleGold, 0.55);
    rays(cr, 110, 110, 44, 86, 8, 0.10, kLilac, 0.45);
    cairo_destroy(cr);
    savePng(out, "fx_launcher_rays.png", s);

    s = art::newSurface(160, 160);
    cr = cairo_create(s);
    softRing(cr, 80, 80, 52, 16, kViolet, 0.45);
    softRing(cr, 80, 80, 50, 4, kLilac, 0.7);
    cairo_destroy(cr);
    savePng(out, "fx_launcher_halo.png", s);
}

void mapNodePictures(Output& out) {
    cairo_surface_t* s = art::newSurface(180, 180);
    cairo_t* cr = cairo_create(s);
    softGlow(cr, 90, 90, 90, art::kGold, 0.75);
    softGlow(cr, 90, 90, 44, kPaleGold, 0.8);
    cairo_destroy(cr);
    savePng(out, "fx_node_glow.png", s);

    s = art::newSurface(220, 220);
    cr = cairo_create(s);
    rays(cr, 110, 110, 30, 110, 12, 0.12, kPaleGold, 0.6);
    cairo_destroy(cr);
    savePng(out, "fx_node_rays.png", s);

    s = art::newSurface(128, 128);
    cr = cairo_create(s);
    softRing(cr, 64, 64, 56, 6, art::kGold, 0.9);
    softRing(cr, 64, 64, 56, 2, {1, 1, 0.9}, 1.0);
    cairo_destroy(cr);
    savePng(out, "fx_node_ring.png", s);
}

void warningLinePicture(Output& out) {
    // A red glowing line, 540 wide (the game stretches it to the screen), with
    // small diamonds so it reads as a marker rather than a crack.
    const int w = 540, h = 30;
    cairo_surface_t* s = art::newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.2, 0.25, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.06, 1, 0.2, 0.25, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.94, 1, 0.2, 0.25, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.2, 0.25, 0);
    const double widths[3] = {14, 7, 3};
    const double alphas[3] = {0.25, 0.55, 1.0};
    for (int i = 0; i < 3; ++i) {
        cairo_push_group(cr);
        cairo_rectangle(cr, 0, h / 2.0 - widths[i] / 2, w, widths[i]);
        cairo_set_source_rgba(cr, 1, i == 2 ? 0.75 : 0.2, i == 2 ? 0.75 : 0.25, alphas[i]);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, fade);
    }
    for (int x = 30; x < w; x += 60) {
        cairo_move_to(cr, x, h / 2.0 - 7);
        cairo_line_to(cr, x + 6, h / 2.0);
        cairo_line_to(cr, x, h / 2.0 + 7);
        cairo_line_to(cr, x - 6, h / 2.0);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.85, 0.9);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(fade);
    cairo_destroy(cr);
    savePng(out, "fx_hongxian.png", s);
}

}  // namespace

CONTENT_GENERATOR("fx_glows") {
    popPictures(out);
    launcherPictures(out);
    mapNodePictures(out);
    warningLinePicture(out);
}
