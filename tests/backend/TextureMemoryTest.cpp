// Pictures from files: pixels let go once uploaded and brought back when
// needed, pictures loaded ahead kept compressed until drawn, and the frames
// drawn from them unchanged.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/core/LoadingMode.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <unistd.h>

#include <filesystem>

using namespace engine;

namespace {

// Follows the pixels of a file-backed texture: decoded when needed, dropped once a frame has
// uploaded them, and decoded again for a new upload. Each test draws real frames with a software
// renderer and reads them back, so it can check what is seen as well as what is held in memory.
// The director works with a raw pointer to a renderer the fixture owns, so it has to be detached
// before the renderer is destroyed. Inline loading is a global switch that TearDown turns off
// again.
class TextureMemoryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        installSdlImageCodec();
        dir = std::filesystem::temp_directory_path() / ("tessarine-texmem-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        FileUtils::getInstance().setResourceRoot(dir.string());
        FileUtils::getInstance().setSearchPaths({});
        Image image;
        image.allocate(64, 32);
        for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7 + (i % 4 == 3) * 255);
        // Kept to check decoded pixels against, and to build textures that have no file behind
        // them.
        source = image;
        ASSERT_TRUE(saveImage(image, (dir / "a.png").string()));
        ASSERT_TRUE(saveImage(image, (dir / "b.png").string()));
        renderer = SdlRenderer::createSoftware(128, 64);
        ASSERT_NE(renderer, nullptr);
        Director& d = Director::getInstance();
        // Frame, design resolution and renderer surface agree on 128 x 64, so one scene unit is
        // one pixel and no resampling disturbs the comparison of frames byte by byte.
        d.setFrameSize(Size(128, 64));
        d.setDesignResolutionSize(128, 64, ResolutionPolicy::FixedHeight);
        d.setRenderer(renderer.get());
    }
    void TearDown() override {
        setLoadsInline(false);
        Director::getInstance().setRenderer(nullptr);
        TextureCache::getInstance().shutdown();
        TextureCache::getInstance().removeAllTextures();
        testing_support::EngineTest::TearDown();
        // Destroyed after the director has let go of it and after the caches are emptied, so
        // cached textures are released while the renderer that drew them still exists.
        renderer.reset();
        std::filesystem::remove_all(dir);
    }
    Image frame() {
        Director::getInstance().drawScene();
        Image out;
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a function returning an Image.
        EXPECT_TRUE(renderer->readPixels(out));
        return out;
    }
    // The 64 x 32 picture drawn 1:1 at the top-left corner, as read back.
    Image drawnPicture() {
        const Image all = frame();
        Image out;
        out.allocate(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                for (int k = 0; k < 4; ++k) out.pixel(x, y)[k] = all.pixel(x, y)[k];
        return out;
    }
    std::filesystem::path dir;
    Image source;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(TextureMemoryTest, PixelsGoOnceUploadedAndComeBackForANewUpload) {
    Texture2D* texture = TextureCache::getInstance().addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasPixels());
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Anchored at its top-left corner and placed at y = 64, the top of the scene, the picture
    // covers x 0 to 64 and y 64 down to 32, exactly the area drawnPicture cuts out.
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setPosition(0, 64);
    scene->addChild(sprite);
    const Image first = drawnPicture();
    EXPECT_FALSE(texture->hasPixels()) << "the upload holds them";
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getContentSize().height, 32);

    // A new surface needs a new upload: the file's bytes give the pixels back.
    ASSERT_TRUE(renderer->resizeSoftware(128, 64));
    EXPECT_EQ(drawnPicture().rgba, first.rgba);
    // Compared with the source and not with a frame: PNG loses nothing, and getImage must deliver
    // the pixels even after an upload has let them go.
    EXPECT_EQ(texture->getImage().rgba, source.rgba);

    // Pixels set by the program cannot be brought back, so they stay.
    Texture2D* made = Texture2D::createWithImage(source);
    sprite->setTexture(made);
    // One drawn frame uploads `made`, the very step at which the texture from a file lost its
    // pixels above.
    frame();
    EXPECT_TRUE(made->hasPixels());
}

TEST_F(TextureMemoryTest, PicturesLoadedAheadStayCompressedUntilDrawn) {
    // Inline loading makes a single stepped frame enough, so no loop has to wait for a worker.
    setLoadsInline(true);
    Texture2D* loaded = nullptr;
    TextureCache::getInstance().addImageAsync("b.png", [&](Texture2D* t) { loaded = t; });
    step(1);
    ASSERT_NE(loaded, nullptr);
    // The size below is known although no pixels are held, so asking for it must not depend on a
    // full decode.
    EXPECT_FALSE(loaded->hasPixels());
    EXPECT_EQ(loaded->getPixelsWide(), 64);
    EXPECT_EQ(loaded->getPixelsHigh(), 32);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("b.png"), loaded);

    Sprite* sprite = Sprite::create("b.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2(0, 1));
    sprite->setPosition(0, 64);
    scene->addChild(sprite);
    const Image drawn = drawnPicture();
    // The reference texture is built straight from the source pixels. Both pictures are drawn in
    // the same place by the same renderer, so equal bytes mean that late decoding changed nothing.
    Sprite* reference = Sprite::createWithTexture(Texture2D::createWithImage(source));
    reference->setAnchorPoint(Vec2(0, 1));
    reference->setPosition(0, 64);
    // Taken out first, since two sprites in the same place would be blended over each other.
    sprite->removeFromParent();
    scene->addChild(reference);
    EXPECT_EQ(drawnPicture().rgba, drawn.rgba);
}

TEST_F(TextureMemoryTest, AFileBrokenAfterItsHeaderIsReportedOnceWhenDrawn) {
    // A real PNG header with its pixel data cut off.
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile((dir / "a.png").string());
    ASSERT_GT(bytes.size(), 40u);
    // The PNG signature takes 8 bytes and the IHDR chunk 25, so 40 bytes hold the complete size
    // but end inside the next chunk. The assertion above keeps `begin() + 40` within the data.
    FileUtils::getInstance().writeDataToFile(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40),
                                             (dir / "cut.png").string());
    setLoadsInline(true);
    Texture2D* loaded = nullptr;
    TextureCache::getInstance().addImageAsync("cut.png", [&](Texture2D* t) { loaded = t; });
    step(1);
    ASSERT_NE(loaded, nullptr) << "its size is known from the header";
    Sprite* sprite = Sprite::createWithTexture(loaded);
    sprite->setPosition(64, 32);
    scene->addChild(sprite);
    testing::internal::CaptureStderr();
    frame();
    frame();
    // The third frame follows a move, so a report repeated for each frame or after each change
    // would be counted more than once.
    sprite->setPosition(60, 30);
    const Image after = frame();
    const std::string err = testing::internal::GetCapturedStderr();
    // Our own report comes once (the PNG library may add its own line).
    size_t reports = 0;
    for (size_t at = err.find("tessarine: picture"); at != std::string::npos;
         at = err.find("tessarine: picture", at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << err;
    EXPECT_NE(err.find("cut.png"), std::string::npos) << err;
    // Nothing drawn for it: the cleared frame stays black.
    EXPECT_EQ(after.pixel(64, 32)[0], 0);
}

}  // namespace
