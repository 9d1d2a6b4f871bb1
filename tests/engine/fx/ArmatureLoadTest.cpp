// Loading armature files: now and on the worker, with their sprite sheets,
// missing and broken files, and unloading, from fixture files written here.
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/io/PropertyList.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One armature named `name` whose single bone shows `display`.
std::string oneBoneFile(const std::string& name, const std::string& display, const std::string& extra = "") {
    // `extra` lands directly after the opening brace, so when it is not empty it has to be whole
    // members with a trailing comma, as in `"textures": [7], `. The strings go in unescaped: a
    // quote or backslash in `name` or `display` would change the JSON.
    return R"({)" + extra + R"("armatures": [{"name": ")" + name + R"(", "bones": [{"name": "b", "display": ")" +
           display + R"("}], "movements": [{"name": "idle", "duration": 4}]}]})";
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. One logged
// message is expected to end in exactly one newline.
size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Gives each test a temporary folder of its own and one 16 by 8 texture in the cache. The managers
// are singletons that outlive a test, so they are emptied on the way in and on the way out.
class ArmatureLoadTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ArmatureDataManager::getInstance().removeAll();
        // mkdtemp overwrites the X's in the string it is given, so it needs a writable buffer, and
        // `dir` is set only after the call, when `pattern` holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tessarine-armature-load-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Image image;
        image.allocate(16, 8);
        std::fill(image.rgba.begin(), image.rgba.end(), 200);
        // The image is moved from here and must not be read afterwards. Registering the texture
        // under kPicture lets the fixture files name it without any image file on disk.
        picture = Texture2D::createWithImage(std::move(image), kPicture);
        TextureCache::getInstance().addTexture(kPicture, picture);
    }
    void TearDown() override {
        // Clears what a test may have left in the shared caches, including frames from sprite
        // sheets, so that the next test cannot find them by name. The base class is torn down
        // last, the reverse of SetUp().
        ArmatureDataManager::getInstance().removeAll();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeTextureForKey(kPicture);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // `name` may contain folders: "pack/faces.plist" first creates `pack` under `dir`.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller can load it. Opening it this way replaces an existing file,
        // which the tests with changing files depend on.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    ArmatureDataManager& manager() { return ArmatureDataManager::getInstance(); }

    // A cache key rather than the path of a file: no test writes a picture there.
    static constexpr const char* kPicture = "load-test/picture.png";
    fs::path dir;
    Texture2D* picture = nullptr;
};

