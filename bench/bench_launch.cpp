// Launch to an interactive title screen, in the process and in real time:
// the game's start-up, its loading screen and the title's first frame drawn
// into a 450 x 800 software surface, frames paced at 60 a second as a
// display would. Stops when the title's classic button can be tapped.
// Process start and window creation are not included (see
// docs/performance.md for the whole launch measured under Xvfb).
//
// `bench_launch --once` runs one launch unpaced and exits: the figure for
// callgrind's instruction count.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/Director.h"
#include "engine/core/ScriptRunner.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApplication.h"
#include "game/app/LoadingLayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 450, kHeight = 800;

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    installSdlImageCodec();
    installSdlTextRasterizer();
    AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
}

// Everything a previous launch left, gone, so each launch loads afresh.
void forgetEverything() {
    Director& director = Director::getInstance();
    director.setRenderer(nullptr);
    director.reset();
    TextureCache::getInstance().shutdown();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    ArmatureDataManager::getInstance().removeAll();
    auto store = std::make_unique<KeyValueStore>();
    store->openInMemory();
    KeyValueStore::setInstance(std::move(store));
    FileUtils::getInstance().setResourceRoot(TESSARINE_RESOURCES);
    // A new process starts with these clear.
    LoadingLayer::resetFlags();
}

// Seconds from launch to a tappable classic button; negative when it never comes.
double launchToTitle(SdlRenderer& renderer, bool paced) {
    forgetEverything();
    Director& director = Director::getInstance();
    director.setFrameSize(Size(kWidth, kHeight));
    director.setRenderer(&renderer);
    renderer.invalidate();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    GameApplication app;
    app.launch();
    Clock::time_point last = start;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Clock::time_point now = Clock::now();
        if (paced) {
            // The display's next refresh.
            const Clock::time_point next = last + std::chrono::microseconds(16667);
            if (now < next) std::this_thread::sleep_until(next);
            now = Clock::now();
        }
        const double dt = paced ? std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 30) : kFrame;
        last = now;
        director.mainLoop(dt);
        Scene* scene = director.getRunningScene();
        if (scene && ScriptRunner::findVisibleNodeByName(scene, "btnclassic"))
            return std::chrono::duration<double>(Clock::now() - start).count();
    }
    return -1;
}

void BM_LaunchToInteractiveTitle(benchmark::State& state) {
    setUpOnce();
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createSoftware(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        const double seconds = launchToTitle(*renderer, true);
        if (seconds < 0) {
            state.SkipWithError("the title never came");
            break;
        }
        state.SetIterationTime(seconds);
    }
    forgetEverything();
}
BENCHMARK(BM_LaunchToInteractiveTitle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        setUpOnce();
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createSoftware(kWidth, kHeight);
        const bool ok = renderer && launchToTitle(*renderer, false) >= 0;
        forgetEverything();
        return ok ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
