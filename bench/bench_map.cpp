// One frame of the real level map (built resources, in-memory store, real
// player data with a play level of 150), drawn into a 720 x 1280 SDL
// software renderer (argument 1) or not drawn at all (argument 0), while the
// map glides after a fling; a new fling, untimed, whenever it comes to rest.
#include "bench/BenchWorld.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/ui/SelectMenu.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

using bench_support::kFrame;
constexpr int kPlayLevel = 150;

/// The shared set-up, drawn, with a player whose play level is kPlayLevel.
class MapBench {
public:
    MapBench() {
        world_.addPlayer().GetPlayerMiscData().setPlayLevel(kPlayLevel);
        // Today's bonus is taken: no popup over the map.
        GameManage::writeSignInTime();
        GameManage::writeRewardEnergyTime();
    }

    bool hasRenderer() const { return world_.hasRenderer(); }

    /// A fresh director running a new map; null when it has no scroll view.
    ui::ScrollView* open(bool drawn) {
        world_.startEmptyScene(drawn);
        Director& director = Director::getInstance();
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
    bench_support::BenchWorld world_;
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
