// Synchronous and asynchronous picture loading with the real decoder.
#include "engine/backend/SdlImageCodec.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;

namespace {

// Exercises picture loading end to end: real PNG files are written to a temporary directory, then
// requested through the texture cache synchronously, asynchronously and ahead of need. The caches
// and file utilities are singletons shared by the whole process, so each test first points the
// resource root at its own directory and empties the caches at the end. Asynchronous answers are
// handed out while frames are stepped, so the tests step in a bounded loop and assert afterwards.
// Later tests build on the same pictures: an animation prefetch, the lifetime of a removed
// texture, and a sprite sheet cut from a.png.
class TextureCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        installSdlImageCodec();
        // The process id keeps test processes that run at the same time out of each other's
        // directory. Tests within one process reuse the name, which works because TearDown deletes
        // the directory.
        dir = std::filesystem::temp_directory_path() / ("tessarine-tex-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        FileUtils::getInstance().setResourceRoot(dir.string());
        // Drops search paths an earlier test may have set, since FileUtils outlives the fixture.
        FileUtils::getInstance().setSearchPaths({});
        Image image;
        image.allocate(16, 8);
        // 16 x 8 pixels of 4 bytes are 512 bytes, so the values 0 to 255 run through exactly twice
        // and neighbouring pixels differ: pixel 0 is {0, 1, 2, 3}, pixel 1 is {4, 5, 6, 7}.
        for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i);
        ASSERT_TRUE(saveImage(image, (dir / "a.png").string()));
        ASSERT_TRUE(saveImage(image, (dir / "b.png").string()));
    }
    void TearDown() override {
        // Comes before the caches are emptied and the directory is deleted: a load still in flight
        // could otherwise add a texture afterwards or read a file that is going away.
        TextureCache::getInstance().shutdown();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        testing_support::EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Steps frames until `done` (bounded), giving the worker time between frames.
    void stepUntil(const std::function<bool()>& done) {
        // `done` is checked before each frame, so nothing is stepped once it holds. A load that
        // never answers ends the loop after 500 sleeps of 2 ms, about a second plus the frames'
        // own time, and the caller's assertion fails instead of the test hanging.
        for (int i = 0; i < 500 && !done(); ++i) {
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::filesystem::path dir;
};

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadInALaterFrame) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> got;
    std::thread::id calledOn;
    // Both requests share this callback, so the size of `got` tells when the second one has been
    // answered too. The thread id has to be taken in here, as it is the calling thread that
    // matters.
    auto callback = [&](Texture2D* t) {
        got.push_back(t);
        calledOn = std::this_thread::get_id();
    };
    TextureCache::getInstance().addImageAsync("a.png", callback);
    TextureCache::getInstance().addImageAsync("a.png", callback);  // joins the load in flight
    // No frame has been stepped yet, so nothing may have been answered, however fast the worker
    // was.
    EXPECT_TRUE(got.empty());
    stepUntil([&] { return got.size() == 2; });
    // ASSERT rather than EXPECT: got[0] and got[1] are read next and would be out of range if the
    // wait ran out.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->getPixelsWide(), 16);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("a.png"), got[0]);

    // Already cached: still answered in a later frame, never from inside the call.
    bool again = false;
    // `again` turns true only if the callback receives the very texture of the first load, so one
    // flag checks both that it ran and what it got. A single frame is enough, as no decoding is
    // left to do.
    TextureCache::getInstance().addImageAsync("a.png", [&](Texture2D* t) { again = t == got[0]; });
    EXPECT_FALSE(again);
    step(1);
    EXPECT_TRUE(again);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesCallBackWithNull) {
    std::filesystem::path broken = dir / "broken.png";
    // This file exists and can be read, so the case fails in the decoder, while missing.png fails
    // before any decoding.
    FileUtils::getInstance().writeStringToFile("not a picture", broken.string());
    int calls = 0;
    bool allNull = true;
    testing::internal::CaptureStderr();
    for (const char* file : {"missing.png", "broken.png"})
        TextureCache::getInstance().addImageAsync(file, [&](Texture2D* t) {
            ++calls;
            // Starts true and is cleared by any non-null answer. It would also stay true with no
            // callback at all, so it means something only together with the check that `calls` is
            // 2.
            allNull = allNull && t == nullptr;
        });
    stepUntil([&] { return calls == 2; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(allNull);
    EXPECT_NE(err.find("missing.png"), std::string::npos);
    EXPECT_NE(err.find("broken.png"), std::string::npos);
    // The synchronous call shows failure by its return value. The capture has ended by now, so
    // anything it prints reaches the real stderr.
    EXPECT_EQ(TextureCache::getInstance().addImage("missing.png"), nullptr);
}

// A preload has no callback and stays quiet when it fails, unlike addImageAsync. Two preloads of
// one file, one of a missing file and one asynchronous request must together give exactly one
// callback and an empty stderr.
TEST_F(TextureCacheTest, PreloadDecodesOnTheWorkerAndJoinsLaterRequests) {
    TextureCache& cache = TextureCache::getInstance();
    testing::internal::CaptureStderr();
    cache.preloadImage("a.png");
    cache.preloadImage("a.png");  // on its way already
    cache.preloadImage("missing.png");
    // An asynchronous request while the preload is on its way joins it.
    int calls = 0;
    Texture2D* answered = nullptr;
    cache.addImageAsync("a.png", [&](Texture2D* t) {
        ++calls;
        answered = t;
    });
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);  // never inside the call
    stepUntil([&] { return calls > 0; });
    // Gives a wrong second callback or a late message about missing.png the chance to show before
    // they are checked.
    step(2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 1);
    Texture2D* texture = cache.getTextureForKey("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(answered, texture);
    // Decoded already, with the pixels a load made now gives.
    EXPECT_TRUE(texture->hasPixels());
    // b.png was written from the same Image as a.png, so its pixels, loaded synchronously, serve
    // as the reference for the preloaded ones.
    Texture2D* now = cache.addImage("b.png");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(texture->getImage().rgba, now->getImage().rgba);
    // Nothing for a name that is no file: a load that needs it reports it.
    EXPECT_EQ(cache.getTextureForKey("missing.png"), nullptr);
    EXPECT_TRUE(err.empty()) << err;
}

TEST_F(TextureCacheTest, AnAnimationPrefetchedWithItsPicturesHasThemDecoded) {
    FileUtils::getInstance().writeStringToFile(
        R"({"textures": ["a.png"], "armatures": [{"name": "prefetched", "bones": [{"name": "b", "display": "a.png"}],)"
        R"( "movements": [{"name": "idle", "duration": 4}]}]})",
        (dir / "prefetched.ExportJson").string());
    ArmatureDataManager::getInstance().prefetchArmatureFile("prefetched.ExportJson", true);
    // The second call leaves the flag out while the first may still be under way; the picture has
    // to arrive all the same.
    ArmatureDataManager::getInstance().prefetchArmatureFile("prefetched.ExportJson");
    // A prefetch calls nobody back, so the wait polls the cache for the picture itself.
    stepUntil([&] { return TextureCache::getInstance().getTextureForKey("a.png") != nullptr; });
    Texture2D* texture = TextureCache::getInstance().getTextureForKey("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasPixels());
    // Nothing was registered: the animation is loaded only when asked for.
    EXPECT_EQ(ArmatureDataManager::getInstance().getArmatureData("prefetched"), nullptr);
    // The TearDown above does not touch this manager, so the test clears it itself.
    ArmatureDataManager::getInstance().removeAll();
}

TEST_F(TextureCacheTest, RemovingATextureForgetsIt) {
    Texture2D* a = TextureCache::getInstance().addImage("a.png");
    ASSERT_NE(a, nullptr);
    // Getting the same pointer shows that the cache answered. The count below confirms it: three
    // addImage calls, two entries.
    EXPECT_EQ(TextureCache::getInstance().addImage("a.png"), a);
    // Held by a RefPtr because the sprite joins no scene that would own it. The sprite in turn
    // holds a.png, which is why removeUnusedTextures spares that texture.
    RefPtr<Sprite> user(Sprite::createWithTexture(a));
    TextureCache::getInstance().addImage("b.png");
    EXPECT_EQ(TextureCache::getInstance().textureCount(), 2u);
    step(1);
    TextureCache::getInstance().removeUnusedTextures();  // b is unused, a is shown
    EXPECT_EQ(TextureCache::getInstance().textureCount(), 1u);
    // Removal by key, unlike removeUnusedTextures, does not ask whether the texture is in use.
    TextureCache::getInstance().removeTextureForKey("a.png");
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(user->getTexture(), a);  // the sprite keeps its picture alive
}

TEST_F(TextureCacheTest, SpriteSheetFramesRotatedAndTrimmed) {
    // A 16 × 8 sheet: "plain" 4 × 4 at (0,0); "turned" is 6 wide × 2 high,
    // stored turned (2 × 6) at (8,0); "trimmed" sits inside a 10 × 10 source.
    PlistValue frames = PlistValue::dict();
    frames.set("plain.png", PlistValue::dict()
                                .set("frame", PlistValue::string("{{0,0},{4,4}}"))
                                .set("offset", PlistValue::string("{0,0}"))
                                .set("rotated", PlistValue::boolean(false))
                                .set("sourceSize", PlistValue::string("{4,4}")));
    // Turned, it covers x 8 to 10 and y 0 to 6, which fits the 16 x 8 sheet.
    frames.set("turned.png", PlistValue::dict()
                                 .set("frame", PlistValue::string("{{8,0},{6,2}}"))
                                 .set("offset", PlistValue::string("{0,0}"))
                                 .set("rotated", PlistValue::boolean(true))
                                 .set("sourceSize", PlistValue::string("{6,2}")));
    frames.set("trimmed.png", PlistValue::dict()
                                  .set("frame", PlistValue::string("{{4,4},{4,4}}"))
                                  .set("offset", PlistValue::string("{1,-2}"))
                                  .set("rotated", PlistValue::boolean(false))
                                  .set("sourceSize", PlistValue::string("{10,10}")));
    // Starting at (14,6) with a size of 4 x 4 it would end at x = 18 and y = 10, beyond the 16 x 8
    // picture. It must be refused and named on stderr while the other three frames still load,
    // hence the 3 expected below.
    frames.set("outside.png", PlistValue::dict().set("frame", PlistValue::string("{{14,6},{4,4}}")));
    PlistValue sheet = PlistValue::dict();
    sheet.set("frames", std::move(frames));
    sheet.set("metadata", PlistValue::dict().set("format", PlistValue::integer(2)).set("textureFileName", PlistValue::string("a.png")));
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(writePlist(sheet), (dir / "sheet.plist").string()));

    testing::internal::CaptureStderr();
    EXPECT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"), 3);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("outside.png"), std::string::npos);

    SpriteFrame* turned = SpriteFrameCache::getInstance().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The content size is that of the upright picture, 6 x 2, not of the 2 x 6 area it takes up in
    // the sheet.
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    EXPECT_EQ(s->getContentSize(), Size(6, 2));
    // Sized by `sourceSize` and not by the 4 x 4 pixels that were kept, so a trimmed picture is
    // laid out like the untrimmed one.
    Sprite* t = Sprite::createWithSpriteFrameName("trimmed.png");
    EXPECT_EQ(t->getContentSize(), Size(10, 10));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("trimmed.png")->getOffset(), Vec2(1, -2));

    testing::internal::CaptureStderr();
    // An unknown name still yields a sprite, reported and empty, so the caller gets an object and
    // not null.
    Sprite* none = Sprite::createWithSpriteFrameName("nope.png");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nope.png"), std::string::npos);
    EXPECT_TRUE(none->isEmpty());
}

}  // namespace
