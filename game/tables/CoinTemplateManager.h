#pragma once
#include "game/tables/TableReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

/// One row of "Coin.txt". The columns after the id carry no meaning in the
/// game; they are named by their column number.
struct CoinTemplate {
    int32_t id = 0;
    int32_t column2 = 0;
    int32_t column3 = 0;
    std::string column4;
    float column5 = 0.0f;
    int32_t column6 = 0;
};

/// The coin table: one template per data line, keyed by id; of two rows with
/// the same id the first is kept.
class CoinTemplateManager : public TableReader {
public:
    /// Drops the templates held (pointers handed out become invalid) and
    /// reads `file` with one header line skipped. False as TableReader::parse.
    bool init(const std::string& file);
    /// The template with that id, or null.
    CoinTemplate* getCoinTemplate(int id) const;
    std::size_t count() const { return templates_.size(); }
    bool empty() const { return templates_.empty(); }
    /// Every template by id, in ascending id order.
    const std::map<int32_t, std::unique_ptr<CoinTemplate>>& templates() const { return templates_; }

    using TableReader::readline;
    void readline(std::stringstream& line) override;

private:
    std::map<int32_t, std::unique_ptr<CoinTemplate>> templates_;
};
