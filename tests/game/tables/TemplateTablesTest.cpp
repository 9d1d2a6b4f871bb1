/*
 * Loads small text tables through the guide and coin managers and checks what is stored, what
 * lookups answer and what is said on stderr. Each parameterised case holds a whole file as a
 * string: the shared test body writes it to a temporary folder, runs init on it and compares the
 * rows, flattened to strings, with the expected ones. The remaining tests call the managers
 * directly for lookups, repeated loading and messages. Files are read from disk through init, so a
 * folder has to outlive the init calls that use it.
 */
#include "game/tables/CoinTemplateManager.h"
#include "game/tables/GuideTemplateManager.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Tells the one shared test body which manager to build, so both tables can use the same case
// type.
enum class Table { Guide, Coin };

// Every stored template as "id|col2|col3|...", in id order.
std::vector<std::string> rowsOf(const GuideTemplateManager& table) {
    std::vector<std::string> rows;
    for (const auto& [id, row] : table.templates())
        rows.push_back(std::to_string(id) + "|" + row->bubbleImage + "|" + row->guideText + "|" +
                       std::to_string(row->level));
    return rows;
}

std::vector<std::string> rowsOf(const CoinTemplateManager& table) {
    std::vector<std::string> rows;
    for (const auto& [id, row] : table.templates()) {
        // "%g" keeps the expected strings short: 1.5 prints as "1.5" and 0 as "0", where
        // std::to_string would give "1.500000". Its output for a float stays far below 32
        // characters.
        char number[32];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(row->column5));
        rows.push_back(std::to_string(id) + "|" + std::to_string(row->column2) + "|" + std::to_string(row->column3) +
                       "|" + row->column4 + "|" + number + "|" + std::to_string(row->column6));
    }
    return rows;
}

struct TemplateCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    Table table;
    std::string file;
    // Expected rows in the form rowsOf gives, ordered by id and not by place in the file: ids 9
    // then 3 in the file are listed here as 3, 9. An empty list means that nothing may be stored.
    std::vector<std::string> rows;
};

class TemplateTableTest : public ::testing::TestWithParam<TemplateCase> {};

// init has to answer true in every case, including those with unreadable columns; damage shows
// only in the stored rows.
TEST_P(TemplateTableTest, StoresOneTypedTemplatePerLine) {
    const TemplateCase& c = GetParam();
    game_testing::TempFolder folder;
    const std::string path = folder.write("table.txt", c.file);
    if (c.table == Table::Guide) {
        GuideTemplateManager guide;
        EXPECT_TRUE(guide.init(path));
        EXPECT_EQ(rowsOf(guide), c.rows);
    } else {
        CoinTemplateManager coin;
        EXPECT_TRUE(coin.init(path));
        EXPECT_EQ(rowsOf(coin), c.rows);
    }
}

