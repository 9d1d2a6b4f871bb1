#pragma once

namespace engine {

class Application;
struct LaunchOptions;

/// Runs `app` in a resizable portrait window until it is closed or the
/// Director is asked to end. The mouse is one finger; minimising the window
/// sends the app to the background. Returns the exit code; prints a clear
/// message and returns 1 when there is no display.
int runDesktop(Application& app, const LaunchOptions& options);

}  // namespace engine
