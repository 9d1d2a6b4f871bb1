#pragma once
// The seven colour symbols (heart, crescent moon, diamond, drop, leaf, sun,
// flame) that let colour-blind players tell the bubbles apart.
#include <cairo.h>

namespace content::bubbles {

/// The symbol's strength: readable, yet the colour stays what the eye sees first.
constexpr double kGlyphAlpha = 0.5;

/// Paints the symbol of colour index 0..6 in white at `alpha` inside a dark
/// outline of the colour's hue, centred on (cx, cy), `size` pixels from the
/// centre to the symbol's outer edge (the outline lies outside that).
void paintGlyph(cairo_t* cr, int colour, double cx, double cy, double size, double alpha = kGlyphAlpha);
/// The bare symbol in opaque white, no outline: the footprint of the fill.
void paintGlyphShape(cairo_t* cr, int colour, double cx, double cy, double size);
/// The outline's width in pixels for a symbol of `size`.
double glyphOutlineWidth(double size);

}  // namespace content::bubbles