// A column that fails to parse stops its row: it and the columns after it stay zero or empty,
// while earlier ones are kept. So "7 1 2 t 1.5x 9" becomes "7|1|2|t|0|0", although the 9 could be
// read. Guide ids are unsigned, so -3 and 4294967296 both fail and leave a row with id 0, while
// coin ids may be negative. A line of spaces still makes a zero row, but an empty line ends the
// table.
INSTANTIATE_TEST_SUITE_P(
    Lines, TemplateTableTest,
    ::testing::Values(
        TemplateCase{
            "GuideColumnsInOrder", Table::Guide, "id img text level\n4 a.png b.png 12\n", {"4|a.png|b.png|12"}},
        TemplateCase{"GuideTabsAndSpaceRuns", Table::Guide, "h\n4\t a.png  \t b.png\t12\r\n", {"4|a.png|b.png|12"}},
        TemplateCase{
            "GuideSpaceInsidePictureShiftsColumns", Table::Guide, "h\n4 my pic.png b.png 12\n", {"4|my|pic.png|0"}},
        TemplateCase{
            "GuideSpaceInsidePictureTakesNextToken", Table::Guide, "h\n4 my pic.png 12 7\n", {"4|my|pic.png|12"}},
        TemplateCase{"GuideHeaderOnly", Table::Guide, "id img text level\n", {}},
        TemplateCase{"GuideFirstOfEqualIdsKept", Table::Guide, "h\n3 a b 1\n3 c d 2\n", {"3|a|b|1"}},
        TemplateCase{"GuideIdsInAscendingOrder", Table::Guide, "h\n9 a b 5\n3 c d 5\n", {"3|c|d|5", "9|a|b|5"}},
        TemplateCase{"GuideBadIdZeroesWholeRow", Table::Guide, "h\nx a b 5\n", {"0|||0"}},
        TemplateCase{"GuideNegativeIdIsBad", Table::Guide, "h\n-3 a b 5\n", {"0|||0"}},
        TemplateCase{"GuideBadLevel", Table::Guide, "h\n2 a b five\n", {"2|a|b|0"}},
        TemplateCase{"GuideLevelWithTrailingLetters", Table::Guide, "h\n2 a b 5x\n", {"2|a|b|0"}},
        TemplateCase{"GuideNegativeLevel", Table::Guide, "h\n2 a b -5\n", {"2|a|b|-5"}},
        TemplateCase{"GuideShortLine", Table::Guide, "h\n2 a\n", {"2|a||0"}},
        TemplateCase{"GuideWhitespaceLineIsZeroRow", Table::Guide, "h\n  \n", {"0|||0"}},
        TemplateCase{"GuideIdTooBig", Table::Guide, "h\n4294967296 a b 1\n", {"0|||0"}},
        TemplateCase{"GuideEmptyLineEndsTable", Table::Guide, "h\n1 a b 1\n\n2 c d 2\n", {"1|a|b|1"}},
        TemplateCase{"CoinColumnsInOrder", Table::Coin, "h\n7 -2 30 gold 1.5 9\n", {"7|-2|30|gold|1.5|9"}},
        TemplateCase{"CoinBadFloatZeroesRest", Table::Coin, "h\n7 1 2 t 1.5x 9\n", {"7|1|2|t|0|0"}},
        TemplateCase{"CoinInfinityIsBad", Table::Coin, "h\n7 1 2 t inf 9\n", {"7|1|2|t|0|0"}},
        TemplateCase{"CoinBadIntZeroesRest", Table::Coin, "h\n7 z 2 t 1.5 9\n", {"7|0|0||0|0"}},
        TemplateCase{
            "CoinNegativeId", Table::Coin, "h\n-4 1 2 t 0.25 3\n5 0 0 u 2 1\n", {"-4|1|2|t|0.25|3", "5|0|0|u|2|1"}},
        TemplateCase{"CoinExtraColumnsIgnored", Table::Coin, "h\n1 2 3 t 4 5 6 7\n", {"1|2|3|t|4|5"}},
        TemplateCase{"CoinFirstOfEqualIdsKept", Table::Coin, "h\n1 2 3 a 4 5\n1 9 9 b 9 9\n", {"1|2|3|a|4|5"}}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

// Rows are written out of id order, and two of them share level 5, to show which one a level
// lookup picks.
TEST(GuideTemplateManagerTest, LookupsByLevelAndId) {
    game_testing::TempFolder folder;
    GuideTemplateManager guide;
    ASSERT_TRUE(guide.init(folder.write("Guide.txt", "id img text level\n9 n9 t9 5\n3 n3 t3 5\n6 n6 t6 -1\n")));
    ASSERT_NE(guide.getGuideByLevel(5), nullptr);
    // Ids 9 and 3 both have level 5; the lower id is answered although 9 comes first in the file.
    EXPECT_EQ(guide.getGuideByLevel(5)->id, 3u);
    // Only an exact level matches: the rows at level 5 don't stand in for 4.
    EXPECT_EQ(guide.getGuideByLevel(4), nullptr);
    // A negative level never matches the largest unsigned level.
    EXPECT_EQ(guide.getGuideByLevel(4294967295u), nullptr);
    ASSERT_NE(guide.getGuideByID(9), nullptr);
    EXPECT_EQ(guide.getGuideByID(9)->bubbleImage, "n9");
    EXPECT_EQ(guide.getGuideByID(2), nullptr);
}

// Loading never merges: the second file's single row must be all that is left of three.
TEST(GuideTemplateManagerTest, InitAgainReplacesRowsAndMissingFileLeavesTableEmpty) {
    game_testing::TempFolder folder;
    GuideTemplateManager guide;
    ASSERT_TRUE(guide.init(folder.write("a.txt", "h\n1 a b 1\n2 c d 2\n")));
    ASSERT_TRUE(guide.init(folder.write("b.txt", "h\n5 e f 3\n")));
    EXPECT_EQ(rowsOf(guide), std::vector<std::string>{"5|e|f|3"});
    // A failed init also drops the earlier rows, so a caller can't go on using the old table after
    // false.
    EXPECT_FALSE(guide.init((folder.path() / "missing.txt").string()));
    EXPECT_TRUE(guide.empty());
    // Level 3 belonged to the row from b.txt, so a level lookup still holding old rows would show
    // up here.
    EXPECT_EQ(guide.getGuideByLevel(3), nullptr);
}

TEST(CoinTemplateManagerTest, LookupAndMissingFile) {
    game_testing::TempFolder folder;
    CoinTemplateManager coin;
    ASSERT_TRUE(coin.init(folder.write("Coin.txt", "h\n2 10 20 bag 0.5 1\n")));
    ASSERT_NE(coin.getCoinTemplate(2), nullptr);
    EXPECT_EQ(coin.getCoinTemplate(2)->column4, "bag");
    EXPECT_EQ(coin.getCoinTemplate(3), nullptr);
    // Row 2 was loaded just before; the failed load must take the count from 1 to 0.
    EXPECT_FALSE(coin.init((folder.path() / "none.txt").string()));
    EXPECT_EQ(coin.count(), 0u);
}

// A table cut short or overwritten still loads what it can, but says so on
// stderr, naming the file (and the line of a row it could not read whole).
TEST(TemplateTableMessagesTest, CutOrDamagedTablesAreReported) {
    struct Case {
        const char* file;
        const char* expected;  // a piece of the stderr text; empty: nothing said
    };
    const Case cases[] = {
        {"h\n2 10 20 bag 0.5 1\n", ""},
        {"h\n2 10 20 bag 0.5 1\n3 10 2", "the last line has no line end"},
        {"h\n2 10 20 bag 0.5 1\n3 1Y 20 bag 0.5 1\n", "table.txt line 3: a column is missing"},
        {"h\n2 10 20 bag\n", "table.txt line 2: a column is missing"},
    };
    for (const Case& c : cases) {
        game_testing::TempFolder folder;
        const std::string path = folder.write("table.txt", c.file);
        CoinTemplateManager coin;
        // Capturing must start before init, and GetCapturedStderr ends it; GoogleTest allows one
        // stderr capture at a time.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(coin.init(path));
        const std::string err = testing::internal::GetCapturedStderr();
        // Row 2 must be found each time, even in the last case, where it is itself the row cut
        // short after "bag".
        EXPECT_NE(coin.getCoinTemplate(2), nullptr) << c.file;
        // Silence needs its own comparison, because a search for an empty piece succeeds in any
        // text.
        if (*c.expected == 0) EXPECT_EQ(err, "") << c.file;
        else EXPECT_NE(err.find(c.expected), std::string::npos) << c.file << "\n" << err;
    }
    // The real tables load without a word.
    for (const char* name : {"Coin.txt", "Guide.txt"}) {
        const std::string path = std::string(TESSARINE_RESOURCES) + "/datas/" + name;
        testing::internal::CaptureStderr();
        CoinTemplateManager coin;
        GuideTemplateManager guide;
        // Both managers exist, but the conditional runs init only on the one that fits the file
        // name.
        EXPECT_TRUE(std::string(name) == "Coin.txt" ? coin.init(path) : guide.init(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
    }
}

}  // namespace
