// The built data tables read by the game's own readers: a header line, then
// rows with every column of its kind and no id twice (a broken column would
// silently read as zero); the tutorial rows name pictures that exist, for
// levels that exist. The story levels' configuration gives every level a
// shot limit and a score for three stars.
#include "ContentFixture.h"
#include "ContentManifest.h"
#include "LayoutScan.h"
#include "PictureLookup.h"

#include "game/tables/CoinTemplateManager.h"
#include "game/tables/GuideTemplateManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

using namespace content_check;

namespace {

std::vector<std::string> tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) out.push_back(token);
    return out;
}

bool isKind(const std::string& token, const std::string& kind) {
    if (kind == "text") return !token.empty();
    char* end = nullptr;
    if (kind == "float") {
        std::strtod(token.c_str(), &end);
        return end && *end == '\0' && end != token.c_str();
    }
    const std::size_t start = (kind == "int" && !token.empty() && token[0] == '-') ? 1 : 0;
    return token.size() > start && token.find_first_not_of("0123456789", start) == std::string::npos;
}

/// The data lines of a table as the game reads them: after the header, up to the first empty line.
struct TableText {
    std::string header;
    std::vector<std::string> rows;
    /// Non-empty lines after the first empty one (which the game never reads).
    int ignoredLines = 0;
};

TableText splitTable(const std::string& text) {
    TableText table;
    std::istringstream in(text);
    std::string line;
    std::getline(in, table.header);
    bool ended = false;
    // A '\r' before the line feed stays part of the line, as the game reads it.
    while (std::getline(in, line)) {
        if (line.empty())
            ended = true;
        else if (ended)
            ++table.ignoredLines;
        else
            table.rows.push_back(line);
    }
    return table;
}

class TableContent : public ContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TableContent, HasAHeaderAndWellFormedRows) {
    const auto path = locate(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not built";
    const Json::Value& needs = projectManifest().find(GetParam())->needs;
    std::vector<std::string> kinds;
    for (const Json::Value& kind : needs["columns"]) kinds.push_back(kind.asString());
    const TableText table = splitTable(readText(path));
    const auto headerTokens = tokens(table.header);
    // The header names its columns; a number there means the first row was taken for a header.
    EXPECT_EQ(headerTokens.size(), kinds.size()) << GetParam() << " header: " << table.header;
    if (!headerTokens.empty()) {
        EXPECT_FALSE(isKind(headerTokens[0], "int")) << GetParam() << " has no header line";
    }
    EXPECT_EQ(table.ignoredLines, 0) << GetParam() << ": an empty line hides the rows after it";
    ASSERT_FALSE(table.rows.empty()) << GetParam() << " has no rows";
    std::vector<std::string> faults;
    std::set<std::string> ids;
    for (const std::string& row : table.rows) {
        const auto columns = tokens(row);
        if (columns.size() != kinds.size()) {
            faults.push_back("'" + row + "': " + std::to_string(columns.size()) + " columns");
            continue;
        }
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (!isKind(columns[i], kinds[i]))
                faults.push_back("'" + row + "': column " + std::to_string(i + 1) + " is not " + kinds[i]);
        if (!ids.insert(columns[0]).second) faults.push_back("'" + row + "': id " + columns[0] + " twice");
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << joinLines(faults);
}

INSTANTIATE_TEST_SUITE_P(Built, TableContent, ::testing::ValuesIn(manifestNamesOfKind("table")),
                         [](const auto& info) { return testNameFor(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TableContent);

using CoinTable = ContentTest;

TEST_F(CoinTable, ReadsEveryRowThroughTheGamesReader) {
    ASSERT_FALSE(locate("Coin.txt").empty()) << "Coin.txt is not built";
    CoinTemplateManager coins;
    ASSERT_TRUE(coins.init("Coin.txt"));
    EXPECT_EQ(coins.count(), splitTable(readText(locate("Coin.txt"))).rows.size());
}

using GuideTable = ContentTest;

TEST_F(GuideTable, RowsShowExistingPicturesForExistingLevels) {
    ASSERT_FALSE(locate("Guide.txt").empty()) << "Guide.txt is not built";
    GuideTemplateManager guides;
    ASSERT_TRUE(guides.init("Guide.txt"));
    ASSERT_EQ(guides.count(), splitTable(readText(locate("Guide.txt"))).rows.size());
    const Json::Value& levels = projectManifest().find("Guide.txt")->needs["levels"];
    const int firstLevel = levels[0].asInt(), lastLevel = levels[1].asInt();
    std::vector<std::string> faults;
    for (const auto& [id, guide] : guides.templates()) {
        const std::string row = "row " + std::to_string(id);
        if (guide->level < firstLevel || guide->level > lastLevel)
            faults.push_back(row + ": level " + std::to_string(guide->level) + " does not exist");
        // Only the first row of a level is ever shown.
        else if (guides.getGuideByLevel(static_cast<unsigned>(guide->level)) != guide.get())
            faults.push_back(row + ": level " + std::to_string(guide->level) + " already has a tutorial");
        for (const std::string& picture : {guide->bubbleImage, guide->guideText}) {
            engine::Image image;
            std::string error;
            if (!decodePicture(picture, image, error)) faults.push_back(row + ": " + picture + " " + error);
            if (!projectManifest().find(picture)) faults.push_back(row + ": " + picture + " is not in the manifest");
        }
    }
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

/// A scalar of the level configuration read as the game reads it: its text's leading digits, else 0.
unsigned levelNumber(const Json::Value& value) {
    const std::string text = value.isString() ? value.asString() : value.isNumeric() ? value.asString() : "";
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}

using LevelConfig = ContentTest;

TEST_F(LevelConfig, EveryLevelHasShotsAndAThreeStarScore) {
    // The level work adds the file to the manifest when it makes it.
    if (!projectManifest().find("levelconfig.json")) GTEST_SKIP() << "levelconfig.json is not in the manifest yet";
    const auto path = locate("levelconfig.json");
    ASSERT_FALSE(path.empty()) << "levelconfig.json is not built";
    Json::Value document;
    std::string error;
    ASSERT_TRUE(parseJson(readText(path), document, error)) << error;
    const Json::Value& list = document["data"]["level"];
    ASSERT_TRUE(list.isArray()) << "no data/level list";
    std::map<unsigned, std::pair<unsigned, unsigned>> byLevel;  // level -> (shots, three-star score)
    for (const Json::Value& level : list)
        byLevel[levelNumber(level["levelid"])] = {levelNumber(level["steplimit"]), levelNumber(level["threestar"])};
    const Json::Value& range = projectManifest().find("levelconfig.json")->needs["levels"];
    std::vector<std::string> faults;
    for (int n = range[0].asInt(); n <= range[1].asInt(); ++n) {
        const auto found = byLevel.find(static_cast<unsigned>(n));
        if (found == byLevel.end())
            faults.push_back("level " + std::to_string(n) + ": no entry");
        else if (found->second.first == 0)
            faults.push_back("level " + std::to_string(n) + ": no shots");
        // The progress bar divides by the three-star score.
        else if (found->second.second == 0)
            faults.push_back("level " + std::to_string(n) + ": no three-star score");
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " levels:" << joinLines(faults);
}

}  // namespace
