#pragma once

namespace engine {

class Application;
struct LaunchOptions;

/// Runs `app` with a software surface of the window size, no window and no
/// sound device, in exact 1/60 s frames: the input script when one is given,
/// else `--frames` frames (default 120). Returns the exit code: non-zero
/// with a clear message when the script cannot be read or an expectation fails.
int runHeadless(Application& app, const LaunchOptions& options);

}  // namespace engine
