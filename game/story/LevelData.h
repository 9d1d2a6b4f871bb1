#pragma once
#include "game/story/StageData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class TmxMap;
}

/// What the running story screen tells the level store about the level being
/// played, so `LevelData::getLevelStar()` needs no screen class. The story
/// screen (stored in gEnv->pStoryLayer) implements it.
class LevelScoreSource {
public:
    virtual ~LevelScoreSource() = default;
    /// The score of the level so far.
    virtual int getLevelScore() const = 0;
    /// The star thresholds of the level being played.
    virtual StarThresholds getStarThresholds() const = 0;
};

/// The story level store: every level's settings from "levelconfig.json"
/// (read once by init()) and the starting field of the last loaded level
/// ("%d.tmx", layer "bubble"), both found through the resource search folders.
class LevelData {
public:
    static constexpr int kRows = 35;
    static constexpr int kCols = 11;
    static constexpr int kMaxLevel = 340;

    LevelData();

    /// Reads "levelconfig.json"; a missing or broken file leaves the defaults
    /// (reported once on stderr).
    void init();
    /// Reads the settings from JSON text (the body of init()); false, with the
    /// defaults kept, when the text does not parse. `origin` names it in the log.
    bool initFromText(const std::string& jsonText, const std::string& origin = "levelconfig.json");

    /// Clears the field, then reads level `level`'s "%d.tmx" into it. A missing
    /// or unreadable file leaves the field empty (one line on stderr). Always true.
    bool loadLevelData(int level);
    /// Clears the field, then reads it from TMX text. Always true.
    bool loadLevelFromText(const std::string& tmxText, const std::string& origin);
    /// Sets every cell of the field to 0.
    void resetLevelData();

    /// Cell (row, col) of the last loaded field; 0 outside 0..10 × 0..34.
    int getElementData(int col, int row) const;
    /// Settings of level 0..340; null outside. Valid for the whole run.
    StageData* getStageData(int level);
    const StageData* getStageData(int level) const;
    /// The star index 0..2 of the level being played (from gEnv->pStoryLayer's
    /// score and thresholds); 0 when no story screen is running.
    int getLevelStar() const;

    /// Item ids for the level-start popup's slots; no file fills it.
    const std::vector<int32_t>& getLevelItems() const { return levelItems_; }

private:
    void fillFromMap(const engine::TmxMap& map, const std::string& origin);

    std::array<int32_t, kRows * kCols> elementData_{};
    std::array<StageData, kMaxLevel + 1> stages_{};
    std::vector<int32_t> levelItems_;
};
