/*
 * Loads the tutorial rows into a map by id and answers lookups by id or by level. init empties the
 * map and runs the base reader, which calls readline for each data line.
 */
#include "game/tables/GuideTemplateManager.h"

#include "game/tables/ColumnReader.h"

bool GuideTemplateManager::init(const std::string& file) {
    templates_.clear();
    return parse(file, 1);
}

GuideTemplate* GuideTemplateManager::getGuideByLevel(unsigned level) const {
    // The map is keyed by id, so a level needs a scan; the walk goes in id order, so the lowest id
    // wins when rows share a level.
    for (const auto& entry : templates_) {
        // Compared as wide numbers so a negative level never matches a huge unsigned one.
        if (static_cast<int64_t>(entry.second->level) == static_cast<int64_t>(level)) return entry.second.get();
    }
    return nullptr;
}

bool GuideTemplateManager::hasGuideForLevel(int level) const {
    // The sign test has to come first, since the cast would turn -1 into 4294967295.
    return level >= 0 && getGuideByLevel(static_cast<unsigned>(level)) != nullptr;
}

GuideTemplate* GuideTemplateManager::getGuideByID(unsigned id) const {
    const auto found = templates_.find(id);
    return found == templates_.end() ? nullptr : found->second.get();
}

void GuideTemplateManager::readline(std::stringstream& line) {
    auto row = std::make_unique<GuideTemplate>();
    ColumnReader columns(line);
    columns.readUInt(row->id);
    columns.readText(row->bubbleImage);
    columns.readText(row->guideText);
    columns.readInt(row->level);
    if (!columns.good()) reportBadRow(line.str());
    const uint32_t id = row->id;
    // emplace keeps the row already stored under that id.
    templates_.emplace(id, std::move(row));
}
