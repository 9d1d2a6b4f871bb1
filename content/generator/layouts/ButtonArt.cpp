// The buttons only the layouts use: labelled pills for the popups' actions,
// round icon buttons (close, pause, home, replay, leaderboard …), the swap
// ring around the waiting bubble, the daily gift and the three in-level items.
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/layouts/LayoutArt.h"

#include <cmath>
#include <string>

namespace {

using namespace content::art;
using namespace content::layouts;

constexpr Rgb kViolet = hex(0x7E57C2);  // settings and meta buttons, as the sound switches
constexpr Rgb kItemTeal = hex(0x1E9BB0);

void starGlyph(cairo_t* cr, double cx, double cy, double s) { starIcon(cr, cx, cy + s * 0.02, s * 0.34, true); }

// "More": three round dots in a row, the usual sign for a page with more in
// it (the title's button opens the platform's game page), so it does not
// pass for the trophy of the leaderboard buttons.
void moreGlyph(cairo_t* cr, double cx, double cy, double s) {
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + i * s * 0.22, cy, s * 0.085, 0, 2 * M_PI);
        ink(cr, hex(0xFFF6E0), s * 0.035);
    }
}

// A dark price chip with a coin and the price, centred on (cx, cy), h tall.
void priceChip(cairo_t* cr, double cx, double cy, double w, double h, const std::string& price, double fontSize) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    cairo_set_source_rgba(cr, 0.08, 0.02, 0.14, 0.75);
    cairo_fill_preserve(cr);
    setSource(cr, kGold, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double r = h * 0.36;
    coinIcon(cr, cx - w / 2 + h * 0.5, cy, r);
    outlinedText(cr, price, cx + h * 0.28, cy, fontSize, {1, 1, 1}, kOutline, 3);
}

// A pill whose label is followed by a price chip: "+10 MOVES (coin) 10"; with
// no label the chip sits in the middle.
void offerPill(content::Output& out, const std::string& name, int w, int h, const std::string& label, double fontSize,
               const std::string& price) {
    pngPicture(out, kLayoutFolder, name, w, h, [&](cairo_t* cr) {
        pillButton(cr, 0, 0, w, h, kButtonGreen, "", fontSize);
        const double chipH = h * 0.46, chipW = chipH * 2.3, cy = (h - 6) / 2.0;
        if (label.empty()) {
            priceChip(cr, w / 2.0, cy, chipW, chipH, price, fontSize);
            return;
        }
        const double chipX = w - h * 0.35 - chipW / 2;
        outlinedText(cr, label, (h * 0.35 + chipX - chipW / 2) / 2, cy, fontSize, {1, 1, 1}, shade(kButtonGreen, -0.6),
                     3);
        priceChip(cr, chipX, cy, chipW, chipH, price, fontSize * 0.8);
    });
}

// The swap ring: a translucent socket for the waiting bubble, with two
// curved arrows chasing each other around it.
void swapRing(cairo_t* cr, double size) {
    const double c = size / 2, r = size / 2 - 12;
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.3, 0.55);
    cairo_fill_preserve(cr);
    setSource(cr, kGold, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 2; ++k) {
        const double a0 = M_PI * (k == 0 ? 1.12 : 0.12), a1 = a0 + M_PI * 0.62;
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r + 2, a0, a1);
        inkStroke(cr, {1, 1, 1}, 7, 2.5);
        // Arrow head along the circle at the end of the arc.
        const double hx = c + (r + 2) * std::cos(a1), hy = c + (r + 2) * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
        cairo_new_path(cr);
        cairo_move_to(cr, hx + tx * 13, hy + ty * 13);
        cairo_line_to(cr, hx + nx * 10 - tx * 2, hy + ny * 10 - ty * 2);
        cairo_line_to(cr, hx - nx * 10 - tx * 2, hy - ny * 10 - ty * 2);
        cairo_close_path(cr);
        ink(cr, {1, 1, 1}, 2.5);
    }
}

