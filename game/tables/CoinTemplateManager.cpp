/*
 * Fills a map of coin rows from a text table: init empties the map and starts the base reader,
 * which calls readline back for each data line, and lookups then search the map by id.
 */
#include "game/tables/CoinTemplateManager.h"

#include "game/tables/ColumnReader.h"

bool CoinTemplateManager::init(const std::string& file) {
    templates_.clear();
    return parse(file, 1);
}

CoinTemplate* CoinTemplateManager::getCoinTemplate(int id) const {
    const auto found = templates_.find(id);
    return found == templates_.end() ? nullptr : found->second.get();
}

void CoinTemplateManager::readline(std::stringstream& line) {
    auto row = std::make_unique<CoinTemplate>();
    ColumnReader columns(line);
    columns.readInt(row->id);
    columns.readInt(row->column2);
    columns.readInt(row->column3);
    columns.readText(row->column4);
    columns.readFloat(row->column5);
    columns.readInt(row->column6);
    // A bad row is logged but still goes on to the emplace, with zeros from the failed column
    // onward.
    if (!columns.good()) reportBadRow(line.str());
    const int32_t id = row->id;
    // emplace keeps the row already stored under that id.
    templates_.emplace(id, std::move(row));
}
