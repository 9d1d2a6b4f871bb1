#include "engine/backend/AppRunner.h"

#include "engine/backend/DesktopLoop.h"
#include "engine/backend/HeadlessRun.h"
#include "engine/backend/SdlAudioBackend.h"
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FrameMeter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/ResourceLocation.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/ImageHeader.h"
#include "engine/media/RecordingAudioBackend.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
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

/// Why the store file in `folder` must not be used: it is a symbolic link
/// that leads out of the folder, or one of its journals is a link. Empty
/// when it is fine (or does not exist yet).
std::string storeFileProblem(const std::string& folder, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // SQLite creates its journals beside the store and would write through a link there.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        if (fs::is_symlink(fs::symlink_status(file + journal, ec))) return "beside a journal that is a symbolic link";
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return {};
    const fs::path target = fs::weakly_canonical(file, ec);
    if (ec) return "a symbolic link that cannot be resolved";
    const fs::path inside = fs::weakly_canonical(folder, ec);
    if (ec) return "a symbolic link that cannot be resolved";
    const fs::path relative = target.lexically_relative(inside);
    if (relative.empty() || *relative.begin() == "..") return "a symbolic link out of the data folder";
    return {};
}

/// Fault injection for the kill test, from the environment:
/// TESSARINE_KILL_AT_STEP=N kills the process (SIGKILL) at the N-th write or
/// commit of the store, before it happens; TESSARINE_STEP_TRACE=FILE appends
/// a line "N STEP T|-" per step (T: inside a transaction).
void installFaultInjection(KeyValueStore& store) {
    const char* killAt = std::getenv("TESSARINE_KILL_AT_STEP");
    const char* trace = std::getenv("TESSARINE_STEP_TRACE");
    if (!killAt && !trace) return;
    const long target = killAt ? std::strtol(killAt, nullptr, 10) : 0;
    const std::string traceFile = trace ? trace : "";
    store.setWriteFaultHook([target, traceFile, &store, steps = 0L](const std::string& step) mutable {
        ++steps;
        if (!traceFile.empty()) {
            if (FILE* out = std::fopen(traceFile.c_str(), "a")) {
                std::fprintf(out, "%ld %s %s\n", steps, step.c_str(), store.inTransaction() ? "T" : "-");
                std::fclose(out);
            }
        }
        if (steps == target) ::raise(SIGKILL);
        return true;
    });
}

/// Opens the store in the data folder. A folder given with --data must be
/// usable: otherwise false (the run stops) and never a fall back to the
/// user's own profile. Without --data a default folder that cannot be used
/// gives a run whose progress stays in memory, said once.
bool setUpFiles(const LaunchOptions& options) {
    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(options.resourceDir.empty() ? defaultResourceDir() : options.resourceDir);
    const std::string folder = options.hasDataDir ? options.dataDir : FileUtils::defaultWritableFolder();
    const char* consequence = options.hasDataDir ? "not starting" : "progress of this run is kept in memory only";
    std::string problem;
    auto store = std::make_unique<KeyValueStore>();
    bool opened = false;
    if (!files.setWritablePath(folder, &problem)) {
        logError("data folder '%s' cannot be used (%s); %s", escapeForLog(folder).c_str(), problem.c_str(),
                 consequence);
    } else {
        const std::string dbPath = files.getWritablePath() + "tessarine.sqlite";
        problem = storeFileProblem(files.getWritablePath(), dbPath);
        if (!problem.empty())
            logError("settings store '%s' is %s; %s", escapeForLog(dbPath).c_str(), problem.c_str(), consequence);
        else if (!(opened = store->open(dbPath)))
            logError("settings store '%s' cannot be opened; %s", escapeForLog(dbPath).c_str(), consequence);
    }
    if (!opened) {
        if (options.hasDataDir) return false;
        store->openInMemory();
    }
    installFaultInjection(*store);
    KeyValueStore::setInstance(std::move(store));
    return true;
}

void setUpMedia(const LaunchOptions& options) {
    // A run that never draws needs the pictures' sizes, not their pixels.
    if (options.logicOnly) installSizeOnlyImageCodec();
    else installSdlImageCodec();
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
    if (options.hasClock) Clock::setCurrent(std::make_shared<ManualClock>(static_cast<int64_t>(options.clock)));
    if (SDL_Init(0) != 0) {
        logError("SDL cannot start: %s", SDL_GetError());
        return 1;
    }
    if (!setUpFiles(options)) {
        SDL_Quit();
        return 1;
    }
    setUpMedia(options);
    FrameMeter& meter = FrameMeter::getInstance();
    if (options.statsEvery >= 0) meter.enable(options.statsEvery);
    const int code = options.headless ? runHeadless(app, options) : runDesktop(app, options);
    meter.printTotal();
    meter.disable();
    tearDown();
    KeyValueStore::getInstance().close();
    SDL_Quit();
    return code;
}

}  // namespace engine
