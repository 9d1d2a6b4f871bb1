#pragma once
// Drawing helpers shared by the animation and particle pictures: glows,
// stars, sparkles and glossy balls in the game's palette, plus a writer that
// puts a finished surface into the effects folder.
#include "content/generator/art/Style.h"

#include <cairo.h>

#include <string>

namespace content {
class Output;
}

namespace content::fx {

/// Folder every animation, particle file and their pictures go to.
constexpr const char* kFxFolder = "gameeffect";

/// Writes `surface` as a PNG into the effects folder and destroys it.
void savePng(Output& out, const std::string& name, cairo_surface_t* surface);

/// A soft radial glow: `alpha` at the centre fading to nothing at `radius`.
void softGlow(cairo_t* cr, double cx, double cy, double radius, art::Rgb colour, double alpha);

/// A closed star path of `points` tips, the first tip `rotation` radians from straight up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

/// A four-pointed twinkle with a glow, white at the heart, tinted at the tips.
void sparkle(cairo_t* cr, double cx, double cy, double radius, art::Rgb tint);

/// The chunky outlined gold star of coins, hearts and stars, with a highlight.
void chunkyStar(cairo_t* cr, double cx, double cy, double radius, double outline);

/// A glossy bubble ball: radial body, darker rim, highlight at upper left.
void glossyBall(cairo_t* cr, double cx, double cy, double radius, art::Rgb base);

/// A jagged bolt path from (x0, y0) to (x1, y1) with `segments` kinks of up to
/// `jitter` pixels sideways; `seed` picks the kinks.
void boltPath(cairo_t* cr, double x0, double y0, double x1, double y1, int segments, double jitter, unsigned seed);

/// Bold text centred on (cx, cy), filled top-to-bottom from `top` to `bottom`
/// over a dark outline, with a soft drop shadow and a light upper rim.
void gradientText(cairo_t* cr, const std::string& text, double cx, double cy, double size, art::Rgb top,
                  art::Rgb bottom, art::Rgb outline, double outlineWidth);

/// Rays from `inner` to `outer` around (cx, cy): `count` soft wedges of `colour`.
void rays(cairo_t* cr, double cx, double cy, double inner, double outer, int count, double halfWidth, art::Rgb colour,
          double alpha);

/// A soft ring of `width` at `radius`.
void softRing(cairo_t* cr, double cx, double cy, double radius, double width, art::Rgb colour, double alpha);

/// Adds an ellipse sub-path centred on (x, y).
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);

/// Fills the current path with `fill`, then outlines it `width` wide in `line`.
void fillOutlined(cairo_t* cr, art::Rgb fill, art::Rgb line, double width);

/// Strokes the current path `outerWidth` wide in `line`, then `innerWidth`
/// wide in `fill` on top: an outlined line (a limb, a handle, an arc).
void strokeOutlined(cairo_t* cr, art::Rgb line, double outerWidth, art::Rgb fill, double innerWidth);

/// Fills the current path with a radial gradient lit from the upper left of
/// the circle (cx, cy, r), then outlines it.
void fillLit(cairo_t* cr, art::Rgb base, double cx, double cy, double r, art::Rgb line, double width);

/// Strokes the current path three times: wide soft glow, coloured body, white core.
void glowStroke(cairo_t* cr, art::Rgb glow, double width);

}  // namespace content::fx