// A wrapped present with a bow and a "FREE" tag: the daily bonus button.
void giftBox(cairo_t* cr, double size) {
    const double s = size, cx = s / 2;
    glow(cr, cx, s * 0.55, s * 0.5, hex(0xFFE28A), 0.45);
    const Rgb box = hex(0xE0347A), ribbonGold = hex(0xFFD23A);
    // Box body and lid.
    roundedRect(cr, s * 0.18, s * 0.44, s * 0.64, s * 0.42, s * 0.05);
    cairo_pattern_t* g = linearGradient(0, s * 0.44, 0, s * 0.86, {{0, shade(box, 0.15)}, {1, shade(box, -0.3)}});
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, s * 0.12, s * 0.32, s * 0.76, s * 0.16, s * 0.04);
    g = linearGradient(0, s * 0.32, 0, s * 0.48, {{0, shade(box, 0.4)}, {1, box}});
    setSource(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Ribbon down the middle and the bow on top.
    cairo_rectangle(cr, cx - s * 0.07, s * 0.32, s * 0.14, s * 0.54);
    ink(cr, ribbonGold, 1.5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, s * 0.31);
        cairo_curve_to(cr, cx + side * s * 0.05, s * 0.12, cx + side * s * 0.3, s * 0.14, cx + side * s * 0.2, s * 0.3);
        cairo_close_path(cr);
        ink(cr, ribbonGold, 2.5);
    }
    cairo_arc(cr, cx, s * 0.3, s * 0.05, 0, 2 * M_PI);
    ink(cr, shade(ribbonGold, -0.1), 2);
    // Gloss on the lid.
    roundedRect(cr, s * 0.16, s * 0.335, s * 0.3, s * 0.05, s * 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // The tag.
    cairo_save(cr);
    cairo_translate(cr, s * 0.7, s * 0.78);
    cairo_rotate(cr, -0.22);
    roundedRect(cr, -s * 0.22, -s * 0.1, s * 0.44, s * 0.2, s * 0.06);
    ink(cr, kButtonGreen, 2.5);
    outlinedText(cr, "FREE", 0, 0, s * 0.14, {1, 1, 1}, kOutline, 2);
    cairo_restore(cr);
    sparkle(cr, s * 0.86, s * 0.2, s * 0.07, hex(0xFFFFFF), 0.95);
}

// Item glyphs, drawn on the item buttons.
void aimGlyph(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, cx - s * 0.22 + i * s * 0.1, cy + s * 0.2 - i * s * 0.13, s * 0.045, 0, 2 * M_PI);
        ink(cr, {1, 1, 1}, 1.5);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx + s * 0.14, cy - s * 0.14, s * 0.15, 0, 2 * M_PI);
    inkStroke(cr, {1, 1, 1}, s * 0.05, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.14, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.06);
    cairo_move_to(cr, cx - s * 0.06, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.14);
    inkStroke(cr, hex(0xFF5A5A), s * 0.035, 1.5);
}

void bombGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx - s * 0.03, cy + s * 0.05, s * 0.24, 0, 2 * M_PI);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - s * 0.12, cy - s * 0.05, s * 0.02, cx, cy + s * 0.05, s * 0.26);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.55, 0.65);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.06, 0.12);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, cx + s * 0.06, cy - s * 0.26, s * 0.12, s * 0.1, s * 0.02);
    ink(cr, hex(0x8A8A96), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.12, cy - s * 0.26);
    cairo_curve_to(cr, cx + s * 0.14, cy - s * 0.36, cx + s * 0.24, cy - s * 0.34, cx + s * 0.26, cy - s * 0.38);
    setSource(cr, hex(0xC8A46A));
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    sparkle(cr, cx + s * 0.27, cy - s * 0.39, s * 0.12, hex(0xFFB020), 1.0);
}

