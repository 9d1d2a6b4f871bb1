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

/// What the quads may pass over in a picture with see-through texels, found
/// once when it is uploaded. The pixels drawn are the same with it or without.
struct SeeThroughMaps {
    /// For each 8 x 8 block, (width + 7) / 8 a row: its place in `tiles`,
    /// 0 (an all see-through tile) when none of its texels shows. Kept only
    /// for a sparse picture (rays, a glow): its quads read its texels from
    /// `tiles`, where each filled block's 64 texels (the texture's 32-bit
    /// layout, row by row) lie together, so a turned quad touches a fraction
    /// of the picture's memory.
    std::vector<uint16_t> blockTiles;
    std::vector<uint32_t> tiles;
    /// For each texel row, its first texel that shows and one past its last
    /// (equal: none), so upright quads walk only that part of a row.
    std::vector<uint16_t> rowSpans;
};
constexpr int kFilledBlockShift = 3;
SeeThroughMaps findSeeThrough(const uint8_t* rgba, int width, int height);

/// Asks for a small picture's texels (or a sparse one's filled blocks) to be
/// brought into the cache ahead of a draw: the first draw after the pacing
/// sleep finds the caches emptied, and one pass of prefetches costs less
/// than a walk that waits for each line in turn. Pictures over 128 KB are
/// left.
void prefetchTexels(const PixelTarget& texture, const SeeThroughMaps* maps);

/// Draws one textured quad (six vertices p0 p1 p2, p0 p2 p3 forming a
/// parallelogram of one colour: any rotation, scale or skew) into `dst`
/// inside the clip [x0, x1) x [y0, y1), sampling the nearest texel at each
/// pixel centre, tinted by the colour and blended as `blend` says. False,
/// with nothing drawn, when the quad is not such a parallelogram or the
/// picture is 32768 texels or more wide or high.
///
/// `maps`, when given, are the picture's findSeeThrough maps.
///
/// The software renderer's own triangles make and blend a temporary
/// surface for every blended triangle; this draws straight into the target.
bool rasterQuad(const PixelTarget& dst, const int clip[4], const PixelTarget& texture, const Vertex* v,
                BlendMode blend, const SeeThroughMaps* maps = nullptr);

}  // namespace engine