// Each case fails at a different stage: opening the file, parsing the JSON, and reading a field.
// All of them must return false, write a single line that names the problem, and register nothing.
TEST_F(ArmatureLoadTest, MissingOrBrokenFilesAreRefusedWithOneLine) {
    const struct {
        const char* label;
        std::string text;  // empty: no file at all
        const char* mentions;
    } cases[] = {
        {"missing file", "", "not found"},
        {"not JSON", "{\"armatures\": [", "not valid JSON"},
        {"broken field", oneBoneFile("x", kPicture, R"("textures": [7], )"), "textures[0]"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = (dir / ("case" + std::to_string(n++) + ".ExportJson")).string();
        // writeFile() puts `dir` in front by itself, so it gets the bare file name. With an empty
        // text nothing is written and `path` points at no file.
        if (!c.text.empty()) writeFile(fs::path(path).filename().string(), c.text);
        // GoogleTest allows one stderr capture at a time, so each capture has to be fetched before
        // the next pass of the loop starts another.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(manager().addArmatureFileInfo(path));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(err), 1u) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(manager().armatureCount(), 0u);
    }
}

TEST_F(ArmatureLoadTest, RemovingAFileUnregistersOnlyItsArmaturesAndLiveOnesKeepWorking) {
    const std::string first = writeFile("first.ExportJson", oneBoneFile("alpha", kPicture));
    const std::string second = writeFile("second.ExportJson", oneBoneFile("beta", kPicture));
    ASSERT_TRUE(manager().addArmatureFileInfo(first));
    ASSERT_TRUE(manager().addArmatureFileInfo(second));
    // The repeated load does not add a second count either: the single removal of `first` below is
    // enough to unregister "alpha".
    ASSERT_TRUE(manager().addArmatureFileInfo(first));  // already loaded: kept as it is
    EXPECT_EQ(manager().armatureCount(), 2u);
    Armature* alive = Armature::create("alpha");
    ASSERT_NE(alive, nullptr);
    scene->addChild(alive);

    manager().removeArmatureFileInfo(first);
    EXPECT_EQ(manager().getArmatureData("alpha"), nullptr);
    EXPECT_NE(manager().getArmatureData("beta"), nullptr);
    EXPECT_FALSE(manager().isArmatureFileLoaded(first));
    // create() is expected to complain here. The capture keeps that text out of the test output,
    // and its content is dropped unchecked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Armature::create("alpha"), nullptr);
    testing::internal::GetCapturedStderr();

    // The armature made before still has its bones and movements.
    alive->getAnimation()->play("idle");
    // "idle" lasts 4 frames, so 10 steps carry it past its end.
    step(10);
    EXPECT_TRUE(alive->getAnimation()->isComplete());
    EXPECT_EQ(alive->getBone("b")->getDisplay()->getTexture(), picture);
}

TEST_F(ArmatureLoadTest, SpriteSheetsBesideTheFileAreLoadedAndShownByFrameName) {
    // A sheet with two frames of the picture, next to the armature file in a sub-folder.
    PlistValue frames = PlistValue::dict();
    // The two frames are the halves of the 16 by 8 picture. They differ only in origin, (0,0)
    // against (8,0), so comparing the origin is enough to tell which one is shown.
    const Rect left(0, 0, 8, 8), right(8, 0, 8, 8);
    for (const auto& [name, rect] : {std::pair{"face_left", left}, std::pair{"face_right", right}}) {
        PlistValue f = PlistValue::dict();
        // For the right half this gives "{{8,0},{8,8}}".
        f.set("frame", PlistValue::string("{{" + std::to_string(int(rect.origin.x)) + ",0},{8,8}}"));
        f.set("offset", PlistValue::string("{0,0}"));
        f.set("sourceSize", PlistValue::string("{8,8}"));
        f.set("rotated", PlistValue::boolean(false));
        frames.set(name, f);
    }
    PlistValue meta = PlistValue::dict();
    meta.set("format", PlistValue::integer(2));
    // The sheet names its texture by the cache key, so both frames must end up on the very texture
    // made in SetUp(), which the pointer comparison below confirms.
    meta.set("textureFileName", PlistValue::string(kPicture));
    PlistValue sheet = PlistValue::dict();
    sheet.set("frames", frames);
    sheet.set("metadata", meta);
    // The sheet has to exist before the armature file is loaded. That file lists it as plain
    // "faces.plist", so it is looked up in the armature file's own folder, `pack`.
    writeFile("pack/faces.plist", writePlist(sheet));
    const std::string file = writeFile("pack/face.ExportJson",
                                       R"({"plists": ["faces.plist"], "armatures": [{"name": "face", "bones": [
             {"name": "b", "displays": ["face_left", "face_right"]}],
           "movements": [{"name": "turn", "duration": 2, "timelines": [{"bone": "b", "frames": [
             {"frame": 0}, {"frame": 1, "display": 1}]}]}]}]})");

    ASSERT_TRUE(manager().addArmatureFileInfo(file));
    // The test never touches the frame cache itself, so finding the frame shows that loading the
    // armature file brought the sheet in.
    ASSERT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("face_right"), nullptr);
    Armature* face = Armature::create("face");
    ASSERT_NE(face, nullptr);
    scene->addChild(face);
    // The sprite is fetched once and read again after the switch, so the bone must keep the same
    // Sprite and change what it shows.
    Sprite* shown = face->getBone("b")->getDisplay();
    EXPECT_EQ(shown->getTexture(), picture);
    EXPECT_EQ(shown->getTextureRect().origin, left.origin);
    face->getAnimation()->play("turn");
    // One step reaches frame 1, whose key selects display 1, "face_right": the origin moves from
    // (0,0) to (8,0).
    step(1);
    EXPECT_EQ(shown->getTextureRect().origin, right.origin);
}

TEST_F(ArmatureLoadTest, MissingPictureIsReportedAndTheBoneStaysEmpty) {
    // Named inside this run's folder: the picture cache reports each missing name only once.
    const std::string missing = (dir / "nowhere.png").string();
    const std::string file =
        writeFile("lost.ExportJson", oneBoneFile("lost", missing, R"("textures": [")" + missing + R"("], )"));
    // The capture spans both the load and create(), because the missing name appears in "textures"
    // and again as the bone's display. Together they may log just one line.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(manager().addArmatureFileInfo(file));
    Armature* lost = Armature::create("lost");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(lost, nullptr);
    scene->addChild(lost);
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_NE(err.find("nowhere.png"), std::string::npos);
    EXPECT_TRUE(lost->getBone("b")->getDisplay()->isEmpty());
    // Has no expectation of its own: stepping an armature with an empty display simply has to
    // work.
    step(2);
}

