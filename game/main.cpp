// Entry point of the tessarine executable. Until the game's screens exist it
// runs a small engine demo scene headless and reports what happened.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/LaunchOptions.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int runCoreDemo(const engine::LaunchOptions& options) {
    using namespace engine;
    Director& director = Director::getInstance();
    director.setFrameSize(Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedHeight);

    Scene* scene = Scene::create();
    Node* bubble = Node::create();
    bubble->setName("bubble");
    bubble->setPosition(360, 200);
    scene->addChild(bubble);
    int landed = 0;
    bubble->runAction(Sequence::create(
        EaseSineOut::create(MoveTo::create(0.5, Vec2(360, 1000))),
        JumpBy::create(0.5, Vec2(0, 0), 60, 2), CallFunc::create([&] { ++landed; })));
    director.runWithScene(scene);

    HeadlessLoop loop;
    const int frames = options.frames >= 0 ? options.frames : 90;
    loop.stepFrames(frames);
    const Size visible = director.getVisibleSize();
    logInfo("tessarine engine demo: %d frames (%.3f s), visible %.0fx%.0f design units", frames,
            frames * HeadlessLoop::kFrameTime, visible.width, visible.height);
    logInfo("bubble at (%.1f, %.1f), landed %d time(s), actions left %zu", bubble->getPositionX(),
            bubble->getPositionY(), landed, bubble->getNumberOfRunningActions());
    director.reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    std::string error;
    if (!engine::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tessarine: %s\n%s", error.c_str(), engine::launchOptionsUsage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(engine::launchOptionsUsage(), stdout);
        return 0;
    }
    return runCoreDemo(options);
}
