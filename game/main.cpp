// Entry point of the tessarine executable: parses the options and runs the
// game on the desktop or headless (`--demo` runs the engine demo scene instead).
#include "engine/backend/AppRunner.h"
#include "engine/core/LaunchOptions.h"
#include "engine/demo/DemoScene.h"
#include "game/app/GameApplication.h"
#include "game/platform/DesktopGamePlatform.h"
#include "game/platform/GlobalPlatform.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    if (options.demo) {
        engine::DemoApplication demo;
        return engine::runApplication(demo, options);
    }
    GlobalPlatform::setBridge(std::make_unique<DesktopGamePlatform>());
    GameApplication app;
    const int code = engine::runApplication(app, options);
    GlobalPlatform::setBridge(nullptr);
    return code;
}
