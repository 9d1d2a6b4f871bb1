// Entry point of the tessarine executable: parses the options and runs the
// application on the desktop or headless. Until the game's screens exist the
// application is the engine demo scene.
#include "engine/backend/AppRunner.h"
#include "engine/core/LaunchOptions.h"
#include "engine/demo/DemoScene.h"

#include <cstdio>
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
    engine::DemoApplication app;
    return engine::runApplication(app, options);
}
