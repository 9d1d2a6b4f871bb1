#pragma once
// The special bubbles, each one full picture on its disc of radius r around
// (cx, cy). Grouped by look: materials (wood, stone, ice, clear), powers
// (lightning, halo, death, clock, bomb) and magic (vortex, rainbow, copier, germ).
#include <cairo.h>

namespace content::bubbles {

/// Log end: bark rim, growth rings, a crack; `withStar` sets a happy star into a carved hollow.
void woodBubble(cairo_t* cr, double cx, double cy, double r, bool withStar);
/// Grey cracked rock.
void stoneBubble(cairo_t* cr, double cx, double cy, double r);
/// Pale cyan frosted ice; `withStar` freezes a happy star inside.
void iceBubble(cairo_t* cr, double cx, double cy, double r, bool withStar);
/// A faint soap-bubble ring; `withStar` floats a happy star inside.
void clearBubble(cairo_t* cr, double cx, double cy, double r, bool withStar);

/// Yellow bolt on violet.
void lightningBubble(cairo_t* cr, double cx, double cy, double r);
/// Golden ring of light.
void haloBubble(cairo_t* cr, double cx, double cy, double r);
/// Dark sphere with a skull.
void deathBubble(cairo_t* cr, double cx, double cy, double r);
/// Alarm clock; its face stays clear in the middle for the step count drawn over it.
void clockBubble(cairo_t* cr, double cx, double cy, double r);
/// Black bomb with a lit fuse.
void bombBubble(cairo_t* cr, double cx, double cy, double r);

/// Black hole swirl.
void vortexBubble(cairo_t* cr, double cx, double cy, double r);
/// Swirl of the seven bubble colours (colour changer and joker).
void rainbowBubble(cairo_t* cr, double cx, double cy, double r);
/// Twin mirrored bubbles in a clear shell.
void copierBubble(cairo_t* cr, double cx, double cy, double r);
/// Green spotted blob.
void germBubble(cairo_t* cr, double cx, double cy, double r);

/// The neutral dot of the aiming line: a small pearl-white sphere.
void aimDot(cairo_t* cr, double cx, double cy, double r);

}  // namespace content::bubbles
