#pragma once
#include "engine/core/LaunchOptions.h"

namespace engine {

class Application;

/// Sets the engine up from the options (resource and data folders, the
/// key-value store, pictures, text, sound), launches `app` and runs it to the
/// end: in a window on the desktop, or in exact 1/60 s frames headless (with
/// an input script when one is given). Returns the process exit code.
int runApplication(Application& app, const LaunchOptions& options);

}  // namespace engine
