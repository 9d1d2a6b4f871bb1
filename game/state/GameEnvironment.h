#pragma once

namespace engine {
class AudioEngine;
class KeyValueStore;
}  // namespace engine

class LevelData;
class SelectMenu;
class PlayerDataManager;
class TimerManager;
class CoinTemplateManager;
class GuideLookup;
class StoryScreen;
class ClassicScreen;

/// The long-lived objects and the current game screens, as non-owning
/// pointers; all null at process start. The application object owns the
/// long-lived ones and frees them when it goes.
struct GameEnvironment {
    /// The engine's audio engine (filled at start-up; code asks the engine directly).
    engine::AudioEngine* pAudio = nullptr;
    /// The engine's key-value store (filled at start-up; code asks the engine directly).
    engine::KeyValueStore* pKeyValueStore = nullptr;
    /// The story level loader.
    LevelData* pLevelData = nullptr;
    /// The last level map shown; kept after it is gone.
    SelectMenu* pSelectMenu = nullptr;
    /// Owner of the player's inventory and misc data.
    PlayerDataManager* pPlayerDataManager = nullptr;
    /// The one-second timer broadcaster.
    TimerManager* pTimerManager = nullptr;
    /// The coin table read from "Coin.txt".
    CoinTemplateManager* pCoinTable = nullptr;
    /// The tutorial table read from "Guide.txt"; null means no level has a tutorial.
    GuideLookup* pGuideTable = nullptr;
    /// The story game screen while it exists.
    StoryScreen* pStoryLayer = nullptr;
    /// The classic game screen while it exists.
    ClassicScreen* pClassicLayer = nullptr;
};

/// The record itself; reach it through gEnv.
extern GameEnvironment gEnvObj;
/// Points at gEnvObj.
extern GameEnvironment* gEnv;

/// Extra vertical offsets of the 13 sparkles along the top of a game board
/// (entries 0 and 12 also place the two side shade strips).
extern const float effectOffset[13];
