#pragma once
// Colour arithmetic for the art checks: sRGB decoding, simulated colour-vision
// deficiencies (Machado, Oliveira and Fernandes 2009, full severity), CIELAB,
// the CIEDE2000 colour difference and WCAG relative-luminance contrast.
#include <string>

namespace art_check {

struct Rgb {
    double r, g, b;  ///< linear light, 0..1
};
struct Lab {
    double l, a, b;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
const char* visionName(Vision v);

/// An 8-bit sRGB channel to linear light.
double linearFromSrgb(double channel8);
Rgb linearFromSrgb8(int r, int g, int b);
/// What a viewer with `v` sees, as the linear colour a normal viewer would see the same as.
Rgb simulate(Rgb c, Vision v);
Lab toLab(Rgb c);
double ciede2000(const Lab& x, const Lab& y);
/// WCAG relative luminance of a linear colour.
double luminance(Rgb c);
/// (lighter + 0.05) / (darker + 0.05), at least 1.
double contrastRatio(double luminanceA, double luminanceB);

}  // namespace art_check
