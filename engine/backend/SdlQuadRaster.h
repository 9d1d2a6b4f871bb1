#pragma once
#include "engine/scene/Renderer.h"

#include <cstdint>

namespace engine {

/// 32-bit pixels with 8-bit channels, blue in the lowest byte (SDL's
/// ARGB8888 or XRGB8888).
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
};

/// Draws one textured quad (six vertices p0 p1 p2, p0 p2 p3 forming a
/// parallelogram of one colour: any rotation, scale or skew) into `dst`
/// inside the clip [x0, x1) x [y0, y1), sampling the nearest texel at each
/// pixel centre, tinted by the colour and blended as `blend` says. False,
/// with nothing drawn, when the quad is not such a parallelogram.
///
/// The software renderer's own triangles make and blend a temporary
/// surface for every blended triangle; this draws straight into the target.
bool rasterQuad(const PixelTarget& dst, const int clip[4], const PixelTarget& texture, const Vertex* v,
                BlendMode blend);

}  // namespace engine
