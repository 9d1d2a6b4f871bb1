// GameManage::saveScreenshot: the running scene drawn by the software
// renderer into the writable folder, names that could leave it refused.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "game/support/GameStateFixture.h"
#include "game/support/ScratchFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;

// Draws a one-colour scene with a software renderer, lets GameManage::saveScreenshot write it to a
// picture, and decodes the file to check its size and colour. SetUp points the shared FileUtils at
// a scratch folder and hands the shared Director a small renderer; TearDown takes both back. The
// callback from listener() collects paths in heard, which shows whether and when the caller is
// told.
class ScreenshotTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        engine::installSdlImageCodec();
        savedWritable = engine::FileUtils::getInstance().getWritablePath();
        // A subfolder, so that a save to "../share.jpg" would land in the scratch folder itself,
        // where the refusal test looks for it.
        writable = folder.path() / "data";
        engine::FileUtils::getInstance().setWritablePath(writable.string());
        renderer = engine::SdlRenderer::createSoftware(90, 160);
        ASSERT_NE(renderer, nullptr);
        engine::Director& d = engine::Director::getInstance();
        d.setFrameSize(engine::Size(90, 160));
        // Frame and design size have the same shape, 1280 / 160 = 720 / 90 = 8, so the layer added
        // below fills the whole picture.
        d.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        d.setRenderer(renderer.get());
        scene->addChild(engine::LayerColor::create(engine::Color4B(200, 30, 60, 255), 720, 1280));
    }
    void TearDown() override {
        // The Director was given a plain pointer to the renderer this fixture owns, so it must let
        // go before the fixture is destroyed.
        engine::Director::getInstance().setRenderer(nullptr);
        engine::FileUtils::getInstance().setWritablePath(savedWritable);
        GameStateTest::TearDown();
    }

    std::vector<std::string> heard;
    std::function<void(const std::string&)> listener() {
        // The callback holds this, so it must not run after the fixture is gone.
        return [this](const std::string& path) { heard.push_back(path); };
    }

    game_testing::ScratchFolder folder;
    std::filesystem::path writable;
    std::string savedWritable;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(ScreenshotTest, TheSceneIsSavedInTheWritableFolderAndTheCallerHearsOnTheNextTick) {
    for (const char* name : {"share.jpg", "board.png"}) {
        heard.clear();
        ASSERT_TRUE(GameManage::saveScreenshot(name, listener())) << name;
        EXPECT_TRUE(heard.empty()) << "not before the next tick";
        step(1);
        const std::string full = (writable / name).string();
        // The caller gets the full path, not the name it passed in.
        ASSERT_EQ(heard, std::vector<std::string>{full});
        step(3);
        EXPECT_EQ(heard.size(), 1u) << "once";

        engine::Image image;
        std::string error;
        ASSERT_TRUE(engine::decodeImage(engine::FileUtils::getInstance().getDataFromFile(full), image, error)) << error;
        EXPECT_EQ(image.width, 90);
        EXPECT_EQ(image.height, 160);
        // The middle of the 90 by 160 picture.
        const uint8_t* p = image.pixel(45, 80);
        // JPEG is lossy, so the colours may differ a little; the PNG is held to the same
        // tolerance.
        EXPECT_NEAR(p[0], 200, 6) << name;
        EXPECT_NEAR(p[1], 30, 6) << name;
        EXPECT_NEAR(p[2], 60, 6) << name;
    }
}

TEST_F(ScreenshotTest, NamesThatAreNotPlainPicturesInTheFolderAreRefused) {
    // Covers wrong, absent and upper-case extensions, an extension without a name, both kinds of
    // slash, an absolute path, a double dot and a line break.
    const std::string refused[] = {
        "share.gif",    "share",          "SHARE.JPG", ".png",          "../share.jpg",         "a/share.jpg",
        "a\\share.png", "/tmp/share.png", "x..png",    "share.jpg.txt", std::string("a\nb.png")};
    for (const std::string& name : refused) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GameManage::saveScreenshot(name, listener())) << name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("refused"), std::string::npos) << name;
    }
    step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "share.jpg"));
    // is_empty throws for a path that does not exist, so the folder must be there even though
    // nothing was saved.
    EXPECT_TRUE(std::filesystem::is_empty(writable));
}

TEST_F(ScreenshotTest, WithoutARendererNothingIsSavedAndNobodyIsCalled) {
    // The renderer itself stays alive in the fixture; the Director merely has none to draw with,
    // and the call fails at once.
    engine::Director::getInstance().setRenderer(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GameManage::saveScreenshot("share.jpg", listener()));
    testing::internal::GetCapturedStderr();
    step(2);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
