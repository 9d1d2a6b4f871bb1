// The content viewer: one layout, armature or particle file shown on its own
// by the headless driver, screenshotted and probed.
#include "FlowSupport.h"

#include <cmath>

using engine::Image;

namespace {

struct Rgb {
    int r, g, b;
};

class ViewerFlow : public flows::FlowTest {
protected:
    void SetUp() override {
        flows::FlowTest::SetUp();
        // A 40 × 40 orange square for the armature's bones.
        Image square;
        square.allocate(40, 40);
        for (size_t i = 0; i < square.rgba.size(); i += 4) {
            square.rgba[i] = 250, square.rgba[i + 1] = 140, square.rgba[i + 2] = 20, square.rgba[i + 3] = 255;
        }
        ASSERT_TRUE(engine::saveImage(square, (dir / "square.png").string()));
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // 720 × 1280 design in a 360 × 640 window: 0.5 px per unit.
    Rgb at(const Image& image, float x, float y) const {
        const uint8_t* p = image.pixel(static_cast<int>(x * 0.5f), static_cast<int>(640 - y * 0.5f));
        return {p[0], p[1], p[2]};
    }
    static bool near(Rgb a, Rgb b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static constexpr Rgb kBackground{96, 96, 104};
};

TEST_F(ViewerFlow, LayoutIsCentredAndItsTimelinePlays) {
    // A 400 × 300 blue panel with a red child that its timeline moves right.
    write("panel.json", R"({
      "root": {"type": "Layout", "name": "root", "width": 400, "height": 300,
               "backgroundColor": [30, 60, 200],
               "children": [{"type": "Layout", "name": "box", "x": 20, "y": 20, "width": 60, "height": 60,
                             "backgroundColor": [220, 30, 30]}]},
      "animations": {"slide": {"startFrame": 0, "endFrame": 60, "tracks": {
          "box": {"position": [{"frame": 0, "x": 20, "y": 20}, {"frame": 60, "x": 320, "y": 20}]}}}}
    })");
    const auto r = run("--size 360x640 --view panel.json", "frames 30\nshot layout.png\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Image image = picture("layout.png");
    // The panel spans x 160..560, y 490..790.
    EXPECT_TRUE(near(at(image, 360, 760), {30, 60, 200}));
    EXPECT_TRUE(near(at(image, 140, 640), kBackground));
    // After 30 of 60 frames the box is half way: x 170..230 in the panel.
    EXPECT_TRUE(near(at(image, 160 + 200, 490 + 50), {220, 30, 30}));
    EXPECT_TRUE(near(at(image, 160 + 50, 490 + 50), {30, 60, 200}));
}

TEST_F(ViewerFlow, ArmatureMidMovement) {
    // One bone turning a quarter clockwise over 60 frames about its left edge.
    write("arm.ExportJson", R"({
      "version": 1, "textures": ["square.png"],
      "armatures": [{"name": "arm",
        "bones": [{"name": "stick", "display": "square.png", "anchorX": 0, "anchorY": 0.5, "scaleX": 4}],
        "movements": [{"name": "turn", "duration": 60, "loop": false, "timelines": [
          {"bone": "stick", "frames": [{"frame": 0, "rotation": 0}, {"frame": 60, "rotation": 90}]}]}]}]
    })");
    const auto r = run("--size 360x640 --view arm.ExportJson --movement turn", "frames 30\nshot arm.png\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Image image = picture("arm.png");
    // A 160-long stick from the centre (360, 640), turned 45° clockwise: it
    // points down and right.
    const float d = 100.0f / std::sqrt(2.0f);
    EXPECT_TRUE(near(at(image, 360 + d, 640 - d), {250, 140, 20}));
    EXPECT_TRUE(near(at(image, 360 + d, 640 + d), kBackground));
    EXPECT_TRUE(near(at(image, 360 + 120, 640), kBackground));
}

TEST_F(ViewerFlow, ParticleEffectAfterThirtyFrames) {
    write("sparks.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>60</integer>
  <key>particleLifespan</key><real>1.0</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real><key>angleVariance</key><real>20</real>
  <key>speed</key><real>200</real>
  <key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>24</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
  <key>finishColorBlue</key><real>0.2</real><key>finishColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
</dict></plist>)");
    const auto r = run("--size 360x640 --view sparks.plist", "frames 30\nshot sparks.png\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Image image = picture("sparks.png");
    // Sparks fly upward from the centre: yellow above it, none below.
    int above = 0, below = 0;
    for (float y = 0; y < 150; y += 2)
        for (float x = -80; x <= 80; x += 2) {
            if (near(at(image, 360 + x, 640 + y), {255, 255, 51}, 10)) ++above;
            if (near(at(image, 360 + x, 640 - 20 - y), {255, 255, 51}, 10)) ++below;
        }
    EXPECT_GT(above, 50);
    EXPECT_EQ(below, 0);
}

TEST_F(ViewerFlow, AFileItCannotShowEndsTheRunWithAMessage) {
    write("notes.txt", "hello");
    const auto r = run("--view notes.txt", "quit\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("notes.txt"), std::string::npos) << r.err;
}

}  // namespace
