#pragma once
#include "game/state/GameScreens.h"
#include "game/tables/TableReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

/// One row of "Guide.txt": a story level's tutorial pictures.
struct GuideTemplate {
    uint32_t id = 0;
    /// Picture for the tutorial overlay's widget "bubbleimg".
    std::string bubbleImage;
    /// Picture for the tutorial overlay's widget "guide_text".
    std::string guideText;
    /// The story level the tutorial belongs to.
    int32_t level = 0;
};

/// The tutorial table: one template per data line, keyed by id; of two rows
/// with the same id the first is kept. Answers the game manager's tutorial
/// question as its GuideLookup.
class GuideTemplateManager : public TableReader, public GuideLookup {
public:
    /// Drops the templates held (pointers handed out become invalid) and
    /// reads `file` with one header line skipped. False as TableReader::parse.
    bool init(const std::string& file);
    /// The first template in ascending id order whose level is `level`; null when none.
    GuideTemplate* getGuideByLevel(unsigned level) const;
    /// The template with that id, or null.
    GuideTemplate* getGuideByID(unsigned id) const;
    /// True when some row belongs to `level`; false for an empty table.
    bool hasGuideForLevel(int level) const override;
    std::size_t count() const { return templates_.size(); }
    bool empty() const { return templates_.empty(); }
    /// Every template by id, in ascending id order.
    const std::map<uint32_t, std::unique_ptr<GuideTemplate>>& templates() const { return templates_; }

    using TableReader::readline;
    void readline(std::stringstream& line) override;

private:
    std::map<uint32_t, std::unique_ptr<GuideTemplate>> templates_;
};
