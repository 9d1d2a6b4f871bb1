#include "engine/backend/HeadlessRun.h"

#include "engine/backend/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/InputScript.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/LoadingMode.h"
#include "engine/core/ScriptRunner.h"
#include "engine/io/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Far more than any tour of the game needs; a bigger file is refused unread.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

bool readScript(const std::string& file, std::vector<ScriptCommand>& commands) {
    const std::string name = escapeForLog(file);
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        logError("script '%s' is a folder, not a file", name.c_str());
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("script '%s' cannot be read", name.c_str());
        return false;
    }
    // Read at most one byte past the cap, whatever the file claims to hold.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        logError("script '%s' cannot be read", name.c_str());
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        logError("script '%s' is larger than %zu bytes; not run", name.c_str(), kMaxScriptBytes);
        return false;
    }
    std::string error;
    if (!InputScript::parse(text, commands, error)) {
        logError("script '%s': %s", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(Application& app, const LaunchOptions& options) {
    std::vector<ScriptCommand> commands;
    if (!options.scriptFile.empty() && !readScript(options.scriptFile, commands)) return 2;

    // Logic-only runs the same scenes, actions and rules without drawing.
    std::unique_ptr<SdlRenderer> renderer;
    if (!options.logicOnly) {
        renderer = SdlRenderer::createSoftware(options.width, options.height);
        if (!renderer) return 1;
    }
    // Headless frames are virtual 1/60 s steps, faster or slower than real
    // time with the machine's load: loads done on the calling thread take the
    // same frames on every run, where a loading thread would race them.
    setLoadsInline(true);
    setNothingDrawn(options.logicOnly);
    Director& director = Director::getInstance();
    director.setFrameSize(Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director.setRenderer(renderer.get());

    int code = 0;
    if (!app.launch()) {
        logError("the application did not start");
        code = 1;
    } else if (!options.scriptFile.empty()) {
        ScriptHooks hooks;
        hooks.enterBackground = [&app] { app.enterBackground(); };
        hooks.enterForeground = [&app] { app.enterForeground(); };
        hooks.takeScreenshot = [](const std::string& file) {
            // Shots stay inside the current folder, also through linked folders.
            std::string resolved, problem;
            if (!FileUtils::resolveInsideFolder(".", file, resolved, problem)) {
                logError("screenshot '%s' refused: %s", escapeForLog(file).c_str(), problem.c_str());
                return false;
            }
            return Director::getInstance().saveScreenshot(resolved);
        };
        // As a desktop window resized by its user: a new surface, then the new frame size.
        hooks.resizeWindow = [&renderer](int width, int height) {
            if (!renderer->resizeSoftware(width, height)) return false;
            Director::getInstance().setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
            return true;
        };
        ScriptRunner runner(hooks);
        std::string error;
        if (!runner.run(commands, error)) {
            logError("script '%s': %s", escapeForLog(options.scriptFile).c_str(), error.c_str());
            code = 3;
        }
    } else {
        HeadlessLoop loop;
        loop.stepFrames(options.frames >= 0 ? options.frames : 120);
        logInfo("headless: ran %llu frames", static_cast<unsigned long long>(loop.framesStepped()));
    }
    // The end of a run saves like the end of a desktop session, also when a
    // script fails halfway (a crash would not, and loses at most one shot).
    app.terminate();
    director.setRenderer(nullptr);
    director.reset();
    setNothingDrawn(false);
    return code;
}

}  // namespace engine
