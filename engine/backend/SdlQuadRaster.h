#pragma once
#include "engine/scene/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

/// 32-bit pixels with 8-bit channels, blue in the lowest byte (SDL's
/// ARGB8888 or XRGB8888).
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
};

/// Which 8 x 8 blocks of a picture hold a texel that is not fully
/// see-through: one byte a block, (width + 7) / 8 blocks a row. A quad
/// drawn with it reads no texel of an empty block, so a sparse picture
/// (rays, a glow) touches a fraction of its memory.
constexpr int kFilledBlockShift = 3;
std::vector<uint8_t> findFilledBlocks(const uint8_t* rgba, int width, int height);

/// Draws one textured quad (six vertices p0 p1 p2, p0 p2 p3 forming a
/// parallelogram of one colour: any rotation, scale or skew) into `dst`
/// inside the clip [x0, x1) x [y0, y1), sampling the nearest texel at each
/// pixel centre, tinted by the colour and blended as `blend` says. False,
/// with nothing drawn, when the quad is not such a parallelogram.
///
/// `filledBlocks`, when given, is the picture's findFilledBlocks map; the
/// pixels are the same with it or without.
///
/// The software renderer's own triangles make and blend a temporary
/// surface for every blended triangle; this draws straight into the target.
bool rasterQuad(const PixelTarget& dst, const int clip[4], const PixelTarget& texture, const Vertex* v,
                BlendMode blend, const uint8_t* filledBlocks = nullptr);

}  // namespace engine
