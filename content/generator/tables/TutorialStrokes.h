#pragma once
// The strokes the tutorial scenes share: the backdrop every scene sits on and
// the hints of what a bubble does (aiming dots, a blast, a bolt, frost, a pull).
#include "content/generator/art/Style.h"
#include "content/generator/tables/TutorialScenes.h"

#include <cairo.h>

namespace content::tables::strokes {

/// The middle of a scene, across and down.
constexpr double kMid = kSceneSize / 2.0;

/// A soft disc of light behind the scene and a few twinkles round its edge,
/// placed the same in every picture so the lessons read as one set.
void backdrop(cairo_t* cr, art::Rgb tint);
/// White dots from (x, y0) up to (x, y1), like the aiming line.
void aimDots(cairo_t* cr, double x, double y0, double y1, double step);
/// An upward chevron at (x, y), pointing the way the shot flies.
void chevron(cairo_t* cr, double x, double y, double size);
/// A burst of pointed rays round (cx, cy), warm in the middle.
void burst(cairo_t* cr, double cx, double cy, double inner, double outer, int points, art::Rgb colour);
/// A zigzag bolt from (x0, y) to (x1, y), glowing yellow.
void bolt(cairo_t* cr, double x0, double x1, double y);
/// A six-armed frost flake.
void snowflake(cairo_t* cr, double cx, double cy, double r);
/// A spiral arc round (cx, cy), for a pull inwards.
void swirl(cairo_t* cr, double cx, double cy, double r0, double r1, double turns, art::Rgb colour);
/// A fat arrow from (x0, y0) to (x1, y1): dark outline, white body, for a change or a move.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1);
/// A red cross over (cx, cy), `size` from the centre to a tip: "don't".
void warningCross(cairo_t* cr, double cx, double cy, double size);
/// Little grey chips flying out of (cx, cy), for something that breaks.
void chips(cairo_t* cr, double cx, double cy, double r);

}  // namespace content::tables::strokes
