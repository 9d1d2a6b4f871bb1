// Draws real scenes into an SDL software surface and probes pixels.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

Image solid(int w, int h, Color4B c) { return Image::filled(w, h, c.r, c.g, c.b, c.a); }

// Each test places nodes over a red backdrop and probes design points with at(), so red at a probe
// means that nothing covers it. The fixture owns the renderer, and the Director only borrows it
// between SetUp and TearDown.
class SdlRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        renderer = SdlRenderer::createSoftware(200, 100);
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // which copes with a null renderer.
        ASSERT_NE(renderer, nullptr);
        auto& d = Director::getInstance();
        d.setFrameSize(Size(200, 100));
        d.setDesignResolutionSize(100, 50, ResolutionPolicy::FixedHeight);  // 2 px per design unit
        d.setRenderer(renderer.get());
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 50), -10);
    }
    void TearDown() override {
        // The Director lets go of its raw pointer before the renderer is destroyed, so it never
        // holds a dangling one.
        Director::getInstance().setRenderer(nullptr);
        testing_support::EngineTest::TearDown();
        renderer.reset();
    }
    // Colour at a design point after drawing one frame.
    Color4B at(float x, float y) {
        // Each probe draws a whole new frame, so a change made between two probes shows up in the
        // second one.
        Director::getInstance().drawScene();
        Image frame;
        EXPECT_TRUE(renderer->readPixels(frame));
        // Probes are given in design units, while the frame is indexed in window pixels. With 2 px
        // per unit, x = 28 lands in column 56.
        const Vec2 px = Director::getInstance().convertToWindow(Vec2(x, y));
        const uint8_t* p = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Alpha is left out of the comparison. The tolerance leaves room for rounding in blending.
    static void expectColor(Color4B got, Color4B want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, SpritesLandWhereTheirTransformSays) {
    Sprite* green = Sprite::createWithTexture(Texture2D::createWithImage(solid(10, 10, {0, 255, 0, 255})));
    green->setPosition(20, 20);
    green->setScale(2.0f, 1.0f);  // 20 × 10 around (20, 20)
    scene->addChild(green);
    expectColor(at(20, 20), {0, 255, 0, 255});
    // Unscaled, the sprite would end at x = 25, so green at 28 proves the x scale. Scaled, it ends
    // at 30, which leaves 32 red.
    expectColor(at(28, 20), {0, 255, 0, 255});
    expectColor(at(32, 20), {255, 0, 0, 255});
    // The sprite covers y from 15 to 25. If the x scale of 2 were applied to y as well, 27 would
    // be green.
    expectColor(at(20, 27), {255, 0, 0, 255});

    // A 20 × 2 bar under a parent turned 90° clockwise stands upright.
    Node* parent = Node::create();
    parent->setPosition(70, 25);
    parent->setRotation(90);
    Sprite* bar = Sprite::createWithTexture(Texture2D::createWithImage(solid(20, 2, {0, 0, 255, 255})));
    parent->addChild(bar);
    scene->addChild(parent);
    // Upright, the bar covers x 69 to 71 and y 15 to 35, so 33 and 17 are both on it. Lying flat
    // it would cover x 60 to 80, and the probe at 74 would turn blue.
    expectColor(at(70, 33), {0, 0, 255, 255});
    expectColor(at(70, 17), {0, 0, 255, 255});
    expectColor(at(74, 25), {255, 0, 0, 255});
}

TEST_F(SdlRendererTest, TintOpacityAndDrawOrder) {
    Texture2D* white = Texture2D::createWithImage(solid(8, 8, {255, 255, 255, 255}));
    Sprite* tinted = Sprite::createWithTexture(white);
    tinted->setPosition(20, 25);
    tinted->setColor(Color3B(0, 0, 255));
    scene->addChild(tinted);
    Sprite* half = Sprite::createWithTexture(white);
    half->setPosition(50, 25);
    half->setOpacity(128);
    scene->addChild(half);
    // Two overlapping sprites: the higher z wins whatever the arrival order.
    Sprite* top = Sprite::createWithTexture(Texture2D::createWithImage(solid(8, 8, {0, 255, 0, 255})));
    top->setPosition(80, 25);
    scene->addChild(top, 2);
    Sprite* under = Sprite::createWithTexture(Texture2D::createWithImage(solid(8, 8, {255, 255, 0, 255})));
    under->setPosition(80, 25);
    scene->addChild(under, 1);

    expectColor(at(20, 25), {0, 0, 255, 255});
    // White at opacity 128 over red keeps red at 255 and lifts green and blue from 0 to 255 × 128
    // / 255 = 128.
    expectColor(at(50, 25), {255, 128, 128, 255}, 4);
    expectColor(at(80, 25), {0, 255, 0, 255});
    half->setVisible(false);
    expectColor(at(50, 25), {255, 0, 0, 255});
}

TEST_F(SdlRendererTest, MissingPictureGivesAnEmptySpriteAndTheFrameGoesOn) {
    installSdlImageCodec();
    testing::internal::CaptureStderr();
    Sprite* missing = Sprite::create("no-such-picture.png");
    // Asking for the same name again must not print a second message.
    Sprite::create("no-such-picture.png");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isEmpty());
    EXPECT_NE(err.find("no-such-picture.png"), std::string::npos);
    // The first newline is also the last character only when there is exactly one line. Empty
    // output would pass as well, since both sides become npos, but the check above rules that out.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line, once: " << err;
    scene->addChild(missing);
    expectColor(at(50, 25), {255, 0, 0, 255});
}

TEST_F(SdlRendererTest, SavedPicturesDecodeBackToTheSamePixels) {
    installSdlImageCodec();
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tessarine-codec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image image = solid(4, 3, {10, 20, 30, 255});
    // One differing pixel away from the centre makes flipped or swapped rows and columns visible
    // in the comparison.
    image.pixel(1, 2)[0] = 200;
    const std::string png = (dir / "p.png").string();
    ASSERT_TRUE(saveImage(image, png));
    Image back;
    std::string error;
    ASSERT_TRUE(decodeImage(FileUtils::getInstance().getDataFromFile(png), back, error)) << error;
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(back.rgba, image.rgba);
    // JPEG is lossy, so only the success of the write is checked, not the pixels.
    EXPECT_TRUE(saveImage(image, (dir / "p.jpg").string()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveImage(image, (dir / "p.bmp").string()));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // Four arbitrary bytes are no picture, and the decoder has to report that by returning false.
    EXPECT_FALSE(decodeImage({1, 2, 3, 4}, back, error));
    std::filesystem::remove_all(dir);
}

}  // namespace
