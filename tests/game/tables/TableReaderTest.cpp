/*
 * Checks how TableReader cuts a file or buffer into data lines, and how StringConverter turns text
 * into numbers and back. Each reader test that looks at lines parses into a RecordingTable, whose
 * two handlers collect what they are given, and compares the result with a list. The larger groups
 * are value tables run through one parameterised test, so a new rule or edge case usually needs
 * just another row.
 */
#include "game/tables/StringConverter.h"
#include "game/tables/TableReader.h"

#include "TempFiles.h"
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Keeps what both handlers received, so a test sees the lines and checks
// that the stream handler got the same text as the raw one.
class RecordingTable : public TableReader {
public:
    void readline(const std::string& line) override { raw.push_back(line); }
    void readline(std::stringstream& line) override {
        // Stream buffer iterators copy the text unformatted, so blanks and tabs survive; reading
        // with >> would drop them and the comparison with raw would fail.
        streamed.emplace_back(std::istreambuf_iterator<char>(line), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> raw;
    std::vector<std::string> streamed;
};

struct ReaderCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // A std::string, so the case with a NUL byte in its middle can carry the bytes after it; a
    // plain C string would stop there.
    std::string bytes;
    int skipLines;
    bool result;
    std::vector<std::string> lines;
};

class TableReaderFileTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(TableReaderFileTest, HandsEachDataLineToBothHandlers) {
    const ReaderCase& c = GetParam();
    game_testing::TempFolder folder;
    RecordingTable table;
    EXPECT_EQ(table.parse(folder.write("table.txt", c.bytes), c.skipLines), c.result);
    EXPECT_EQ(table.raw, c.lines);
    EXPECT_EQ(table.streamed, c.lines);
}

using namespace std::string_literals;

// Leading FF FE bytes are dropped before lines are counted: in "\xFF\xFE\n1 a\n" the skipped
// header is the empty line left behind, and "1 a" is data. After the skip, the first empty line
// ends the table, so "h\n1\n2\n3\n\n4\n5\n" yields 1, 2 and 3, whereas a line holding only a
// carriage return or blanks counts as data. A table with no data lines still answers true; an
// empty file answers false. Literals are split after an escape where the next digit would
// otherwise join it.
INSTANTIATE_TEST_SUITE_P(
    Files, TableReaderFileTest,
    ::testing::Values(ReaderCase{"LastLineWithoutLineFeed", "id name\n1 a\n2 b", 1, true, {"1 a", "2 b"}},
                      ReaderCase{"EmptyLineAfterThirdLineEndsTable", "h\n1\n2\n3\n\n4\n5\n", 1, true, {"1", "2", "3"}},
                      ReaderCase{"HeaderOnly", "id name\n", 1, true, {}},
                      ReaderCase{"HeaderOnlyWithoutLineFeed", "id name", 1, true, {}},
                      ReaderCase{"ByteOrderPairSkipped", "\xFF\xFEid\n1 a\n", 1, true, {"1 a"}},
                      ReaderCase{"ByteOrderPairBeforeFirstDataLine",
                                 "\xFF\xFE"
                                 "1 a\n2 b\n",
                                 0,
                                 true,
                                 {"1 a", "2 b"}},
                      ReaderCase{"ByteOrderPairAsOnlyHeaderBytes", "\xFF\xFE\n1 a\n", 1, true, {"1 a"}},
                      ReaderCase{"ReversedPairKept", "\xFE\xFF\n1 a\n", 0, true, {"\xFE\xFF", "1 a"}},
                      ReaderCase{"SingleFfByteKept", "\xFF", 0, true, {"\xFF"}},
                      ReaderCase{"Utf8MarkNotRecognised", "\xEF\xBB\xBFid\n1\n", 0, true, {"\xEF\xBB\xBFid", "1"}},
                      ReaderCase{"CarriageReturnStaysInLine", "h\r\n1 a\r\n2 b\r\n", 1, true, {"1 a\r", "2 b\r"}},
                      ReaderCase{"CarriageReturnLineIsNotEmpty", "h\r\n1\r\n\r\n2\r\n", 1, true, {"1\r", "\r", "2\r"}},
                      ReaderCase{"NoSkipReadsHeader", "id\n1\n", 0, true, {"id", "1"}},
                      ReaderCase{"NegativeSkipReadsHeader", "id\n1\n", -3, true, {"id", "1"}},
                      ReaderCase{"SkipBeyondEnd", "a\nb\n", 5, true, {}},
                      ReaderCase{"EmptyFirstDataLine", "h\n\n1\n", 1, true, {}},
                      ReaderCase{"WhitespaceLineIsData", "h\n \t\n1\n", 1, true, {" \t", "1"}},
                      ReaderCase{"NulByteEndsText",
                                 "h\n1\n2\0"
                                 "3\n4\n"s,
                                 1,
                                 true,
                                 {"1", "2"}},
                      ReaderCase{"EmptyFileIsNotRead", "", 1, false, {}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(TableReaderTest, MissingFileAnswersFalseAndHandlesNothing) {
    game_testing::TempFolder folder;
    RecordingTable table;
    EXPECT_FALSE(table.parse((folder.path() / "absent.txt").string(), 1));
    EXPECT_TRUE(table.raw.empty());
}

TEST(TableReaderTest, FindsFileThroughSearchFolders) {
    game_testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "datas");
    folder.write("datas/Guide.txt", "h\n1 a\n");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> oldPaths = files.getSearchPaths();
    // The "bks" folder is never created, so the lookup has to pass over a missing folder before it
    // finds the table in "datas".
    files.setSearchPaths({(folder.path() / "bks").string(), (folder.path() / "datas").string()});
    RecordingTable table;
    const bool read = table.parse("Guide.txt", 1);
    // The search paths belong to the shared FileUtils instance, so they are put back before the
    // checks; later tests would otherwise inherit them.
    files.setSearchPaths(oldPaths);
    EXPECT_TRUE(read);
    EXPECT_EQ(table.raw, std::vector<std::string>{"1 a"});
}

TEST(TableReaderTest, BufferBehavesLikeFileAndNullIsRefused) {
    RecordingTable table;
    // "h" is skipped, "x y" is handed over, and the empty line ends the table before "z".
    EXPECT_TRUE(table.parseFromBuffer("h\nx y\n\nz\n", 1));
    EXPECT_EQ(table.raw, std::vector<std::string>{"x y"});
    EXPECT_FALSE(table.parseFromBuffer(nullptr, 0));
}

// The base handlers ignore lines, so a plain reader only answers whether it read.
TEST(TableReaderTest, BaseHandlersAcceptAnyText) {
    TableReader reader;
    EXPECT_TRUE(reader.parseFromBuffer("a\nb\n", 0));
}

struct UnsignedCase {
    std::string text;
    // Differs from any number the text itself holds, so a fallback cannot be mistaken for a parsed
    // value.
    unsigned defaultValue;
    unsigned expected;
};

class ParseUnsignedIntTest : public ::testing::TestWithParam<UnsignedCase> {};

TEST_P(ParseUnsignedIntTest, ReadsLeadingNumberOrDefault) {
    const UnsignedCase& c = GetParam();
    EXPECT_EQ(StringConverter::parseUnsignedInt(c.text, c.defaultValue), c.expected) << '"' << c.text << '"';
}

// Leading white space and a plus sign are accepted, and reading stops at the first other
// character, so "1.9" gives 1. A minus sign, no leading digits or a value above 4294967295 gives
// the default: "4294967296" with default 6 gives 6.
INSTANTIATE_TEST_SUITE_P(Texts, ParseUnsignedIntTest,
                         ::testing::Values(UnsignedCase{"abc", 7, 7}, UnsignedCase{" 42x", 0, 42},
                                           UnsignedCase{"", 9, 9}, UnsignedCase{"\t\n 15", 0, 15},
                                           UnsignedCase{"+8", 0, 8}, UnsignedCase{"-5", 3, 3},
                                           UnsignedCase{"4294967295", 0, 4294967295u}, UnsignedCase{"4294967296", 6, 6},
                                           UnsignedCase{"007", 1, 7}, UnsignedCase{"1.9", 0, 1},
                                           UnsignedCase{"+", 2, 2}, UnsignedCase{"x12", 4, 4}));

struct VectorCase {
    std::string text;
    std::vector<unsigned> expected;
};

class ParseVectorTest : public ::testing::TestWithParam<VectorCase> {};

TEST_P(ParseVectorTest, AppendsOneNumberPerPart) {
    const VectorCase& c = GetParam();
    // The 99 already in the vector shows that parseVector appends and does not clear its output.
    std::vector<unsigned> out{99};
    StringConverter::parseVector(c.text, out);
    std::vector<unsigned> expected{99};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(out, expected) << '"' << c.text << '"';
}

// Underline and comma both separate, and a part without a number still counts as 0 to keep later
// positions in place: "5,,6" gives 5, 0, 6 and "8," gives 8, 0. Empty text is one empty part,
// hence a single 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseVectorTest,
                         ::testing::Values(VectorCase{"1_2_3", {1, 2, 3}}, VectorCase{"", {0}},
                                           VectorCase{"3_4,7", {3, 4, 7}}, VectorCase{"5,,6", {5, 0, 6}},
                                           VectorCase{"8,", {8, 0}}, VectorCase{"_", {0, 0}},
                                           VectorCase{" 2_x_10 ", {2, 0, 10}}, VectorCase{"12", {12}}));

TEST(StringConverterTest, UnderlineGroupIgnoresCommas) {
    std::vector<unsigned> out;
    // Only the underline splits here, leaving "4" and "5,6"; the second part reads as 5 because
    // the number ends at the comma.
    StringConverter::parseVectorForUnderline("4_5,6", out);
    EXPECT_EQ(out, (std::vector<unsigned>{4, 5}));
}

TEST(StringConverterTest, ToStringWritesDecimalThroughStreamSettings) {
    EXPECT_EQ(StringConverter::toString(0), "0");
    EXPECT_EQ(StringConverter::toString(-42), "-42");
    EXPECT_EQ(StringConverter::toString(2147483647), "2147483647");
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(StringConverter::toString(-2147483647 - 1), "-2147483648");
    // The width is a minimum filled on the left unless the flags say otherwise: 7 at width 3 with
    // '0' gives "007", while std::ios::left puts the fill after the digit.
    EXPECT_EQ(StringConverter::toString(7, 3, '0'), "007");
    EXPECT_EQ(StringConverter::toString(5, 0, ' ', std::ios::showpos), "+5");
    EXPECT_EQ(StringConverter::toString(7, 4, '*', std::ios::left), "7***");
}

}  // namespace