void rainbowGlyph(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.26;
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // Seven colour wedges turning around the centre: the joker bubble.
    for (int i = 0; i < 7; ++i) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r * 1.1, i * 2 * M_PI / 7, (i + 1) * 2 * M_PI / 7 + 0.02);
        cairo_close_path(cr);
        setSource(cr, kBubbleColours[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    content::bubbles::glossHighlight(cr, cx, cy, r);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setSource(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// An item button: a teal disc with the item's glyph and a price chip along its foot.
void itemButton(content::Output& out, const std::string& name, const Glyph& glyph) {
    pngPicture(out, kLayoutFolder, name, 80, 92, [&](cairo_t* cr) {
        roundButton(cr, 40, 40, 38, kItemTeal);
        glyph(cr, 40, 36, 84);
        priceChip(cr, 40, 78, 62, 26, "10", 20);
    });
}

}  // namespace

CONTENT_GENERATOR("layout_buttons") {
    // Labelled actions: green goes on, orange is the second choice.
    pillPicture(out, "ui_btn_play.png", 420, 130, kButtonGreen, "PLAY", 58);
    pillPicture(out, "ui_btn_classic.png", 380, 110, kButtonOrange, "CLASSIC", 46);
    pillPicture(out, "ui_btn_playagain.png", 400, 110, kButtonGreen, "PLAY AGAIN", 44);
    pillPicture(out, "ui_btn_next.png", 360, 116, kButtonGreen, "NEXT", 50);
    pillPicture(out, "ui_btn_replay.png", 250, 96, kButtonOrange, "REPLAY", 38);
    pillPicture(out, "ui_btn_share.png", 250, 96, kButtonOrange, "SHARE", 38);
    pillPicture(out, "ui_btn_continue.png", 420, 116, kButtonGreen, "CONTINUE", 46);
    pillPicture(out, "ui_btn_quit.png", 300, 104, kButtonOrange, "QUIT", 44);
    // The same box and lettering as the greyed "anniu_COLLECT_hui.png" the code swaps in.
    pillPicture(out, "ui_btn_collect.png", 280, 100, kButtonGreen, "COLLECT", 38);
    pillPicture(out, "ui_btn_yes.png", 240, 100, kButtonGreen, "YES", 42);
    pillPicture(out, "ui_btn_no.png", 240, 100, kButtonOrange, "NO", 42);
    pillPicture(out, "ui_btn_start.png", 360, 120, kButtonGreen, "PLAY", 54);
    offerPill(out, "ui_btn_addstep.png", 500, 130, "+10 MOVES", 36, "10");
    offerPill(out, "ui_btn_buy12.png", 210, 92, "", 34, "12");
    offerPill(out, "ui_btn_buy50.png", 210, 92, "", 34, "50");

    roundPicture(out, "ui_btn_close.png", 84, kButtonRed, closeGlyph);
    roundPicture(out, "ui_btn_pause.png", 96, kViolet, pauseGlyph);
    roundPicture(out, "ui_btn_home.png", 110, kButtonOrange, homeGlyph);
    roundPicture(out, "ui_btn_restart.png", 110, kButtonOrange, replayGlyph);
    roundPicture(out, "ui_btn_leaderboard.png", 110, kButtonOrange, trophyGlyph);
    roundPicture(out, "ui_btn_rate.png", 110, kViolet, starGlyph);
    roundPicture(out, "ui_btn_more.png", 110, kViolet, moreGlyph);
    roundPicture(out, "ui_btn_settings.png", 100, kViolet, gearGlyph);
    roundPicture(out, "ui_btn_home_small.png", 96, kViolet, homeGlyph);
    roundPicture(out, "ui_btn_plus.png", 60, kButtonGreen, plusGlyph);
    roundPicture(out, "ui_btn_privacy.png", 80, kViolet, shieldGlyph);
    roundPicture(out, "ui_btn_endless.png", 100, kButtonOrange, infinityGlyph);

    pngPicture(out, kLayoutFolder, "ui_btn_swap.png", 108, 108, [](cairo_t* cr) { swapRing(cr, 108); });
    pngPicture(out, kLayoutFolder, "ui_btn_daily.png", 124, 124, [](cairo_t* cr) { giftBox(cr, 124); });
    itemButton(out, "ui_item_aim.png", aimGlyph);
    itemButton(out, "ui_item_bomb.png", bombGlyph);
    itemButton(out, "ui_item_rainbow.png", rainbowGlyph);
}
