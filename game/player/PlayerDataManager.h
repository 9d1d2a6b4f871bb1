#pragma once
#include "game/player/PlayerData.h"
#include "game/player/PlayerItem.h"
#include "game/player/PlayerMiscData.h"
#include "game/player/TimerManager.h"

#include <vector>

/// Owner of the player's inventory and misc data. Forwards load, save and
/// the app's lifecycle calls to its registered parts in registration order
/// (the inventory first).
class PlayerDataManager {
public:
    /// Builds both parts with their initial values; `timer` is the
    /// one-second clock the misc part registers with when it loads.
    explicit PlayerDataManager(TimerManager* timer);
    PlayerDataManager(const PlayerDataManager&) = delete;
    PlayerDataManager& operator=(const PlayerDataManager&) = delete;

    /// Registers the item part, then the misc part. Calling it again changes nothing.
    void Init();
    void Load();
    void Save();
    /// Offers the event to each part until one consumes it; always true.
    bool ProcessEvent(const GameEvent& event);
    void EnterBackGroundSave();
    void EnterForGroundLoad();

    PlayerItem& GetPlayerItem() { return playerItem_; }
    PlayerMiscData& GetPlayerMiscData() { return playerMiscData_; }

private:
    PlayerItem playerItem_;
    PlayerMiscData playerMiscData_;
    std::vector<PlayerData*> parts_;
};
