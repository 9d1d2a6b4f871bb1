#pragma once
// The seven colours in their five looks: plain, rescue (a baby dinosaur
// inside), poison, bonus, and the flat classic bubble.
#include <cairo.h>

namespace content::bubbles {

/// Colour index 0..6 (red, purple, dark blue, light blue, green, yellow, orange).
void plainBubble(cairo_t* cr, int colour, double cx, double cy, double r);
void rescueBubble(cairo_t* cr, int colour, double cx, double cy, double r);
void poisonBubble(cairo_t* cr, int colour, double cx, double cy, double r);
void bonusBubble(cairo_t* cr, int colour, double cx, double cy, double r);
void classicBubble(cairo_t* cr, int colour, double cx, double cy, double r);
/// A dot of the aiming line: a small ball of the colour inside a white halo
/// and a dark rim, so every colour reads on the night sky and on bright clouds.
void aimingDot(cairo_t* cr, int colour, double cx, double cy, double r);

}  // namespace content::bubbles
