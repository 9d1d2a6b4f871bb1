/*
 * Returns a string literal, which callers must not free.
 */
#include "game/GameVersion.h"

namespace game {
const char* gameVersion() { return "0.1.0"; }
}  // namespace game
