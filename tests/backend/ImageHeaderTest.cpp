// Picture sizes read from file headers, against full decoding of the real
// built pictures.
#include "engine/backend/SdlImageCodec.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/ImageHeader.h"
#include "engine/media/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

TEST(ImageHeader, SizesMatchFullDecodingForEveryBuiltPicture) {
    installSdlImageCodec();
    int checked = 0;
    for (const char* folder : {"bks", "bubbleres", "gameres", "map"}) {
        const std::filesystem::path dir = std::filesystem::path(TESSARINE_RESOURCES) / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".jpeg" && ext != ".jpg") continue;
            const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(entry.path().string());
            Image full;
            std::string error;
            ASSERT_TRUE(decodeImage(bytes, full, error)) << entry.path() << error;
            int w = 0, h = 0;
            ASSERT_TRUE(readImageSize(bytes, w, h)) << entry.path();
            EXPECT_EQ(w, full.width) << entry.path();
            EXPECT_EQ(h, full.height) << entry.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 10) << "the built pictures were not found";
}

TEST(ImageHeader, BrokenHeadersGiveNoSizeAndSizeOnlyTexturesKeepTheirSize) {
    installSdlImageCodec();
    const std::vector<uint8_t> jpeg =
        FileUtils::getInstance().getDataFromFile(std::string(TESSARINE_RESOURCES) + "/bks/story_gamelayer_bg.jpg");
    ASSERT_GT(jpeg.size(), 200u);
    int w = 0, h = 0;
    const std::vector<std::vector<uint8_t>> broken = {
        {},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13},  // cut in the header
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10},                        // a JPEG cut before its frame
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0x00},                  // a segment shorter than its length field
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20),
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
    };
    for (size_t i = 0; i < broken.size(); ++i) EXPECT_FALSE(readImageSize(broken[i], w, h)) << "case " << i;

    installSizeOnlyImageCodec();
    Image sized;
    std::string error;
    ASSERT_TRUE(decodeImage(jpeg, sized, error)) << error;
    EXPECT_TRUE(sized.rgba.empty());
    Texture2D* texture = Texture2D::createWithImage(sized);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 720);
    EXPECT_EQ(texture->getPixelsHigh(), 1280);
    EXPECT_FALSE(decodeImage(broken[2], sized, error));
    EXPECT_FALSE(error.empty());
    // Pixels that do not fill the size are still refused.
    Image torn;
    torn.width = 4;
    torn.height = 4;
    torn.rgba.assign(10, 0);
    EXPECT_EQ(Texture2D::createWithImage(torn), nullptr);
    installSdlImageCodec();
    // No frame ends in this test: free the autoreleased texture as the end of one would.
    AutoreleasePool::getInstance().clear();
}

// Every built picture is whole; the same picture cut in half, or with its
// last quarter overwritten, is not, while padding after the end and bytes
// that are no PNG or JPEG at all pass.
TEST(ImageHeader, CutOrOverwrittenPicturesAreToldFromWholeOnes) {
    int checked = 0;
    for (const char* folder : {"bks", "bubbleres", "gameres", "map"}) {
        const std::filesystem::path dir = std::filesystem::path(TESSARINE_RESOURCES) / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".png" && ext != ".jpg") continue;
            const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(entry.path().string());
            ASSERT_TRUE(imageLooksComplete(bytes)) << entry.path();
            std::vector<uint8_t> padded = bytes;
            padded.resize(bytes.size() + 16, 0);
            EXPECT_TRUE(imageLooksComplete(padded)) << entry.path();
            const std::vector<uint8_t> half(bytes.begin(), bytes.begin() + bytes.size() / 2);
            EXPECT_FALSE(imageLooksComplete(half)) << entry.path();
            std::vector<uint8_t> overwritten = bytes;
            for (std::size_t i = bytes.size() * 3 / 4; i < bytes.size(); ++i) overwritten[i] ^= 0x5A;
            EXPECT_FALSE(imageLooksComplete(overwritten)) << entry.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "the built pictures were not found";
    EXPECT_TRUE(imageLooksComplete({}));
    EXPECT_TRUE(imageLooksComplete({'G', 'I', 'F', '8', '9', 'a'}));
}

}  // namespace
