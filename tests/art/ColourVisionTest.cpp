// The seven bubble colours as built, seen with normal vision and with the
// three full dichromacies: every pair of one look (plain, rescue, poison,
// bonus, classic) must stay at least kClosestAllowed CIEDE2000 apart. Each
// look's closest pair per vision type is printed, so a palette change shows
// its figures.
//
// A bubble's colour is the mean of its opaque pixels: at phone size a
// bubble is a few millimetres across and the eye reads it as one colour,
// symbol, gloss and badge included.
#include "ColourScience.h"
#include "content/generator/art/Style.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace art_check;

namespace {

// 2.3 is a just-noticeable difference side by side; bubbles are told apart
// at a glance across the board, so ask for well over twice that. (The shared
// badge of the poison and bonus looks pulls their means together; they are
// the tightest pairs.)
constexpr double kClosestAllowed = 6.0;

const char* const kColourNames[7] = {"red", "purple", "dark blue", "light blue", "green", "yellow", "orange"};

struct Look {
    const char* name;
    std::string (*picture)(int colour);
};

const Look kLooks[] = {
    {"plain", [](int c) { return "bubbles_bubble_" + std::to_string(c) + ".png"; }},
    {"rescue", [](int c) { return "bubbles_bubble_" + std::to_string(c) + "_1.png"; }},
    {"poison", [](int c) { return "bubbles_bubble_" + std::to_string(c) + "_2.png"; }},
    {"bonus", [](int c) { return "bubbles_bubble_" + std::to_string(c) + "_3.png"; }},
    {"classic", [](int c) { return "classic_bubbles_bubble_" + std::to_string(c) + ".png"; }},
};

/// The mean (or, per channel, the median) linear colour of the opaque pixels
/// of a built bubble picture; false when it cannot be read.
bool meanColour(const std::string& name, Rgb& out, bool median = false) {
    const std::string path = std::string(TESSARINE_RESOURCES) + "/bubbleres/" + name;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Rgb sum{0, 0, 0};
    int count = 0;
    std::vector<double> channels[3];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            if ((p >> 24) != 255) continue;
            const Rgb c = linearFromSrgb8((p >> 16) & 255, (p >> 8) & 255, p & 255);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            channels[0].push_back(c.r);
            channels[1].push_back(c.g);
            channels[2].push_back(c.b);
            ++count;
        }
    cairo_surface_destroy(s);
    if (count == 0) return false;
    out = {sum.r / count, sum.g / count, sum.b / count};
    if (median) {
        double m[3];
        for (int i = 0; i < 3; ++i) {
            std::nth_element(channels[i].begin(), channels[i].begin() + count / 2, channels[i].end());
            m[i] = channels[i][count / 2];
        }
        out = {m[0], m[1], m[2]};
    }
    return true;
}

struct Closest {
    double distance = 1e9;
    int a = -1, b = -1;
};

Closest closestPair(const Rgb (&colours)[7], Vision v) {
    Closest best;
    for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j) {
            const double d = ciede2000(toLab(simulate(colours[i], v)), toLab(simulate(colours[j], v)));
            if (d < best.distance) best = {d, i, j};
        }
    return best;
}

TEST(ColourVision, EveryLookKeepsItsColoursApartForEveryVision) {
    for (const Look& look : kLooks) {
        Rgb colours[7];
        bool readable = true;
        for (int c = 0; c < 7; ++c) {
            const bool ok = meanColour(look.picture(c), colours[c]);
            EXPECT_TRUE(ok) << look.picture(c) << " cannot be read";
            readable = readable && ok;
        }
        if (!readable) continue;
        for (Vision v : kVisions) {
            const Closest best = closestPair(colours, v);
            std::printf("%-8s %-13s closest %-10s / %-10s %5.1f\n", look.name, visionName(v), kColourNames[best.a],
                        kColourNames[best.b], best.distance);
            EXPECT_GE(best.distance, kClosestAllowed) << look.name << " bubbles under " << visionName(v) << ": "
                                                      << kColourNames[best.a] << " and " << kColourNames[best.b];
        }
    }
}

// The classic bubbles are flat: what the eye takes for their colour is the
// face (the median pixel: symbol and shine are small parts of it), which
// must stay the palette's colour rather than a pastel of it.
TEST(ColourVision, ClassicFacesKeepThePaletteColours) {
    constexpr double kFarthest = 6.0;
    for (int c = 0; c < 7; ++c) {
        Rgb face;
        ASSERT_TRUE(meanColour(kLooks[4].picture(c), face, true)) << kLooks[4].picture(c);
        const content::art::Rgb p = content::art::kBubbleColours[c];
        const Rgb palette = linearFromSrgb8(int(p.r * 255 + 0.5), int(p.g * 255 + 0.5), int(p.b * 255 + 0.5));
        const double d = ciede2000(toLab(face), toLab(palette));
        std::printf("classic %-10s face %4.1f from the palette\n", kColourNames[c], d);
        EXPECT_LE(d, kFarthest) << kColourNames[c];
    }
}

}  // namespace
