#include "engine/backend/AppRunner.h"

#include "engine/backend/DesktopLoop.h"
#include "engine/backend/HeadlessRun.h"
#include "engine/backend/SdlAudioBackend.h"
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/ResourceLocation.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// The build tree's resources, else an install's (see findResourceDir).
std::string defaultResourceDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return findResourceDir(ec ? std::string() : exe.parent_path().string(), TESSARINE_INSTALLED_RESOURCES);
}

void setUpFiles(const LaunchOptions& options) {
    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(options.resourceDir.empty() ? defaultResourceDir() : options.resourceDir);
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    auto store = std::make_unique<KeyValueStore>();
    const std::string dbPath = files.getWritablePath() + "tessarine.sqlite";
    if (!store->open(dbPath)) {
        logError("settings store '%s' cannot be opened; progress of this run will not be kept", dbPath.c_str());
        store->openInMemory();
    }
    KeyValueStore::setInstance(std::move(store));
}

void setUpMedia(const LaunchOptions& options) {
    installSdlImageCodec();
    installSdlTextRasterizer();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setPathResolver([](const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); });
    // Headless runs never open a sound device; without one the game stays silent.
    if (!options.headless) {
        if (auto backend = SdlAudioBackend::tryCreate()) audio.setBackend(std::move(backend));
    }
}

void tearDown() {
    Director::getInstance().setRenderer(nullptr);
    Director::getInstance().reset();
    TextureCache::getInstance().shutdown();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    // Close the sound device before SDL goes.
    AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
    shutdownSdlTextRasterizer();
}

}  // namespace

int runApplication(Application& app, const LaunchOptions& options) {
    setCurrentLaunchOptions(options);
    if (SDL_Init(0) != 0) {
        logError("SDL cannot start: %s", SDL_GetError());
        return 1;
    }
    setUpFiles(options);
    setUpMedia(options);
    const int code = options.headless ? runHeadless(app, options) : runDesktop(app, options);
    tearDown();
    KeyValueStore::getInstance().close();
    SDL_Quit();
    return code;
}

}  // namespace engine
