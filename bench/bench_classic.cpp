// One frame of the real classic screen (built resources, in-memory store,
// seeded random generator), drawn into a 720 x 1280 SDL software renderer
// (argument 1) or not drawn at all (argument 0): while a shot flies, and
// while a shot's group of 20 is being removed; and one aim's landing
// prediction.
// Building the screen and firing stay out of the timed frames.
#include "bench/BenchWorld.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/state/GameManage.h"
#include "game/board/AimLine.h"
#include "game/bubble/ProxyBubbleKinds.h"
#include "game/board/ShotPrediction.h"
#include "game/bubble/Bubble.h"
#include "game/bubble/BubbleNames.h"
#include "game/bubble/BubbleType.h"
#include "game/classic/BubbleClassicLayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

using bench_support::kFrame;
constexpr long kSeed = 20240611;
constexpr size_t kRemovals = 20;

/// The shared set-up, drawn, and the classic screen on it.
class ClassicBench {
public:
    bool hasRenderer() const { return world_.hasRenderer(); }

    /// A fresh director running the classic screen resumed from a board whose
    /// first row holds no red, under a red block of `redCells` bubbles (rows
    /// 1 and 2 from the left), with a red shot ready. Null when it fails to open.
    BubbleClassicLayer* open(int redCells, bool drawn) {
        world_.startEmptyScene(drawn);
        Director& director = Director::getInstance();
        GameManage::resetState();
        loadBubbleNames();
        srand48(kSeed);
        int left = redCells;
        for (int r = 0; r < BubbleClassicLayer::kRows; ++r)
            for (int c = 0; c < BubbleClassicLayer::kCols; ++c) {
                int kind = -1;
                if (r == 0) kind = 2 + (2 * c) % 3;  // never red, so the red block hangs from it
                else if ((r == 1 || r == 2) && left > 0) {
                    kind = HongSe;
                    --left;
                }
                GameManage::playerMatrixData[r][c] = kind;
            }
        ClassicPlayerData& record = GameManage::nowPlayerData;
        record.curScore = 0;
        record.leftCount = 5;
        record.rowInterval = 5;
        record.readyType = HongSe;
        record.waitType = HongSe;
        record.addNum = 0;
        GameManage::addNum = 0;
        director.replaceScene(BubbleClassicLayer::createScene());
        director.mainLoop(kFrame);
        layer_ = dynamic_cast<BubbleClassicLayer*>(director.getRunningScene()->getChildByName(BubbleClassicLayer::kName));
        if (!layer_) return nullptr;
        for (int i = 0; i < 900 && !ready(); ++i) director.mainLoop(kFrame);
        return ready() ? layer_ : nullptr;
    }

    /// The screen takes the next shot.
    bool ready() const {
        return layer_->getCanShoot() && !layer_->isShotFlying() && layer_->getPendingRemovals() == 0 &&
               layer_->getReadyBubble() && layer_->getWaitBubble() &&
               layer_->getReadyBubble()->getNumberOfRunningActions() == 0;
    }

    /// An aim (-60° to 60°) whose shot removes exactly `count` bubbles, groups and drops together.
    std::optional<Vec2> aimRemoving(size_t count) const {
        const Vec2 start = layer_->getReadyBubble()->getPosition();
        for (float degrees = -60.0f; degrees <= 60.0f; degrees += 0.5f) {
            const Vec2 touch = layer_->getReadyBubblePos() + directionForRotation(degrees) * 500.0f;
            const ShotPrediction p = predictShot(layer_->getBoardConfig(), layer_->getBoardModel(), kinds_, start,
                                                 (touch - start).normalized(), layer_->getReadyBubble()->getType());
            if (p.landed && p.outcome.removals.size() + p.outcome.drops.size() == count) return touch;
        }
        return std::nullopt;
    }

    /// A fresh screen (drawn or not) with a shot just fired that will remove
    /// 20 bubbles; false when none is found.
    bool fireTwenty(bool drawn) {
        for (int red = 19; red <= 22; ++red) {
            if (!open(red, drawn)) continue;
            if (const std::optional<Vec2> aim = aimRemoving(kRemovals)) {
                EventDispatcher& events = Director::getInstance().getEventDispatcher();
                events.dispatchTouchBegan(0, *aim);
                events.dispatchTouchEnded(0, *aim);
                return layer_->isShotFlying();
            }
        }
        return false;
    }

