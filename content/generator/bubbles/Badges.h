#pragma once
// The marks of the score bubbles: a green-black skull virus with "−3" for
// poison, a gold medal with "+3" for bonus.
#include <cairo.h>

namespace content::bubbles {

/// Poison badge centred on (cx, cy); `size` is the body radius (spikes reach further).
void poisonBadge(cairo_t* cr, double cx, double cy, double size);
/// Bonus badge centred on (cx, cy); `size` is the outer radius of its rays.
void bonusBadge(cairo_t* cr, double cx, double cy, double size);

}  // namespace content::bubbles
