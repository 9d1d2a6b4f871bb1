#pragma once
#include <string>
#include <vector>

namespace engine {

/// What the command line asks of a run, on the desktop or headless.
struct LaunchOptions {
    bool headless = false;
    std::string resourceDir;  // empty: the built-in default
    std::string dataDir;      // with hasDataDir: the folder given by --data
    bool hasDataDir = false;  // false: the user's data folder
    std::string scriptFile;   // headless input script
    bool hasSeed = false;
    long seed = 0;
    int width = 450;
    int height = 800;
    bool hasSize = false;     // --size given: it wins over the remembered window
    bool fullscreen = false;  // --fullscreen: start in full screen
    int frames = -1;  // headless without a script: frames to run (-1 = default)
    bool demo = false;      // run the engine demo scene instead of the game
    std::string viewFile;   // show one layout, armature or particle file on its own
    std::string movement;   // the armature movement to play with viewFile
    bool showHelp = false;
    bool hasClock = false;  // a fixed clock instead of the system's
    long long clock = 0;    // its start, in seconds since 1970 (UTC)
    double statsEvery = -1;  // --stats: -1 off, 0 at exit only, N also every N seconds
    bool logicOnly = false;  // headless with no renderer and no pixels decoded
    std::string timeTo;      // desktop: print the clock when this node first shows, then end
};

/// The options of this run, for code that needs them after start-up (the seed,
/// the data folder). Set once by the run loop before the application launches.
const LaunchOptions& currentLaunchOptions();
void setCurrentLaunchOptions(const LaunchOptions& options);

/// Parses `--headless`, `--resources DIR`, `--data DIR`, `--seed N`,
/// `--size WxH`, `--fullscreen`, `--script FILE`, `--frames N`, `--demo`, `--view FILE`,
/// `--movement NAME`, `--clock UNIXTIME`, `--stats[=N]`, `--logic-only`, `--time-to NODE`, `--help`. False with a message
/// on anything it does not understand.
bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);

/// The usage text printed by `--help` and after a bad option.
const char* launchOptionsUsage();

}  // namespace engine
