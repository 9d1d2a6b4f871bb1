#pragma once
#include "game/story/StageData.h"

#include <string>

/// Reads the text of "levelconfig.json" into `stages` (index = level number,
/// `count` records). Comments are accepted. Scalars are read as text from
/// their leading digits; ids above count - 1 are skipped; at most `count`
/// entries are looked at; ready codes are appended across entries of one id.
/// False when the text does not parse, with the records untouched and one
/// line on stderr naming `origin`.
bool readLevelConfig(const std::string& jsonText, const std::string& origin, StageData* stages, int count);
