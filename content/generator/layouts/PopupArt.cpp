// The popups' own pictures: panels at the sizes the layouts use, title
// ribbons, star sockets, reward plates and boxes, the heart-shop offers, the
// broken heart of the quit question and the tutorial's tapping hand.
#include "content/generator/Registry.h"
#include "content/generator/art/Icons.h"
#include "content/generator/art/Paint.h"
#include "content/generator/art/Picture.h"
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/Creatures.h"
#include "content/generator/layouts/LayoutArt.h"

#include <cmath>
#include <utility>

namespace {

using namespace content::art;
using namespace content::layouts;

constexpr Rgb kRibbonRed = hex(0xD12B5A);   // celebratory titles
constexpr Rgb kRibbonBlue = hex(0x3A5BD9);  // neutral titles

// An inset box for one reward: darker than the panel, with a soft light behind its picture.
void rewardBox(cairo_t* cr, double w, double h) {
    plate(cr, 4, 4, w - 8, h - 8, 24);
    glow(cr, w / 2, h * 0.42, w * 0.42, hex(0xB89CFF), 0.35);
}

// A baby dinosaur in a glossy green bubble: the goal of every level.
void dinoInBubble(cairo_t* cr, double c, double r) {
    content::bubbles::glossyBody(cr, c, c, r, hex(0x43A047));
    content::bubbles::dinoFace(cr, hex(0x8BD35A), c, c + r * 0.12, r * 0.62);
    content::bubbles::glossHighlight(cr, c, c, r);
}

// A heart split by a jagged crack, its halves a little apart.
void brokenHeart(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2 + 2;
    const double crack[][2] = {{0, -0.3}, {-0.08, -0.12}, {0.06, 0.0}, {-0.06, 0.16}, {0.02, 0.45}};
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // Each half leans away from the crack, turned about the heart's middle.
        cairo_translate(cr, cx + side * 8, cy);
        cairo_rotate(cr, side * 0.12);
        cairo_translate(cr, -cx, -cy);
        // Clip to this side of the crack, then draw the whole heart.
        cairo_new_path(cr);
        cairo_move_to(cr, cx, 0);
        for (const auto& p : crack) cairo_line_to(cr, cx + p[0] * w, cy + p[1] * h);
        cairo_line_to(cr, cx, h);
        cairo_line_to(cr, side < 0 ? 0 : w, h);
        cairo_line_to(cr, side < 0 ? 0 : w, 0);
        cairo_close_path(cr);
        cairo_clip(cr);
        heartIcon(cr, cx, cy, w * 0.8, hex(0xB8283A));
        cairo_restore(cr);
    }
}

// A cartoon pointing hand, index finger up, for "tap here".
void tapHand(cairo_t* cr, double w, double h) {
    const Rgb skin = hex(0xFFD9B8);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.36, h * 0.06, w * 0.22, h * 0.5, w * 0.11);
    roundedRect(cr, w * 0.2, h * 0.42, w * 0.66, h * 0.44, w * 0.18);
    ink(cr, skin, 3);
    // Knuckle lines of the folded fingers.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * (0.6 + i * 0.09), h * 0.46);
        cairo_line_to(cr, w * (0.6 + i * 0.09), h * 0.6);
    }
    setSource(cr, shade(skin, -0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A cuff, in the panel colours.
    roundedRect(cr, w * 0.24, h * 0.84, w * 0.58, h * 0.14, 6);
    ink(cr, kPanelTop, 3);
}

}  // namespace

