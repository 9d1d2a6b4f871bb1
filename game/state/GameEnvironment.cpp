#include "game/state/GameEnvironment.h"

GameEnvironment gEnvObj;
GameEnvironment* gEnv = &gEnvObj;

// Index 7 holds 3, not 1: the sparkle row is not symmetric around its middle.
const float effectOffset[13] = {20, 12, 6, 3, 2, 1, 0, 3, 2, 3, 6, 12, 20};