TEST_F(ArmatureLoadTest, AsyncLoadReportsRisingProgressOnTheMainThreadEndingAtOne) {
    // The file in the middle does not exist. It must still count towards progress, or the batch
    // would not get to 1.
    const std::vector<std::string> files = {writeFile("one.ExportJson", oneBoneFile("one", kPicture)),
                                            (dir / "absent.ExportJson").string(),
                                            writeFile("three.ExportJson", oneBoneFile("three", kPicture))};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<float> progress;
    std::vector<bool> onMain;
    testing::internal::CaptureStderr();
    for (const std::string& file : files) {
        manager().addArmatureFileInfoAsync(file, [&](float p) {
            progress.push_back(p);
            onMain.push_back(std::this_thread::get_id() == mainThread);
        });
    }
    EXPECT_TRUE(progress.empty());  // never from inside the call
    // The worker needs some frames; give it many, but not forever.
    for (int i = 0; i < 1000000 && progress.size() < files.size(); ++i) {
        step(1);
        std::this_thread::yield();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Stops the test when the wait ran out, since the loop below takes one entry per file and
    // back() needs a filled vector.
    ASSERT_EQ(progress.size(), files.size());
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_TRUE(onMain[i]) << i;
        // With three files the values are 1/3, 2/3 and 3/3, in the order the callbacks came.
        EXPECT_FLOAT_EQ(progress[i], static_cast<float>(i + 1) / static_cast<float>(files.size())) << i;
    }
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_NE(err.find("absent.ExportJson"), std::string::npos) << err;
    EXPECT_NE(manager().getArmatureData("one"), nullptr);
    EXPECT_NE(manager().getArmatureData("three"), nullptr);

    // The batch is over: the next request starts a new one, and ends at 1 again.
    progress.clear();
    // files[0] is already loaded by now, and the request must still call back, once, with 1/1.
    manager().addArmatureFileInfoAsync(files[0], [&](float p) { progress.push_back(p); });
    for (int i = 0; i < 1000000 && progress.empty(); ++i) {
        step(1);
        std::this_thread::yield();
    }
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(ArmatureLoadTest, AFileLoadedAgainIsParsedAgainOnlyWhenItChanged) {
    const std::string file = writeFile("changing.ExportJson", oneBoneFile("alpha", kPicture));
    ASSERT_TRUE(manager().addArmatureFileInfo(file));
    ASSERT_NE(manager().getArmatureData("alpha"), nullptr);
    // Without this the second load would stop at "already loaded" and would not show whether the
    // earlier parse can be registered again.
    manager().removeAll();
    ASSERT_TRUE(manager().addArmatureFileInfo(file));  // the same text: what it parsed to before
    ASSERT_NE(manager().getArmatureData("alpha"), nullptr);
    // Registering from an earlier parse must give a complete armature, with its one bone neither
    // lost nor doubled.
    EXPECT_EQ(manager().getArmatureData("alpha")->bones.size(), 1u);

    // Changed on disk under the same path: the new text counts.
    manager().removeAll();
    writeFile("changing.ExportJson", oneBoneFile("beta", kPicture));
    ASSERT_TRUE(manager().addArmatureFileInfo(file));
    EXPECT_EQ(manager().getArmatureData("alpha"), nullptr);
    EXPECT_NE(manager().getArmatureData("beta"), nullptr);

    // Broken now: refused, though it parsed before.
    manager().removeAll();
    writeFile("changing.ExportJson", "{\"armatures\": [");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager().addArmatureFileInfo(file));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1u) << err;
    EXPECT_EQ(manager().getArmatureData("beta"), nullptr);
}

TEST_F(ArmatureLoadTest, PrefetchedFilesLoadAsReadAndAreReportedOnlyWhenLoaded) {
    const std::string good = writeFile("good.ExportJson", oneBoneFile("good", kPicture));
    const std::string broken = writeFile("broken.ExportJson", "{\"armatures\": [");
    const std::string changed = writeFile("changed.ExportJson", oneBoneFile("before", kPicture));
    // Stays open until the marker is in, so that a complaint from the worker about the broken file
    // would be caught too. Prefetching it has to be silent.
    testing::internal::CaptureStderr();
    for (const std::string& file : {good, broken, changed}) manager().prefetchArmatureFile(file);
    // Loads queue behind the prefetches: once this one is in, they have run.
    const std::string marker = writeFile("marker.ExportJson", oneBoneFile("marker", kPicture));
    bool markerIn = false;
    manager().addArmatureFileInfoAsync(marker, [&](float) { markerIn = true; });
    for (int i = 0; i < 1000000 && !markerIn; ++i) {
        step(1);
        std::this_thread::yield();
    }
    ASSERT_TRUE(markerIn);
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
    // A prefetch registers nothing.
    EXPECT_EQ(manager().getArmatureData("good"), nullptr);
    EXPECT_FALSE(manager().isArmatureFileLoaded(good));

    // The file changes between prefetch and load. The load must notice that the text read ahead is
    // out of date, so "after" is registered and "before" is not.
    writeFile("changed.ExportJson", oneBoneFile("after", kPicture));
    ASSERT_TRUE(manager().addArmatureFileInfo(good));
    ASSERT_TRUE(manager().addArmatureFileInfo(changed));
    // The error held back during the prefetch comes out now, as the same single line an ordinary
    // load would give.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager().addArmatureFileInfo(broken));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1u) << err;
    Armature* shown = Armature::create("good");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getBone("b")->getDisplay()->getTexture(), picture);
    EXPECT_EQ(manager().getArmatureData("before"), nullptr);
    EXPECT_NE(manager().getArmatureData("after"), nullptr);
}

}  // namespace
