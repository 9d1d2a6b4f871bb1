#pragma once
#include <string>

struct SDL_Window;

namespace engine {

/// Gives `window` the picture `file` (a resource file name) as its icon. A
/// missing or unreadable picture is logged once and leaves the window as it
/// was; false then.
bool setWindowIcon(SDL_Window* window, const std::string& file);

}  // namespace engine
