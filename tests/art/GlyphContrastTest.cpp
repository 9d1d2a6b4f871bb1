// The colour symbols drawn by the generator's painters on both bubble
// bodies (glossy and classic flat, gloss on top as in the pictures), at the
// sizes the bubbles use: the symbol's fill must stand at least 2 : 1 in
// luminance contrast against what rings it, so its shape reads on every
// colour, the bright yellow included.
#include "ColourScience.h"
#include "content/generator/art/Style.h"
#include "content/generator/bubbles/BubblePaint.h"
#include "content/generator/bubbles/Glyphs.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace art_check;
namespace bubbles = content::bubbles;

namespace {

constexpr double kLeastContrast = 2.0;
constexpr int kSize = 64;
constexpr double kCentre = kSize / 2.0, kRadius = kSize / 2.0 - 1.0;
/// How far around the symbol counts as what rings it.
constexpr int kRing = 2;

struct Pixels {
    int stride = 0;
    std::vector<uint32_t> argb;
    uint32_t at(int x, int y) const { return argb[y * stride + x]; }
};

template <typename Paint>
Pixels render(Paint paint) {
    cairo_surface_t* s = content::art::newSurface(kSize, kSize);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Pixels p;
    p.stride = cairo_image_surface_get_stride(s) / 4;
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    p.argb.assign(data, data + p.stride * kSize);
    cairo_surface_destroy(s);
    return p;
}

double pixelLuminance(uint32_t p) {
    // Opaque pixels only are measured, so premultiplication does not matter.
    return luminance(linearFromSrgb8((p >> 16) & 255, (p >> 8) & 255, p & 255));
}

/// Mean luminance of the symbol's solid inside and of the band just outside it.
double glyphContrast(const Pixels& bubble, const Pixels& shape) {
    auto inside = [&](int x, int y) { return (shape.at(x, y) >> 24) >= 250; };
    auto touched = [&](int x, int y) { return (shape.at(x, y) >> 24) > 0; };
    double fill = 0, ring = 0;
    int fills = 0, rings = 0;
    for (int y = kRing; y < kSize - kRing; ++y)
        for (int x = kRing; x < kSize - kRing; ++x) {
            if ((bubble.at(x, y) >> 24) != 255) continue;
            if (inside(x, y) && inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1)) {
                fill += pixelLuminance(bubble.at(x, y));
                ++fills;
                continue;
            }
            if (touched(x, y)) continue;
            bool near = false;
            for (int dy = -kRing; dy <= kRing && !near; ++dy)
                for (int dx = -kRing; dx <= kRing && !near; ++dx) near = touched(x + dx, y + dy);
            if (near) {
                ring += pixelLuminance(bubble.at(x, y));
                ++rings;
            }
        }
    if (fills == 0 || rings == 0) return 0;
    return contrastRatio(fill / fills, ring / rings);
}

TEST(GlyphContrast, EverySymbolStandsOutOfItsBubble) {
    const char* const names[7] = {"red", "purple", "dark blue", "light blue", "green", "yellow", "orange"};
    // Plain bubbles draw the symbol at half the radius; the special looks
    // carry it beside their badge, at a third of it.
    for (double sizeOfRadius : {0.5, 0.34}) {
        const double size = sizeOfRadius * kRadius;
        for (bool classic : {false, true}) {
            for (int c = 0; c < 7; ++c) {
                const content::art::Rgb base = content::art::kBubbleColours[c];
                const double cx = classic ? kCentre : kCentre + 0.3 * kRadius;
                const double cy = classic ? kCentre : kCentre - 0.3 * kRadius;
                const Pixels bubble = render([&](cairo_t* cr) {
                    if (classic)
                        bubbles::flatBody(cr, kCentre, kCentre, kRadius, base);
                    else
                        bubbles::glossyBody(cr, kCentre, kCentre, kRadius, base);
                    bubbles::paintGlyph(cr, c, cx, cy, size);
                    if (classic)
                        bubbles::flatHighlight(cr, kCentre, kCentre, kRadius);
                    else
                        bubbles::glossHighlight(cr, kCentre, kCentre, kRadius);
                });
                const Pixels shape = render([&](cairo_t* cr) { bubbles::paintGlyphShape(cr, c, cx, cy, size); });
                const double contrast = glyphContrast(bubble, shape);
                std::printf("%-7s %-10s symbol %4.1f px  contrast %4.2f : 1\n", classic ? "classic" : "glossy",
                            names[c], size, contrast);
                EXPECT_GE(contrast, kLeastContrast)
                    << names[c] << (classic ? " classic" : " glossy") << " bubble, symbol of " << size << " px";
            }
        }
    }
}

}  // namespace
