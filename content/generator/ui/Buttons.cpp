// Buttons the code swaps in by name: the sound and music switches of the
// title screen and of the map's settings panel, the greyed "collect" button
// of the daily bonus, and the two looks of a level button on the map.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"

#include <cmath>
#include <string>

namespace {

using namespace content::art;

constexpr Rgb kSwitchOn = hex(0x7E57C2);  // violet: a setting, neither "go" nor "stop"

// A round switch: the glyph on a violet button, or greyed and struck through when off.
void switchButton(content::Output& out, const std::string& folder, const std::string& name, int size, bool music,
                  bool on) {
    pngPicture(out, folder, name, size, size + 4, [=](cairo_t* cr) {
        const double c = size / 2.0, r = size / 2.0 - 1;
        roundButton(cr, c, c + 1, r, on ? kSwitchOn : kButtonGrey);
        const Rgb glyph = on ? hex(0xFFFFFF) : hex(0xE4E4EA);
        if (music) noteGlyph(cr, c, c - 1, r * 0.95, glyph);
        else speakerGlyph(cr, c + r * 0.08, c - 1, r * 0.95, glyph, on);
        if (!on) offSlash(cr, c, c - 1, r * 0.85);
    });
}

// A padlock, for levels not reached yet.
void lockGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    const double bw = s * 0.62, bh = s * 0.48;
    for (int pass = 0; pass < 2; ++pass) {
        // Shackle.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - bh * 0.2, s * 0.2, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, pass == 0 ? s * 0.2 : s * 0.1);
        setSource(cr, pass == 0 ? kOutline : hex(0xD8D8E0));
        cairo_stroke(cr);
        // Body.
        roundedRect(cr, cx - bw / 2, cy - bh * 0.2, bw, bh, s * 0.08);
        if (pass == 0) {
            setSource(cr, kOutline);
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke(cr);
        } else {
            cairo_pattern_t* g = linearGradient(0, cy - bh * 0.2, 0, cy + bh * 0.8,
                                                {{0, hex(0xFFE17A)}, {1, hex(0xD99A1E)}});
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    // Keyhole.
    cairo_arc(cr, cx, cy + bh * 0.15, s * 0.06, 0, 2 * M_PI);
    cairo_move_to(cr, cx - s * 0.035, cy + bh * 0.18);
    cairo_line_to(cr, cx + s * 0.035, cy + bh * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy + bh * 0.45);
    cairo_line_to(cr, cx - s * 0.05, cy + bh * 0.45);
    cairo_close_path(cr);
    setSource(cr, kOutline);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A level button: a gold-rimmed glossy disc. Reached levels are a bright
// magenta candy that a white number reads well on; locked ones are grey stone.
void levelButton(cairo_t* cr, int size, bool reached) {
    const double c = size / 2.0, r = size / 2.0 - 2;
    // Soft contact shadow on the ground.
    cairo_save(cr);
    cairo_translate(cr, c, c + r * 0.72);
    cairo_scale(cr, r * 0.9, r * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    // Gold rim with an outline.
    cairo_arc(cr, c, c - 2, r - 2, 0, 2 * M_PI);
    cairo_pattern_t* rim = reached ? linearGradient(0, c - r, 0, c + r,
                                                    {{0, hex(0xFFF0A0)}, {0.5, hex(0xF5B82A)}, {1, hex(0xB8700E)}})
                                   : linearGradient(0, c - r, 0, c + r,
                                                    {{0, hex(0xE8E8EE)}, {0.5, hex(0xA8A8B4)}, {1, hex(0x6A6A78)}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The disc.
    const double rd = r * 0.78;
    const Rgb base = reached ? hex(0xE0347A) : hex(0x7A7A88);
    cairo_arc(cr, c, c - 2, rd, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - rd * 0.3, c - 2 - rd * 0.4, rd * 0.1, c, c - 2, rd);
    const Rgb hi = shade(base, 0.45), lo = shade(base, -0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setSource(cr, shade(base, -0.5), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Gloss.
    cairo_save(cr);
    cairo_translate(cr, c - rd * 0.1, c - 2 - rd * 0.5);
    cairo_scale(cr, rd * 0.62, rd * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, reached ? 0.42 : 0.3);
    cairo_fill(cr);
    if (!reached) lockGlyph(cr, c, c, rd * 1.1);
}

}  // namespace

CONTENT_GENERATOR("ui_buttons") {
    // Title screen switches.
    switchButton(out, "gameres", "sound_btn.png", 110, false, true);
    switchButton(out, "gameres", "sound_btn_off.png", 110, false, false);
    switchButton(out, "gameres", "music_btn.png", 110, true, true);
    switchButton(out, "gameres", "music_btn_off.png", 110, true, false);
    // The map's settings panel: "yinyue" is the sound switch, "beij" the music one.
    switchButton(out, "map", "button_yinyue_1.png", 88, false, true);
    switchButton(out, "map", "button_yinyue_guanbi.png", 88, false, false);
    switchButton(out, "map", "button_beij_1.png", 88, true, true);
    switchButton(out, "map", "button_beij_guanbi.png", 88, true, false);
    // The daily bonus button once nothing is left to collect.
    pngPicture(out, "map", "anniu_COLLECT_hui.png", 280, 100,
               [](cairo_t* cr) { pillButton(cr, 0, 0, 280, 100, kButtonGrey, "COLLECT", 38); });
    // Level buttons: the disc (88 across) is centred 54 above the picture's foot.
    pngPicture(out, "map", "xuanguan_yitongguo.png", 96, 100, [](cairo_t* cr) { levelButton(cr, 96, true); });
    pngPicture(out, "map", "xuanguan_weitongguo.png", 96, 100, [](cairo_t* cr) { levelButton(cr, 96, false); });
}
