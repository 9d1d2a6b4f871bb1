/*
 * Parses the settings JSON and spreads the entries under "data" / "level" over the caller's
 * records. The entry's own "levelid" picks the record, not its position in the array. Every scalar
 * goes through scalarText() and then the number parser with 0 as the fallback. Both reported
 * failures leave the records untouched, but only a parse error returns false; a missing level
 * array returns true.
 */
#include "game/story/LevelDataConfig.h"

#include "engine/base/Log.h"
#include "game/tables/StringConverter.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A scalar as the text the number reader sees: numbers give their decimal
// text, a missing key (or a value that is no scalar) the empty text.
std::string scalarText(const Json::Value& entry, const char* key) {
    // JsonCpp's const operator[] takes a string key only on an object or null, so an entry such as
    // a bare number is turned away first.
    if (!entry.isObject()) return {};
    const Json::Value& value = entry[key];
    if (value.isNull() || value.isArray() || value.isObject()) return {};
    return value.asString();
}

unsigned scalarNumber(const Json::Value& entry, const char* key) {
    return StringConverter::parseUnsignedInt(scalarText(entry, key), 0);
}

std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

bool readLevelConfig(const std::string& jsonText, const std::string& origin, StageData* stages, int count) {
    Json::CharReaderBuilder builder;  // default settings: comments allowed, any root
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    if (!reader->parse(jsonText.data(), jsonText.data() + jsonText.size(), &root, &error)) {
        engine::logError("%s is not valid JSON (%s): every level keeps its defaults", origin.c_str(),
                         oneLine(error).c_str());
        return false;
    }
    const Json::Value* levels = nullptr;
    // The pointer leads into root, so root must stay alive and unchanged while the entries are
    // read.
    if (root.isObject() && root["data"].isObject() && root["data"]["level"].isArray()) levels = &root["data"]["level"];
    if (!levels) {
        engine::logError("%s has no array under \"data\" / \"level\": every level keeps its defaults", origin.c_str());
        return true;
    }
    // The limit is on entries, not ids: with 341 records and 400 entries, the last 59 are not read
    // even if their ids would fit.
    const Json::ArrayIndex looked = std::min<Json::ArrayIndex>(levels->size(), static_cast<Json::ArrayIndex>(count));
    for (Json::ArrayIndex i = 0; i < looked; ++i) {
        const Json::Value& entry = (*levels)[i];
        const unsigned id = scalarNumber(entry, "levelid");
        if (id >= static_cast<unsigned>(count)) continue;
        StageData& stage = stages[id];
        stage.levelId = static_cast<int32_t>(id);
        stage.stepLimit = static_cast<int32_t>(scalarNumber(entry, "steplimit"));
        // "onestar" and "twostar" are read for form's sake; both follow from "threestar".
        stage.oneStar = scalarNumber(entry, "onestar");
        stage.twoStar = scalarNumber(entry, "twostar");
        stage.setThresholdsFromThreeStar(scalarNumber(entry, "threestar"));
        std::vector<unsigned> codes;
        StringConverter::parseVector(scalarText(entry, "readybubbles"), codes);
        // Codes are appended while the numbers are overwritten. Two entries for one id with codes
        // 1, 2 and then 3 leave 1, 2, 3, and reading into the same records twice repeats the
        // codes.
        stage.readyBubbles.insert(stage.readyBubbles.end(), codes.begin(), codes.end());
    }
    return true;
}
