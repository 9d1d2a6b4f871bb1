// The logic-only mode a level bot uses: the real classic screen with no
// renderer and pictures known by their sizes alone, playing 200 scripted
// shots (a new game whenever one ends). Prints the time of the 200 shots
// and the frames stepped a second ("frames_per_s").
#include "bench/BenchWorld.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/board/AimLine.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleNames.h"
#include "game/classic/BubbleClassicLayer.h"
#include "game/state/GameManage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

using bench_support::kFrame;
constexpr int kShots = 200;

// The shared set-up, logic-only, made once for the whole program.
const bench_support::BenchWorld& world() {
    static const bench_support::BenchWorld instance(bench_support::BenchWorld::Pictures::SizesOnly);
    return instance;
}

BubbleClassicLayer* openClassic(long seed) {
    world().startEmptyScene(false);
    Director& director = Director::getInstance();
    GameManage::resetState();
    loadBubbleNames();
    srand48(seed);
    director.replaceScene(BubbleClassicLayer::createScene());
    director.mainLoop(kFrame);
    return dynamic_cast<BubbleClassicLayer*>(director.getRunningScene()->getChildByName(BubbleClassicLayer::kName));
}

bool ready(const BubbleClassicLayer* layer) {
    return layer->getCanShoot() && !layer->isShotFlying() && layer->getPendingRemovals() == 0 &&
           layer->getReadyBubble() && layer->getReadyBubble()->getNumberOfRunningActions() == 0;
}

void BM_LogicOnlyClassicGameOf200Shots(benchmark::State& state) {
    world();
    Director& director = Director::getInstance();
    long long frames = 0, games = 0, fired = 0;
    long seed = 7;
    for (auto _ : state) {
        BubbleClassicLayer* layer = openClassic(seed++);
        ++games;
        for (int shot = 0; shot < kShots && layer; ++shot) {
            int waited = 0;
            while (!ready(layer) && !layer->getGameOverFlag() && waited++ < 1200) {
                director.mainLoop(kFrame);
                ++frames;
            }
            if (layer->getGameOverFlag() || !ready(layer)) {
                layer = openClassic(seed++);
                ++games;
                continue;
            }
            // A fan of aims from -55° to 55°, the same every run.
            const float degrees = -55.0f + static_cast<float>((shot * 37) % 111);
            const Vec2 touch = layer->getReadyBubblePos() + directionForRotation(degrees) * 500.0f;
            EventDispatcher& events = director.getEventDispatcher();
            events.dispatchTouchBegan(0, touch);
            events.dispatchTouchEnded(0, touch);
            if (layer->isShotFlying()) ++fired;
        }
        if (!layer) state.SkipWithError("the classic screen did not open");
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["games"] = static_cast<double>(games);
    state.counters["shots_fired"] = static_cast<double>(fired);
    director.reset();
}
BENCHMARK(BM_LogicOnlyClassicGameOf200Shots)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
