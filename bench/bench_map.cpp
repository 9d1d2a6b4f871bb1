// One frame of the real level map (built resources, in-memory store, real
// player data with a play level of 150), drawn into a 720 x 1280 SDL
// software renderer (argument 1) or not drawn at all (argument 0), while the
// map glides after a fling; a new fling, untimed, whenever it comes to rest.
#include "engine/backend/SdlImageCodec.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameApplication.h"
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/ui/SelectMenu.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPlayLevel = 150;

/// Engine, store, audio, resources and player data set up once for the whole program.
class MapBench {
public:
    MapBench() {
        installSdlImageCodec();
        renderer_ = SdlRenderer::createSoftware(720, 1280);
        auto store = std::make_unique<KeyValueStore>();
        store->openInMemory();
        KeyValueStore::setInstance(std::move(store));
        AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(TESSARINE_RESOURCES);
        files.setSearchPaths(GameApplication::resourceFolders());
        player_ = std::make_unique<PlayerDataManager>(nullptr);
        player_->Init();
        player_->Load();
        player_->GetPlayerMiscData().setPlayLevel(kPlayLevel);
        gEnv->pPlayerDataManager = player_.get();
        // Today's bonus is taken: no popup over the map.
        GameManage::writeSignInTime();
        GameManage::writeRewardEnergyTime();
    }

    bool hasRenderer() const { return renderer_ != nullptr; }

    /// A fresh director running a new map; null when it has no scroll view.
    ui::ScrollView* open(bool drawn) {
        Director& director = Director::getInstance();
        director.reset();
        director.setFrameSize(Size(720, 1280));
        director.setRenderer(drawn ? renderer_.get() : nullptr);
        director.runWithScene(Scene::create());
        director.replaceScene(SelectMenu::create());
        director.mainLoop(kFrame);
        auto* map = dynamic_cast<SelectMenu*>(director.getRunningScene());
        view_ = map ? map->getScrollView() : nullptr;
        return view_;
    }

    /// A quick swipe of the finger, down or up by turns, released mid-move.
    void fling() {
        EventDispatcher& events = Director::getInstance().getEventDispatcher();
        const float dy = (down_ = !down_) ? -300.0f : 300.0f;
        const Vec2 from(384, 683);
        events.dispatchTouchBegan(0, from);
        for (int i = 1; i <= 6; ++i) {
            Director::getInstance().mainLoop(kFrame);
            events.dispatchTouchMoved(0, from + Vec2(0, dy * i / 6));
        }
        events.dispatchTouchEnded(0, from + Vec2(0, dy));
    }

    ui::ScrollView* view() const { return view_; }

private:
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<PlayerDataManager> player_;
    ui::ScrollView* view_ = nullptr;
    bool down_ = false;
};

MapBench& bench() {
    static MapBench instance;
    return instance;
}

void BM_MapFrameGliding(benchmark::State& state) {
    MapBench& b = bench();
    const bool drawn = state.range(0) != 0;
    if ((drawn && !b.hasRenderer()) || !b.open(drawn)) {
        state.SkipWithError("the level map could not be set up");
        return;
    }
    Director& director = Director::getInstance();
    b.fling();
    int flings = 1;
    for (auto _ : state) {
        director.mainLoop(kFrame);
        if (!b.view()->isScrolling()) {
            state.PauseTiming();
            b.fling();
            ++flings;
            state.ResumeTiming();
        }
    }
    state.counters["flings"] = flings;
    director.reset();
}
BENCHMARK(BM_MapFrameGliding)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
