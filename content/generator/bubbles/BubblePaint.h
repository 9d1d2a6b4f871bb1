#pragma once
// The bodies every bubble picture starts from, so all 52 kinds share one
// light direction (upper left) and one finish.
#include "content/generator/art/Style.h"

namespace content::bubbles {

using art::Rgb;

/// A glossy sphere of `base`: radial gradient lit from the upper left, a soft
/// shadow inside the lower edge, back light along the bottom, thin darker rim.
void glossyBody(cairo_t* cr, double cx, double cy, double r, Rgb base);
/// The gloss drawn last, over glyphs and badges: a soft white streak at the
/// upper left and a small second reflection at the lower right.
void glossHighlight(cairo_t* cr, double cx, double cy, double r, double strength = 1.0);
/// A flat bright disc: solid colour, a lighter cap, a crisp rim (classic look).
void flatBody(cairo_t* cr, double cx, double cy, double r, Rgb base);
/// The classic highlight: one crisp white oval, no gradient.
void flatHighlight(cairo_t* cr, double cx, double cy, double r);
/// A see-through shell: `tint` inside at `alpha`, stronger towards the rim.
void glassBody(cairo_t* cr, double cx, double cy, double r, Rgb tint, double alpha);
/// Clips further drawing to the bubble's disc (undo with cairo_restore).
void clipToDisc(cairo_t* cr, double cx, double cy, double r);
/// A radial gradient of `c` from `alphaIn` at r0 to `alphaOut` at r1, filling the disc of radius r1.
void radialGlow(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c, double alphaIn, double alphaOut);

}  // namespace content::bubbles
