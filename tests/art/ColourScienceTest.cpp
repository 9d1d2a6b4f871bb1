// The colour arithmetic the art checks rest on, against published figures.
#include "ColourScience.h"

#include <gtest/gtest.h>

using namespace art_check;

namespace {

TEST(ColourScience, Ciede2000MatchesTheReferencePairs) {
    // Pairs and differences from Sharma, Wu and Dalal's CIEDE2000 test data.
    struct Case {
        Lab x, y;
        double expected;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ciede2000(c.x, c.y), c.expected, 1e-4) << c.x.l << " " << c.x.a << " " << c.x.b;
        EXPECT_NEAR(ciede2000(c.y, c.x), c.expected, 1e-4) << "not symmetric";
    }
}

TEST(ColourScience, LabAndContrastOfKnownColours) {
    const Lab white = toLab(linearFromSrgb8(255, 255, 255));
    EXPECT_NEAR(white.l, 100.0, 0.01);
    EXPECT_NEAR(white.a, 0.0, 0.01);
    const Lab red = toLab(linearFromSrgb8(255, 0, 0));
    EXPECT_NEAR(red.l, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.1);
    EXPECT_NEAR(red.b, 67.20, 0.1);
    EXPECT_NEAR(contrastRatio(luminance(linearFromSrgb8(255, 255, 255)), luminance(linearFromSrgb8(0, 0, 0))), 21.0,
                1e-6);
    // The grey #777 is the usual example of a 4.48 : 1 contrast on white.
    EXPECT_NEAR(contrastRatio(1.0, luminance(linearFromSrgb8(0x77, 0x77, 0x77))), 4.48, 0.01);
}

TEST(ColourScience, SimulatedDeficienciesLoseTheirOwnAxis) {
    // Red against green is the protan and deutan confusion; blue against
    // green the tritan one (a blue that the simulation cannot tell apart by
    // hue alone moves much closer).
    const Rgb red = linearFromSrgb8(200, 40, 40), green = linearFromSrgb8(70, 150, 40);
    const double normal = ciede2000(toLab(red), toLab(green));
    for (Vision v : {Vision::Protanopia, Vision::Deuteranopia})
        EXPECT_LT(ciede2000(toLab(simulate(red, v)), toLab(simulate(green, v))), normal / 2) << visionName(v);
    EXPECT_GT(ciede2000(toLab(simulate(red, Vision::Tritanopia)), toLab(simulate(green, Vision::Tritanopia))),
              normal / 2);
    // Neutral greys stay neutral.
    const Rgb grey = linearFromSrgb8(128, 128, 128);
    for (Vision v : kVisions) EXPECT_NEAR(ciede2000(toLab(grey), toLab(simulate(grey, v))), 0.0, 0.6) << visionName(v);
}

}  // namespace
