#pragma once

namespace game {
/// The game's version as players see it.
const char* gameVersion();
}  // namespace game
