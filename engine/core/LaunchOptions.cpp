/*
 * Reads the command line into a LaunchOptions, holds the options of the current run and supplies
 * the help text. Arguments are taken from left to right, and an option that needs a separate value
 * also consumes the next one. Fields are written as the options are met, so a later value replaces
 * an earlier one for the same option, and after a failure those already read stay set. Parsing
 * does not publish the result: that takes a separate call, which copies it into one shared object.
 */
#include "engine/core/LaunchOptions.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace engine {

namespace {

bool parseLong(const std::string& text, long& out) {
    // Without this check an empty text would read as 0, since strtol would stop at once on the
    // terminating null.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise look
    // like a new one.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Trailing characters make the whole text invalid, so "12s" fails; out is written only on
    // success.
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // "1280x720" splits at index 4 into "1280" and "720"; with a second x, as in "1x2x3", the
    // right half is not a number and fails.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh)) return false;
    // Tested on the long values, before the casts to int; w and h stay unchanged on failure.
    if (lw < 16 || lh < 16 || lw > 8192 || lh > 8192) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// The static is built on first use, so a caller that comes before setCurrentLaunchOptions gets the
// defaults.
LaunchOptions& current() {
    static LaunchOptions options;
    return options;
}

}  // namespace

const LaunchOptions& currentLaunchOptions() { return current(); }

// Assigns to the same object, so references obtained earlier from currentLaunchOptions see the new
// values.
void setCurrentLaunchOptions(const LaunchOptions& options) { current() = options; }

const char* launchOptionsUsage() {
    return "usage: tessarine [--headless] [--script FILE] [--frames N] [--resources DIR] [--data DIR]\n"
           "                 [--seed N] [--clock UNIXTIME] [--size WxH] [--fullscreen] [--demo]\n"
           "                 [--view FILE [--movement NAME]]\n"
           "                 [--stats[=N]] [--logic-only] [--time-to NODE]\n"
           "  --headless        software renderer, no window, no audio device, exact 1/60 s frames\n"
           "  --script FILE     input script to run headless (one command a line)\n"
           "  --frames N        headless without a script: run N frames, then quit\n"
           "  --resources DIR   folder holding the resource folders (default: beside the executable,\n"
           "                    else the install's share/tessarine)\n"
           "  --data DIR        writable folder for saved progress (default: ~/.local/share/tessarine)\n"
           "  --seed N          seed for the random generator (default: the time)\n"
           "  --clock UNIXTIME  a fixed clock starting at that second (UTC); scripts move it with advance-clock\n"
           "  --size WxH        window size in pixels (default: the last one, else 450x800)\n"
           "  --fullscreen      start in full screen (F11 switches; the choice is remembered)\n"
           "  --demo            show the engine demo scene instead of the game\n"
           "  --view FILE       show one layout (.json), armature (.ExportJson) or particle (.plist)\n"
           "                    file on a neutral background\n"
           "  --movement NAME   with --view of an armature: the movement to play (default: the first)\n"
           "  --stats[=N]       print frame, CPU, draw-call and memory figures at exit (and every N s)\n"
           "  --logic-only      headless without drawing: the same game, no renderer, no pixels decoded\n"
           "  --time-to NODE    in a window: print the clock (seconds since 1970) when NODE first shows, then quit\n";
}

bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures i by reference and moves it on, so the loop does not read the value as an
        // option. Whatever comes next is taken, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--view") {
            if (!value(options.viewFile)) return false;
        } else if (arg == "--movement") {
            if (!value(options.movement)) return false;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--stats") {
            options.statsEvery = 0;
        } else if (arg.rfind("--stats=", 0) == 0) {
            long seconds = 0;
            // "--stats=" is 8 characters long, so "--stats=30" leaves "30".
            if (!parseLong(arg.substr(8), seconds) || seconds < 1 || seconds > 86400) {
                error = "--stats= needs a number of seconds (1..86400), not '" + arg.substr(8) + "'";
                return false;
            }
            options.statsEvery = static_cast<double>(seconds);
        } else if (arg == "--logic-only") {
            options.logicOnly = true;
            // Implied, so --logic-only works without --headless beside it.
            options.headless = true;
        } else if (arg == "--time-to") {
            if (!value(options.timeTo)) return false;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still returns false.
            options.showHelp = true;
        } else if (arg == "--resources") {
            if (!value(options.resourceDir)) return false;
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return false;
            options.hasDataDir = true;
        } else if (arg == "--script") {
            if (!value(options.scriptFile)) return false;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            // parseLong writes straight into options.seed, which keeps its old value when the text
            // is wrong; hasSeed tells a given 0 from none.
            if (!parseLong(text, options.seed)) {
                error = "--seed needs a whole number that fits in " + std::to_string(sizeof(long) * 8) +
                        " bits, not '" + escapeForLog(text, 40) + "'";
                return false;
            }
            options.hasSeed = true;
        } else if (arg == "--clock") {
            long start = 0;
            if (!value(text)) return false;
            if (!parseLong(text, start) || start < 0) {
                error = "--clock needs seconds since 1970, not '" + text + "'";
                return false;
            }
            options.hasClock = true;
            options.clock = start;
        } else if (arg == "--frames") {
            long frames = 0;
            if (!value(text)) return false;
            // Negative counts are refused, which keeps -1 free to mean that no count was given.
            // The upper limit guards the cast to int where long is wider.
            if (!parseLong(text, frames) || frames < 0 || frames > INT_MAX) {
                error = "--frames needs a count of frames from 0 to " + std::to_string(INT_MAX) + ", not '" +
                        escapeForLog(text, 40) + "'";
                return false;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (16..8192), not '" + escapeForLog(text, 40) + "'";
                return false;
            }
            options.hasSize = true;
        } else {
            error = "unknown option '" + escapeForLog(arg, 40) + "'";
            return false;
        }
    }
    return true;
}

}  // namespace engine
