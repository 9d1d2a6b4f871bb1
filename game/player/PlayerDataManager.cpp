/*
 * Passes each lifecycle call to the parts listed in parts_, which point at the manager's own
 * members. The list is empty until Init() runs, so loading or saving before it does nothing.
 */
#include "game/player/PlayerDataManager.h"

#include "engine/io/KeyValueStore.h"

#include <algorithm>

PlayerDataManager::PlayerDataManager(TimerManager* timer) : playerMiscData_(timer) {}

void PlayerDataManager::Init() {
    // The search before each insertion keeps a repeated Init() from registering a part twice,
    // which would load and save it twice.
    for (PlayerData* part : {static_cast<PlayerData*>(&playerItem_), static_cast<PlayerData*>(&playerMiscData_)})
        if (std::find(parts_.begin(), parts_.end(), part) == parts_.end()) parts_.push_back(part);
}

void PlayerDataManager::Load() {
    for (PlayerData* part : parts_) part->Load();
}

void PlayerDataManager::Save() {
    // Every part's record lands in one commit.
    engine::KeyValueStore::getInstance().transaction([&] {
        for (PlayerData* part : parts_) part->Save();
    });
}

bool PlayerDataManager::ProcessEvent(const GameEvent& event) {
    for (PlayerData* part : parts_)
        if (part->ProcessEvent(event)) break;
    return true;
}

void PlayerDataManager::EnterBackGroundSave() {
    engine::KeyValueStore::getInstance().transaction([&] {
        for (PlayerData* part : parts_) part->EnterBackGroundSave();
    });
}

void PlayerDataManager::EnterForGroundLoad() {
    for (PlayerData* part : parts_) part->EnterForGroundLoad();
}
