#pragma once
#include <string>

class LevelData;

/// One level played by the bot.
struct BotResult {
    int level = 0;
    long seed = 0;
    bool won = false;
    /// Shots the bot fired (continues are never bought).
    int shots = 0;
    int score = 0;
    /// 1..3 for a won level, 0 for a lost one.
    int stars = 0;
    /// Why the play stopped early, when it did ("" otherwise).
    std::string problem;
};

/// Plays story levels through the real story screen, headless: for each shot
/// it rates every aim with the board engine's landing prediction, swaps when
/// the wait bubble does better, fires through the touch dispatcher and steps
/// frames until the launcher is ready again or the level ends. Needs a
/// BotEnvironment (the engine, resources and player set up).
class LevelBot {
public:
    /// `pictureDir`: when not empty, a picture "level-N-seed-S.png" of each
    /// level as its first shot comes (needs a drawn BotEnvironment).
    explicit LevelBot(LevelData& levels, std::string pictureDir = "")
        : levels_(levels), pictureDir_(std::move(pictureDir)) {}

    BotResult play(int level, long seed);

private:
    LevelData& levels_;
    std::string pictureDir_;
};