CONTENT_GENERATOR("layout_popups") {
    // One panel per popup size the layouts use.
    const std::pair<int, int> panels[] = {{600, 700}, {620, 820}, {580, 520}, {580, 560},
                                          {600, 660}, {620, 760}, {660, 500}, {660, 800}};
    for (auto [w, h] : panels) panelPicture(out, w, h);

    ribbonPicture(out, "ui_title_gameover.png", 540, 130, kRibbonBlue, "GAME OVER", 46);
    ribbonPicture(out, "ui_title_clear.png", 520, 140, kRibbonRed, "LEVEL CLEAR!", 46);
    ribbonPicture(out, "ui_title_nomoves.png", 540, 130, kRibbonBlue, "OUT OF MOVES", 44);
    ribbonPicture(out, "ui_title_paused.png", 460, 130, kRibbonBlue, "PAUSED", 48);
    ribbonPicture(out, "ui_title_quit.png", 500, 130, kRibbonRed, "QUIT LEVEL?", 44);
    ribbonPicture(out, "ui_title_daily.png", 540, 130, kRibbonRed, "DAILY BONUS", 46);
    ribbonPicture(out, "ui_title_hearts.png", 540, 130, kRibbonRed, "MORE HEARTS", 46);
    ribbonPicture(out, "ui_title_howto.png", 520, 130, kRibbonBlue, "HOW TO PLAY", 44);
    ribbonPicture(out, "ui_ribbon_level.png", 540, 140, kRibbonRed, "", 0);
    // The rating question's ribbon carries three stars instead of words.
    pngPicture(out, kLayoutFolder, "ui_title_rate.png", 460, 130, [](cairo_t* cr) {
        ribbon(cr, 3, 3, 454, 124, kRibbonRed);
        for (int i = 0; i < 3; ++i) starIcon(cr, 170 + i * 60, 50 - (i == 1 ? 6 : 0), i == 1 ? 32 : 26, true);
    });
    // "LEVEL" beside the level number on the start popup's ribbon.
    pngPicture(out, kLayoutFolder, "ui_word_level.png", 190, 64,
               [](cairo_t* cr) { goldText(cr, "LEVEL", 95, 31, 46, 4); });

    pngPicture(out, kLayoutFolder, "ui_star_socket.png", 130, 130, [](cairo_t* cr) {
        glow(cr, 65, 65, 64, hex(0x9C7CFF), 0.35);
        starIcon(cr, 65, 67, 58, false);
    });
    pngPicture(out, kLayoutFolder, "ui_best_plate.png", 380, 84, [](cairo_t* cr) {
        plate(cr, 0, 0, 380, 84, 30);
        trophyGlyph(cr, 44, 41, 66);
        goldText(cr, "BEST", 118, 42, 32, 3);
    });
    pngPicture(out, kLayoutFolder, "ui_reward_plate.png", 330, 90, [](cairo_t* cr) {
        plate(cr, 0, 0, 330, 90, 34);
        sparkle(cr, 300, 22, 9, hex(0xFFFFFF), 0.8);
    });
    pngPicture(out, kLayoutFolder, "ui_reward_box.png", 220, 230, [](cairo_t* cr) { rewardBox(cr, 220, 230); });
    pngPicture(out, kLayoutFolder, "ui_offer_plate.png", 540, 180, [](cairo_t* cr) {
        plate(cr, 0, 0, 540, 180, 30);
        glow(cr, 110, 90, 90, hex(0xFF8FA8), 0.3);
    });
    pngPicture(out, kLayoutFolder, "ui_hearts_five.png", 150, 110, [](cairo_t* cr) {
        const double xs[5] = {38, 112, 52, 98, 75}, ys[5] = {40, 40, 74, 74, 52};
        for (int i = 0; i < 5; ++i) heartIcon(cr, xs[i], ys[i], 60);
    });
    pngPicture(out, kLayoutFolder, "ui_heart_broken.png", 130, 120, [](cairo_t* cr) { brokenHeart(cr, 130, 120); });
    pngPicture(out, kLayoutFolder, "ui_heart_socket.png", 96, 90, [](cairo_t* cr) {
        glow(cr, 48, 46, 46, hex(0xFF8FA8), 0.35);
        heartPath(cr, 48, 46, 80, 72);
        cairo_set_source_rgba(cr, 0.08, 0.02, 0.14, 0.6);
        cairo_fill_preserve(cr);
        setSource(cr, kGold, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    pngPicture(out, kLayoutFolder, "ui_goal_dino.png", 156, 156, [](cairo_t* cr) {
        glow(cr, 78, 78, 78, hex(0xB8FF9A), 0.35);
        dinoInBubble(cr, 78, 64);
    });
    pngPicture(out, kLayoutFolder, "ui_icon_dino.png", 76, 76, [](cairo_t* cr) { dinoInBubble(cr, 38, 34); });
    pngPicture(out, kLayoutFolder, "ui_five_stars.png", 320, 64, [](cairo_t* cr) {
        for (int i = 0; i < 5; ++i) starIcon(cr, 32 + i * 64, 32, 29, true);
    });
    pngPicture(out, kLayoutFolder, "ui_tap_hand.png", 90, 110, [](cairo_t* cr) { tapHand(cr, 90, 110); });
}
