#include "engine/core/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}  // namespace

Application* Application::getInstance() { return gInstance; }

Application::Application() {
    if (gInstance) {
        logError("application: a second Application was created; the first stays current");
        return;
    }
    gInstance = this;
}

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

bool Application::launch() {
    if (launched_) return launchResult_;
    // Marked first so a launch() from inside the handler does not recurse.
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;  // set before the handler, so a nested call is a repeat
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

void Application::terminate() {
    if (!launched_ || !launchResult_) return;
    enterBackground();
}

}  // namespace engine
