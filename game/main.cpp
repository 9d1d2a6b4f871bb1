// Entry point of the tessarine executable: parses the options and runs the
// game on the desktop or headless (`--demo` runs the engine demo scene instead,
// `--view FILE` shows one content file on its own).
#include "engine/backend/AppRunner.h"
#include "engine/core/LaunchOptions.h"
#include "engine/demo/DemoScene.h"
#include "engine/demo/FileViewer.h"
#include "game/GameVersion.h"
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
        std::printf("Tessarine %s\n", game::gameVersion());
        std::fputs(engine::launchOptionsUsage(), stdout);
        return 0;
    }
    if (!options.viewFile.empty()) {
        engine::FileViewerApplication viewer(options.viewFile, options.movement);
        return engine::runApplication(viewer, options);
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
