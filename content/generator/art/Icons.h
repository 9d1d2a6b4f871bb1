#pragma once
// Chunky outlined icons shared by the interface pictures: coins, hearts and
// stars in one style (thick dark outline, bright highlight), round buttons,
// glyphs and gold lettering.
#include "content/generator/art/Style.h"

#include <string>

namespace content::art {

constexpr Rgb kHeartRed = hex(0xF2384A);
constexpr Rgb kCoinGold = hex(0xFFC928);

/// A gold coin of radius r: dark outline, rim, embossed star, highlight.
void coinIcon(cairo_t* cr, double cx, double cy, double r);
/// A red heart w wide (h = 0.9 w), dark outline and a glossy highlight.
void heartIcon(cairo_t* cr, double cx, double cy, double w, Rgb base = kHeartRed);
/// A five-pointed star of outer radius r; filled gold, or an empty dark socket.
void starIcon(cairo_t* cr, double cx, double cy, double r, bool filled);
/// A gold plus sign in a w × w box.
void plusIcon(cairo_t* cr, double cx, double cy, double w);

/// A round glossy button of radius r in colour `base` (shadow underneath, gloss on top).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base);
/// A loudspeaker with sound waves, about `size` wide, centred on (cx, cy).
void speakerGlyph(cairo_t* cr, double cx, double cy, double size, Rgb fill, bool waves);
/// Two beamed musical notes, about `size` tall.
void noteGlyph(cairo_t* cr, double cx, double cy, double size, Rgb fill);
/// A red "off" slash across a circle of radius r.
void offSlash(cairo_t* cr, double cx, double cy, double r);

/// Gold lettering: drop shadow, dark outline, light-to-deep gold gradient.
/// The text's ink box is centred on (cx, cy).
void goldText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double outlineWidth,
              const char* family = "DejaVu Sans");
/// Gold lettering with the pen at (x, baseline), for glyphs that share a baseline.
void goldTextAt(cairo_t* cr, const std::string& text, double x, double baseline, double size, double outlineWidth,
                const char* family = "DejaVu Sans");
/// The same with a pale fill that takes a colour tint well.
void paleText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double outlineWidth,
              const char* family = "DejaVu Sans");

}  // namespace content::art
