#pragma once
#include <memory>
#include <string>

class LevelData;
class PlayerDataManager;

namespace engine {
class SdlRenderer;
}

/// The game's world for the level tools, headless and self-contained: the
/// engine's director at the game screens' design size without drawing, the
/// resources of `resourceDir` (with `levelsDir`, when given, searched before
/// them for level files), an in-memory settings store, silent audio and
/// platform, a fixed clock, the bubble pictures' names, a level store read
/// from "levelconfig.json" and a player with plenty of hearts and no coins.
class BotEnvironment {
public:
    /// `drawn`: a software surface of 360 x 640 pixels, so plays can be pictured.
    BotEnvironment(const std::string& resourceDir, const std::string& levelsDir, bool drawn = false);
    ~BotEnvironment();
    BotEnvironment(const BotEnvironment&) = delete;
    BotEnvironment& operator=(const BotEnvironment&) = delete;

    LevelData& levels() { return *levels_; }
    /// Gives the player hearts again between plays.
    void refillPlayer();

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<LevelData> levels_;
    std::unique_ptr<PlayerDataManager> player_;
};
