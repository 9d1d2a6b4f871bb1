#pragma once
#include <memory>
#include <string>

class LevelData;
class PlayerDataManager;

/// The game's world for the level tools, headless and self-contained: the
/// engine's director at the game screens' design size without drawing, the
/// resources of `resourceDir` (with `levelsDir`, when given, searched before
/// them for level files), an in-memory settings store, silent audio and
/// platform, a fixed clock, the bubble pictures' names, a level store read
/// from "levelconfig.json" and a player with plenty of hearts and no coins.
class BotEnvironment {
public:
    BotEnvironment(const std::string& resourceDir, const std::string& levelsDir);
    ~BotEnvironment();
    BotEnvironment(const BotEnvironment&) = delete;
    BotEnvironment& operator=(const BotEnvironment&) = delete;

    LevelData& levels() { return *levels_; }
    /// Gives the player hearts again between plays.
    void refillPlayer();

private:
    std::unique_ptr<LevelData> levels_;
    std::unique_ptr<PlayerDataManager> player_;
};
