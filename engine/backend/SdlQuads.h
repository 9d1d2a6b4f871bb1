#pragma once
#include "engine/scene/Renderer.h"

#include <vector>

namespace engine {

/// An axis-aligned, unflipped, untinted-or-uniformly-tinted quad that a plain
/// copy draws exactly like its two triangles: whole-pixel source and
/// destination rectangles.
struct PlainQuad {
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    Color4B color;
};

/// True when the six vertices at `v` (two triangles p0 p1 p2, p0 p2 p3 as the
/// scene graph sends them) form a quad that `out` describes; false for a
/// rotated, skewed, flipped or unevenly coloured one. `texW`/`texH` are the
/// texture's pixel size; 0 for flat colour (only the corners and colour
/// matter then, and the source rectangle is left empty).
bool asPlainQuad(const Vertex* v, int texW, int texH, PlainQuad& out);

/// Whole-pixel bounds (x0, y0, x1, y1) of `count` vertices, one pixel wider
/// on each side so rounding never leaves a pixel out.
void vertexBounds(const Vertex* v, int count, int bounds[4]);

/// Appends `count` vertices (three per triangle) to `out`, splitting every
/// triangle whose size would overflow the software rasteriser's integer
/// texture interpolation. That rasteriser multiplies a corner's texel
/// coordinate by twice the triangle's area in half-pixel units in 32 bits:
/// past 2^31 (a 720 x 1280 picture 1:1 is past it) one triangle samples
/// from the wrong place. Halves are cut at the longest edge until each piece
/// is well inside the limit, so the picture is unchanged.
void appendSafeTriangles(const Vertex* v, int count, int texW, int texH, std::vector<Vertex>& out);

}  // namespace engine
