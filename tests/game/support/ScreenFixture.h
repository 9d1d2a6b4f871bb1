#pragma once
// A game state (GameStateTest) with the built resources on the search paths,
// a scratch folder searched first for the test's own small files, and the
// caches and loading statics emptied before and after each test. Touches go
// through the real dispatcher.
#include "engine/backend/SdlImageCodec.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Node.h"
#include "game/app/AsynAddImage.h"
#include "game/app/GameApplication.h"
#include "game/app/LoadingLayer.h"
#include "game/support/GameStateFixture.h"
#include "game/support/ScratchFolder.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace game_testing {

class ScreenTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        engine::installSdlImageCodec();
        clearCaches();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot_ = files.getResourceRoot();
        savedPaths_ = files.getSearchPaths();
        files.setResourceRoot(TESSARINE_RESOURCES);
        std::vector<std::string> paths{scratch.path().string()};
        for (const std::string& folder : GameApplication::resourceFolders()) paths.push_back(folder);
        files.setSearchPaths(paths);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        clearCaches();
        engine::FileUtils::getInstance().setResourceRoot(savedRoot_);
        engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
        GameStateTest::TearDown();
    }

    /// Writes a text file into the scratch folder (searched first).
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(scratch.path() / name) << text;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    /// Writes a one-colour PNG into the scratch folder.
    void writePicture(const std::string& name, int w, int h) {
        ASSERT_TRUE(
            engine::saveImage(engine::Image::filled(w, h, 200, 120, 40, 255), (scratch.path() / name).string()));
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    /// A one-bone armature file named `file` holding `armature` with a looping "Animation1".
    void writeArmature(const std::string& file, const std::string& armature) {
        writeFile(
            file,
            R"({"version": 1, "armatures": [{"name": ")" + armature +
                R"(", "bones": [{"name": "b"}], "movements": [{"name": "Animation1", "duration": 10, "loop": true, "timelines": []}]}]})");
    }

    /// A touch that begins and ends at the centre of `node`, a frame after each.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size& size = node->getContentSize();
        tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    void tapAt(engine::Vec2 at) {
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchTouchBegan(0, at);
        step(1);
        events.dispatchTouchEnded(0, at);
        step(1);
    }
    /// A key pressed and released, a frame after each.
    void pressKey(engine::KeyCode key) {
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        events.dispatchKey(key, true);
        step(1);
        events.dispatchKey(key, false);
        step(1);
    }
    /// Steps frames until `done` (bounded), giving the loading workers time between frames.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// The first node of type T below the running scene, or null.
    template <typename T>
    static T* find() {
        T* found = nullptr;
        if (engine::Scene* scene = engine::Director::getInstance().getRunningScene())
            scene->walkInDrawOrder(
                [&](engine::Node* n) {
                    if (!found) found = dynamic_cast<T*>(n);
                },
                true);
        return found;
    }

    ScratchFolder scratch;

private:
    static void clearCaches() {
        engine::TextureCache::getInstance().shutdown();
        engine::ArmatureDataManager::getInstance().removeAll();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        AsynAddImage::getInstance()->reset();
        LoadingLayer::resetFlags();
    }

    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace game_testing
