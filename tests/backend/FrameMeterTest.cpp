// Run statistics over real frames drawn on the software surface. Only
// counts are checked: durations depend on the machine.
#include "engine/backend/SdlRenderer.h"
#include "engine/core/FrameMeter.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <string>

using namespace engine;

namespace {

class FrameMeterTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        FrameMeter::getInstance().disable();
        Director::getInstance().setRenderer(nullptr);
        testing_support::EngineTest::TearDown();
    }
};

TEST_F(FrameMeterTest, CountsFramesDrawCallsShortcutsAndTextureBytes) {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createSoftware(720, 1280);
    ASSERT_NE(renderer, nullptr);
    Director::getInstance().setRenderer(renderer.get());
    // 512 x 512 pixels of 4 bytes: one megabyte once uploaded.
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(Image::filled(512, 512, 9, 9, 9, 255)));
    sprite->setPosition(300, 300);
    scene->addChild(sprite);

    FrameMeter& meter = FrameMeter::getInstance();
    EXPECT_FALSE(meter.isEnabled());
    step(3);  // not measured
    meter.enable(0);
    sprite->setPosition(310, 300);  // one frame changes, then nothing does
    step(10);
    const std::string line = meter.report(true);
    EXPECT_NE(line.find("stats total: frames 10,"), std::string::npos) << line;
    // The changed frame clears and copies its rectangle: 2 calls in 10 frames.
    EXPECT_NE(line.find("draw calls 0.2/frame"), std::string::npos) << line;
    EXPECT_NE(line.find("frames unchanged 90% partly drawn 10%"), std::string::npos) << line;
    EXPECT_NE(line.find("textures 1.0 MB"), std::string::npos) << line;
    EXPECT_NE(line.find("peak RSS"), std::string::npos) << line;

    // Frames without a renderer are counted; the renderer's figures stay as last seen.
    Director::getInstance().setRenderer(nullptr);
    meter.disable();
    step(5);
    meter.enable(0);
    step(4);
    EXPECT_NE(meter.report(true).find("frames 4,"), std::string::npos) << meter.report(true);
}

}  // namespace