    BubbleClassicLayer* layer() const { return layer_; }
    const ProxyBubbleKinds& kinds() const { return kinds_; }

private:
    bench_support::BenchWorld world_;
    ProxyBubbleKinds kinds_;
    BubbleClassicLayer* layer_ = nullptr;
};

ClassicBench& bench() {
    static ClassicBench instance;
    return instance;
}

/// Frames while the shot is in the air; a new screen and shot once it lands.
void BM_ClassicFrameShotInFlight(benchmark::State& state) {
    ClassicBench& b = bench();
    Director& director = Director::getInstance();
    const bool drawn = state.range(0) != 0;
    if ((drawn && !b.hasRenderer()) || !b.fireTwenty(drawn)) {
        state.SkipWithError("the classic screen or the shot could not be set up");
        return;
    }
    int shots = 1;
    for (auto _ : state) {
        director.mainLoop(kFrame);
        if (!b.layer()->isShotFlying()) {
            state.PauseTiming();
            if (!b.fireTwenty(drawn)) {
                state.SkipWithError("the shot could not be set up again");
                break;
            }
            ++shots;
            state.ResumeTiming();
        }
    }
    state.counters["shots"] = shots;
    director.reset();
}
BENCHMARK(BM_ClassicFrameShotInFlight)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// Frames while the 20 bubbles go one by one; a new screen and shot, flown
/// until its group starts going untimed, once they are all gone.
void BM_ClassicFrameRemovingTwenty(benchmark::State& state) {
    ClassicBench& b = bench();
    Director& director = Director::getInstance();
    const bool drawn = state.range(0) != 0;
    auto prepare = [&] {
        if (!b.fireTwenty(drawn)) return false;
        // The group starts going once the shot has slid into its cell.
        for (int i = 0; i < 600 && b.layer()->getPendingRemovals() == 0; ++i) director.mainLoop(kFrame);
        return b.layer()->getPendingRemovals() > 0;
    };
    if ((drawn && !b.hasRenderer()) || !prepare()) {
        state.SkipWithError("the classic screen or the removal could not be set up");
        return;
    }
    int groups = 1;
    for (auto _ : state) {
        director.mainLoop(kFrame);
        if (b.layer()->getPendingRemovals() == 0) {
            state.PauseTiming();
            if (!prepare()) {
                state.SkipWithError("the removal could not be set up again");
                break;
            }
            ++groups;
            state.ResumeTiming();
        }
    }
    state.counters["groups"] = groups;
    director.reset();
}
BENCHMARK(BM_ClassicFrameRemovingTwenty)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// Drawn frames of the screen waiting for a shot (the launcher's rays, halo
/// and sparkles turning), back to back (argument 0) or each after a 16 ms
/// sleep, untimed (argument 1), as a window paces its frames: the second
/// shows what the frame costs once the sleep has let its memory go cold.
void BM_ClassicFrameWaiting(benchmark::State& state) {
    ClassicBench& b = bench();
    Director& director = Director::getInstance();
    const bool paced = state.range(0) != 0;
    if (!b.hasRenderer() || !b.open(20, true)) {
        state.SkipWithError("the classic screen could not be set up");
        return;
    }
    // The lower layers settle and are kept before the timed frames.
    for (int i = 0; i < 120; ++i) director.mainLoop(kFrame);
    for (auto _ : state) {
        if (paced) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            state.ResumeTiming();
        }
        director.mainLoop(kFrame);
    }
    director.reset();
}
BENCHMARK(BM_ClassicFrameWaiting)->ArgName("paced")->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMicrosecond);

/// The landing prediction the aiming line and the screen use, for one aim
/// into the full resumed board (flight, snapping, matching and drops).
void BM_LandingPredictionOneAim(benchmark::State& state) {
    ClassicBench& b = bench();
    BubbleClassicLayer* layer = b.open(20, false);
    if (!layer) {
        state.SkipWithError("the classic screen could not be set up");
        return;
    }
    const Vec2 start = layer->getReadyBubble()->getPosition();
    const Vec2 touch = layer->getReadyBubblePos() + directionForRotation(17.5f) * 500.0f;
    const Vec2 direction = (touch - start).normalized();
    size_t landed = 0;
    for (auto _ : state) {
        const ShotPrediction p = predictShot(layer->getBoardConfig(), layer->getBoardModel(), b.kinds(), start,
                                             direction, layer->getReadyBubble()->getType());
        landed += p.landed;
        benchmark::DoNotOptimize(p);
    }
    if (landed == 0) state.SkipWithError("the aim never landed");
    Director::getInstance().reset();
}
BENCHMARK(BM_LandingPredictionOneAim)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
