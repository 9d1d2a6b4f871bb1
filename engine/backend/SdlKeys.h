#pragma once
#include "engine/core/KeyCode.h"

#include <SDL.h>

namespace engine {
/// The engine key for an SDL key (KeyCode::None for keys the game ignores).
KeyCode keyCodeFromSdl(SDL_Keycode key);
}  // namespace engine
