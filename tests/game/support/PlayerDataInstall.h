#pragma once
// The player's data made, registered and loaded from the store, and installed
// where the screens look for it (gEnv->pPlayerDataManager).
#include "game/player/PlayerDataManager.h"
#include "game/state/GameEnvironment.h"

#include <memory>

namespace game_testing {

/// `timer` (may be null) is the one-second clock the misc part registers with.
inline std::unique_ptr<PlayerDataManager> installPlayerData(TimerManager* timer) {
    auto player = std::make_unique<PlayerDataManager>(timer);
    player->Init();
    player->Load();
    gEnv->pPlayerDataManager = player.get();
    return player;
}

}  // namespace game_testing
