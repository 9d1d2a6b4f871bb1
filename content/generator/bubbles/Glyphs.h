#pragma once
// The seven colour symbols (heart, crescent moon, diamond, drop, leaf, sun,
// flame) that let colour-blind players tell the bubbles apart.
#include <cairo.h>

namespace content::bubbles {

/// Paints the symbol of colour index 0..6 in white at `alpha`, centred on
/// (cx, cy), `size` pixels from the centre to the symbol's outer edge.
void paintGlyph(cairo_t* cr, int colour, double cx, double cy, double size, double alpha);

}  // namespace content::bubbles
