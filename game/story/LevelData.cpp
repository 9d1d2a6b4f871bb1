/*
 * Holds two separate stores: one settings record per level, and a single field that each load
 * overwrites. Settings go from init() through initFromText() to readLevelConfig(), which writes
 * straight into the records. A field goes from a TMX file or text through fillFromMap() into a
 * flat array of tile ids. Both loaders clear the field first, so a failed load leaves it empty and
 * not filled with the previous level. The star query uses neither store and asks the running story
 * screen instead.
 */
#include "game/story/LevelData.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TmxMap.h"
#include "game/bubble/StoryScreen.h"
#include "game/state/GameEnvironment.h"
#include "game/story/LevelDataConfig.h"

#include <algorithm>
#include <cstdio>

LevelData::LevelData() = default;

void LevelData::init() {
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename("levelconfig.json");
    if (path.empty()) {
        engine::logError("levelconfig.json not found: every level keeps 10 shots, random colours, no thresholds");
        return;
    }
    // The resolved path doubles as the origin, so log lines name the file that was really read.
    initFromText(engine::FileUtils::getInstance().getStringFromFile(path), path);
}

bool LevelData::initFromText(const std::string& jsonText, const std::string& origin) {
    // The array has 341 records, so ids 0 to 340 each match their own index.
    return readLevelConfig(jsonText, origin, stages_.data(), static_cast<int>(stages_.size()));
}

void LevelData::resetLevelData() { elementData_.fill(0); }

bool LevelData::loadLevelData(int level) {
    resetLevelData();
    // The longest int, -2147483648, gives 15 characters with ".tmx", so the name always fits.
    char name[32];
    std::snprintf(name, sizeof name, "%d.tmx", level);
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        engine::logError("level %d: no level file '%s'; the field stays empty", level, name);
        return true;
    }
    // The reader reports a broken file itself.
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::loadFromFile(path);
    if (map) fillFromMap(*map, path);
    return true;
}

bool LevelData::loadLevelFromText(const std::string& tmxText, const std::string& origin) {
    resetLevelData();
    std::string error;
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::parse(tmxText, &error);
    if (!map) {
        engine::logError("level file '%s': %s; the field stays empty", origin.c_str(), error.c_str());
        return true;
    }
    fillFromMap(*map, origin);
    return true;
}

void LevelData::fillFromMap(const engine::TmxMap& map, const std::string& origin) {
    const engine::TmxLayer* layer = map.layer("bubble");
    if (!layer) {
        engine::logError("level file '%s' has no layer \"bubble\"; the field stays empty", origin.c_str());
        return;
    }
    // An oversized layer is only reported; the limits below cut it to the field. A smaller one
    // leaves the remaining cells at the 0 set by the reset.
    if (layer->width > kCols || layer->height > kRows) {
        engine::logError("level file '%s': layer \"bubble\" is %d x %d tiles; only %d x %d are used", origin.c_str(),
                         layer->width, layer->height, kCols, kRows);
    }
    const int rows = std::min(layer->height, kRows);
    const int cols = std::min(layer->width, kCols);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) elementData_[y * kCols + x] = static_cast<int32_t>(layer->gidAt(x, y));
}

// The column comes first in the call, but cells are stored row by row: column 3, row 2 is index 2
// * 11 + 3 = 25.
int LevelData::getElementData(int col, int row) const {
    if (col < 0 || col >= kCols || row < 0 || row >= kRows) return 0;
    return elementData_[row * kCols + col];
}

StageData* LevelData::getStageData(int level) {
    if (level < 0 || level > kMaxLevel) return nullptr;
    return &stages_[level];
}

const StageData* LevelData::getStageData(int level) const {
    if (level < 0 || level > kMaxLevel) return nullptr;
    return &stages_[level];
}

int LevelData::getLevelStar() const {
    // The cast gives null both for no screen and for one that is not a LevelScoreSource.
    const auto* source = dynamic_cast<const LevelScoreSource*>(gEnv->pStoryLayer);
    if (!source) return 0;
    const int score = source->getLevelScore();
    // A negative score becomes 0 before the conversion, since -1 as unsigned would turn into
    // 4294967295.
    return levelStarFor(score > 0 ? static_cast<uint32_t>(score) : 0u, source->getStarThresholds());
}
