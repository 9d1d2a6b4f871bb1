// The engine demo scene, rendered by the headless driver to PNG and probed.
#include "FlowSupport.h"
#include "engine/demo/DemoScene.h"

#include <cmath>

using engine::DemoScene;
using engine::Image;

namespace {

struct Rgb {
    int r, g, b;
};

class DemoSceneFlow : public flows::FlowTest {
protected:
    // 450 × 800 window, 720 × 1280 design, fixed height: 0.625 px per unit.
    static constexpr float kScale = 800.0f / 1280.0f;

    Rgb at(const Image& image, float designX, float designY) const {
        const int x = static_cast<int>(designX * kScale), y = static_cast<int>(800 - designY * kScale);
        const uint8_t* p = image.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static void expectRgb(Rgb got, Rgb want, int tolerance, const char* what) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }
    // How many pixels of a design-space box are close to `want`.
    int countNear(const Image& image, float x0, float y0, float x1, float y1, Rgb want, int tolerance) const {
        int n = 0;
        for (float y = y0; y <= y1; y += 1.6f)
            for (float x = x0; x <= x1; x += 1.6f) {
                const Rgb c = at(image, x, y);
                if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                    std::abs(c.b - want.b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

TEST_F(DemoSceneFlow, HeadlessDriverRendersTheDemoWhereTheMathSays) {
    const auto r = run("--demo --size 450x800", "frames 10\nexpect-node title\nshot demo.png\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Image image = picture("demo.png");
    ASSERT_EQ(image.width, 450);
    ASSERT_EQ(image.height, 800);

    const Rgb background{20, 24, 60};
    expectRgb(at(image, 20, 20), background, 2, "background");
    expectRgb(at(image, DemoScene::kRedX, DemoScene::kRedY), {230, 40, 40}, 3, "red centre");
    // Turned 45°: a point 50 units right and up is outside the 120-unit square
    // (it would be inside if the square were not turned) ...
    expectRgb(at(image, DemoScene::kRedX + 50, DemoScene::kRedY + 50), background, 3, "red corner cut");
    // ... and one 75 units straight right is inside (the diagonal reaches 84).
    expectRgb(at(image, DemoScene::kRedX + 75, DemoScene::kRedY), {230, 40, 40}, 3, "red diagonal");
    expectRgb(at(image, DemoScene::kGreenX, DemoScene::kGreenY), {40, 200, 60}, 3, "tinted green");
    expectRgb(at(image, DemoScene::kGhostX, DemoScene::kGhostY), {138, 140, 158}, 4, "half-opaque white");

    // The child of the parent turned 30° clockwise sits at arm length along
    // the turned x axis: down and to the right, not up.
    const float rad = 30.0f * 3.14159265f / 180.0f;
    const float tipX = DemoScene::kArmX + DemoScene::kArmLength * std::cos(rad);
    const float tipY = DemoScene::kArmY - DemoScene::kArmLength * std::sin(rad);
    const Rgb tip = at(image, tipX, tipY);
    EXPECT_GT(tip.b, 200);
    EXPECT_LT(tip.r, 200);
    expectRgb(at(image, tipX, DemoScene::kArmY + DemoScene::kArmLength * std::sin(rad)), background, 3,
              "mirror point of the tip");
    expectRgb(at(image, DemoScene::kArmX, DemoScene::kArmY), {250, 250, 250}, 3, "hub");

    // The TrueType title and the character-map number leave their colours.
    EXPECT_GT(countNear(image, 200, 1030, 520, 1090, {255, 240, 200}, 30), 40) << "title text";
    EXPECT_GT(countNear(image, 60, 1160, 240, 1220, {255, 205, 50}, 40), 40) << "score digits";
}

TEST_F(DemoSceneFlow, RunsSilentWithoutASoundCardOrDriverSetting) {
    const auto r = run("--demo", "wait 0.5\nquit\n", "env -u SDL_AUDIODRIVER");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
}

TEST_F(DemoSceneFlow, ABrokenScriptOrFailedExpectationExitsNonZeroWithAMessage) {
    auto r = run("--demo", "frames 2\njump 3\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    r = run("--demo", "expect-node no-such-node\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("no-such-node"), std::string::npos) << r.err;
}

}  // namespace
