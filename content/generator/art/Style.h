#pragma once
// The shared look of every generated picture: palette and drawing helpers,
// so bubbles, buttons, panels and digits stay one consistent style.
#include <cairo.h>

#include <string>

namespace content::art {

struct Rgb {
    double r, g, b;
};

/// Hex colour, e.g. hex(0xE53935).
constexpr Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

/// Lighter (amount > 0) or darker (amount < 0) by mixing with white or black.
Rgb shade(Rgb c, double amount);

// The seven bubble colours, in BubbleType order 0..6 of the plain colours:
// red, purple, dark blue, light blue, green, yellow, orange.
extern const Rgb kBubbleColours[7];
extern const char* const kBubbleColourNames[7];

// Interface palette.
constexpr Rgb kPanelTop = hex(0x4A2A8C);      // deep purple
constexpr Rgb kPanelBottom = hex(0x23247A);   // indigo
constexpr Rgb kGold = hex(0xF6C343);
constexpr Rgb kGoldDark = hex(0x9A6A10);
constexpr Rgb kOutline = hex(0x2A1038);
constexpr Rgb kButtonGreen = hex(0x4CAF50);
constexpr Rgb kButtonOrange = hex(0xFB8C00);
constexpr Rgb kButtonRed = hex(0xE53935);
constexpr Rgb kButtonGrey = hex(0x8A8A96);
constexpr Rgb kNightSky = hex(0x141A3C);

/// A new transparent ARGB surface.
cairo_surface_t* newSurface(int width, int height);
void setSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

/// Text centred on (cx, cy) in DejaVu Sans (bold when asked), filled with
/// `fill` over an outline of `outlineWidth` pixels.
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
                  double outlineWidth, bool bold = true);

/// A popup panel: rounded, purple-to-indigo, gold border, soft inner glow.
void popupPanel(cairo_t* cr, double x, double y, double w, double h, double radius = 28);

/// A glossy pill button with an optional label.
void pillButton(cairo_t* cr, double x, double y, double w, double h, Rgb base, const std::string& label,
                double fontSize);

}  // namespace content::art
