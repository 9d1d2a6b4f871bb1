// One frame of the real story screen (built resources, in-memory store,
// seeded random generator) with a full 35-row field, the 13 top sparkles and
// a bomb effect playing, drawn into a 720 x 1280 SDL software renderer
// (argument 1) or not drawn at all (argument 0).
// Building the screen stays out of the timed frames.
//
// `bench_story --once` draws kOnceFrames such frames, each through
// `storyFrameOnce`, and exits: callgrind counts each call (see
// bench/callgrind-figures.sh, which reports the busiest and the mean).
#include "bench/BenchWorld.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/bubble/BubbleNames.h"
#include "game/bubble/BubbleType.h"
#include "game/state/GameEnvironment.h"
#include "game/state/GameManage.h"
#include "game/story/BubbleStoryLayer.h"
#include "game/story/LevelData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

using namespace engine;

namespace {

using bench_support::kFrame;
constexpr long kSeed = 20261225;
constexpr int kLevel = 3;

// 35 full rows of the seven colours, none three in a line of one colour.
std::string fullField() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"11\" height=\"35\" "
           "tilewidth=\"64\" tileheight=\"64\">\n <layer id=\"1\" name=\"bubble\" width=\"11\" height=\"35\">\n"
           "  <data encoding=\"csv\">\n";
    for (int r = 0; r < 35; ++r)
        for (int c = 0; c < 11; ++c) out << 1 + (r * 3 + c * 2) % 7 << ((r == 34 && c == 10) ? "\n" : ",");
    out << "</data>\n </layer>\n</map>\n";
    return out.str();
}

/// The shared set-up, drawn, with a player and the full field as level kLevel.
class StoryBench {
public:
    StoryBench() {
        world_.addPlayer();
        levels_.loadLevelFromText(fullField(), "bench field");
        levels_.getStageData(kLevel)->stepLimit = 50;
        gEnv->pLevelData = &levels_;
    }

    bool hasRenderer() const { return world_.hasRenderer(); }

    /// A fresh director running the story screen, past its ready-go; null when it fails to open.
    BubbleStoryLayer* open(bool drawn) {
        world_.startEmptyScene(drawn);
        Director& director = Director::getInstance();
        GameManage::resetState();
        GameManage::selectLevel = kLevel;
        loadBubbleNames();
        srand48(kSeed);
        director.replaceScene(BubbleStoryLayer::scene());
        director.mainLoop(kFrame);
        layer_ = dynamic_cast<BubbleStoryLayer*>(director.getRunningScene()->getChildByName(BubbleStoryLayer::kName));
        if (!layer_) return nullptr;
        for (int i = 0; i < 600 && !layer_->shootingAllowed(); ++i) director.mainLoop(kFrame);
        return layer_->shootingAllowed() ? layer_ : nullptr;
    }

    /// The bomb's blast effect in the middle of the visible field (about 40 frames long).
    void playEffect() {
        layer_->playArmatureEffect("zhadan", layer_->getPointByRowAndCol(20, 5), "Animation1", true, 3.0f);
    }

    BubbleStoryLayer* layer() const { return layer_; }

private:
    bench_support::BenchWorld world_;
    LevelData levels_;
    BubbleStoryLayer* layer_ = nullptr;
};

StoryBench& bench() {
    static StoryBench instance;
    return instance;
}

/// Frames of the full field with the sparkles and an effect; the effect starts again every 30 frames.
void BM_StoryFrameFullFieldWithEffect(benchmark::State& state) {
    StoryBench& b = bench();
    Director& director = Director::getInstance();
    const bool drawn = state.range(0) != 0;
    if ((drawn && !b.hasRenderer()) || !b.open(drawn)) {
        state.SkipWithError("the story screen could not be set up");
        return;
    }
    if (b.layer()->getBoardModel().occupiedCount() < 35 * 11 - 17 || b.layer()->getTopParticles().size() != 13) {
        state.SkipWithError("the field or the sparkles are not what this benchmark measures");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 30 == 0) b.playEffect();
        director.mainLoop(kFrame);
    }
    state.counters["bubbles"] = b.layer()->getBoardModel().occupiedCount();
    director.reset();
}
BENCHMARK(BM_StoryFrameFullFieldWithEffect)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The effect's whole length and a little more, so its busiest frame is among them.
constexpr int kOnceFrames = 45;

}  // namespace

/// One drawn frame (outside the anonymous namespace and never inlined, so
/// callgrind can be told to count its calls alone by name).
__attribute__((noinline)) void storyFrameOnce() { Director::getInstance().mainLoop(kFrame); }

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        StoryBench& b = bench();
        if (!b.hasRenderer() || !b.open(true)) return 1;
        b.playEffect();
        for (int i = 0; i < kOnceFrames; ++i) storyFrameOnce();
        Director::getInstance().reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
