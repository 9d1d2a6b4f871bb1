#pragma once
// Reading the classic board off a screenshot: where a cell stands on the
// design screen and the mean colour around a pixel.
#include "engine/media/Image.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace flows {

/// Centre of a classic cell on the 720 x 1280 design screen for row parity 0.
inline std::array<float, 2> classicCellCentre(int row, int col) {
    const float left = 720.0f / 2 - 359.5f, top = 0.88f * 1280.0f;
    const float shift = row % 2 != 0 ? 31.0f : 0.0f;
    return {left + (2 * col + 1) * 31.0f + shift, top - 55.0f * row - 31.0f};
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

/// Mean colour of the 5 x 5 pixel patch around pixel (`cx`, `cy`).
inline Rgb meanPatch(const engine::Image& image, int cx, int cy) {
    Rgb sum;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const uint8_t* p = image.pixel(cx + dx, cy + dy);
            sum.r += p[0] / 25.0f, sum.g += p[1] / 25.0f, sum.b += p[2] / 25.0f;
        }
    return sum;
}

/// Sum of the channel differences.
inline float distance(Rgb a, Rgb b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

}  // namespace flows
