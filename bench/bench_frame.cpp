// One frame of a scene with 2,000 nodes, each running an action.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The scene is built once, untimed, and every action repeats forever, so a timed frame still has
// all 2,000 running however many iterations the library picks.
void BM_FrameWith2000ActiveNodes(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < 2000; ++i) {
        Node* node = Node::create();
        // Integer division fills rows of 40: node 1999 is column 39, row 49, at (702, 1225).
        node->setPosition(static_cast<float>(i % 40) * 18, static_cast<float>(i / 40) * 25);
        scene->addChild(node, i % 7);
        // A mix of the shapes the game uses: endless bobbing, eased moves, fades.
        switch (i % 3) {
            case 0:
                // The two moves cancel out, so a node ends each one-second cycle where it began
                // and doesn't drift over a long run.
                node->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5, Vec2(0, 10)), MoveBy::create(0.5, Vec2(0, -10)))));
                break;
            case 1:
                node->runAction(RepeatForever::create(EaseSineOut::create(RotateBy::create(1.0, 360))));
                break;
            default:
                node->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.3, 40), FadeIn::create(0.3))));
        }
    }
    // A fixed step advances the actions equally each frame, however long the frame really took.
    for (auto _ : state) director.mainLoop(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 2000);
    director.reset();
}
BENCHMARK(BM_FrameWith2000ActiveNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
