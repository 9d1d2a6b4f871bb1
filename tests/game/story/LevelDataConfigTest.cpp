// The level settings read from "levelconfig.json" text: scalars as text from
// their leading digits, ready codes split at "," and "_" and appended across
// entries of one id, thresholds derived from "threestar" alone.
#include "game/story/LevelData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the entries into the document shape initFromText reads, an object "data" holding an array
// "level". The text goes in unescaped and in the given order, so callers pass valid JSON objects
// joined by commas, and the array order decides which duplicate comes last and which entries fall
// past the count limit.
std::string withLevels(const std::string& entries) { return "{\"data\": {\"level\": [" + entries + "]}}"; }

struct ThresholdCase {
    const char* threeStar;  // JSON value text, or empty for a missing key
    uint32_t one, two, three;
};

// The shares are 0.35 and 0.72 of the three-star score, cut down rather than rounded: 999 gives
// 349.65 and 719.28, so 349 and 719. Text without leading digits, a missing key and a negative
// number all end as 0.
TEST(LevelDataConfigTest, ThresholdsFollowThreeStarTruncatedInDoublePrecision) {
    const ThresholdCase cases[] = {
        {"1000", 350, 720, 1000},
        {"999", 349, 719, 999},
        // 0.35 * 700 is 244.99999999999997 in double precision.
        {"700", 244, 504, 700},
        {"\"0\"", 0, 0, 0},
        {"", 0, 0, 0},
        {"\"1200 points\"", 420, 864, 1200},
        {"\"abc\"", 0, 0, 0},
        {"-50", 0, 0, 0},
        {"2500.9", 875, 1800, 2500},
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(std::string("threestar ") + c.threeStar);
        // The entry's own "onestar" 1 and "twostar" 2 are decoys. If the loader took them, the row
        // for 1000 would show 1 and 2 instead of 350 and 720.
        std::string entry = "{\"levelid\": 4, \"onestar\": 1, \"twostar\": 2";
        // The value is pasted raw, so the quotes inside the table decide whether the loader sees a
        // JSON string or a number.
        if (*c.threeStar) entry += std::string(", \"threestar\": ") + c.threeStar;
        entry += "}";
        LevelData data;
        ASSERT_TRUE(data.initFromText(withLevels(entry)));
        const StageData* stage = data.getStageData(4);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->oneStar, c.one);
        EXPECT_EQ(stage->twoStar, c.two);
        EXPECT_EQ(stage->threeStar, c.three);
    }
}

struct ReadyCase {
    const char* value;  // JSON value text, or empty for a missing key
    std::vector<uint32_t> codes;
};

// "3,0_0,7" first gives the pieces 3, 0_0 and 7, and the middle one then gives two codes. An empty
// piece still counts as a code 0, so "1,2," ends in 0, and an empty or missing value or an array
// gives the single code 0.
TEST(LevelDataConfigTest, ReadyBubblesSplitAtCommaThenUnderscore) {
    const ReadyCase cases[] = {
        {"\"3,0_0,7\"", {3, 0, 0, 7}}, {"\"\"", {0}},       {"", {0}},  {"\"1,2,\"", {1, 2, 0}},
        {"\"4_5_6\"", {4, 5, 6}},      {"\"x,2\"", {0, 2}}, {"5", {5}}, {"[1, 2]", {0}},
    };
    for (const ReadyCase& c : cases) {
        SCOPED_TRACE(std::string("readybubbles ") + c.value);
        std::string entry = "{\"levelid\": 2, \"steplimit\": 9";
        if (*c.value) entry += std::string(", \"readybubbles\": ") + c.value;
        entry += "}";
        LevelData data;
        ASSERT_TRUE(data.initFromText(withLevels(entry)));
        EXPECT_EQ(data.getStageData(2)->readyBubbles, c.codes);
    }
}

// Leading blanks are skipped and reading stops at the first other character, so " 12 shots" gives
// 12 and "3rd" gives id 3. The value true has no digits and gives 0.
TEST(LevelDataConfigTest, ScalarsReadAsTextFromLeadingDigits) {
    LevelData data;
    ASSERT_TRUE(data.initFromText(withLevels(R"({"levelid": 1, "steplimit": 25},
        {"levelid": "2", "steplimit": "25"},
        {"levelid": "3rd", "steplimit": " 12 shots"},
        {"levelid": 7},
        {"levelid": 8, "steplimit": true})")));
    EXPECT_EQ(data.getStageData(1)->stepLimit, 25);
    EXPECT_EQ(data.getStageData(2)->stepLimit, 25);
    EXPECT_EQ(data.getStageData(2)->levelId, 2);
    EXPECT_EQ(data.getStageData(3)->stepLimit, 12);
    // An entry without "steplimit" gets no shots, not the default.
    const StageData* seven = data.getStageData(7);
    EXPECT_EQ(seven->stepLimit, 0);
    EXPECT_EQ(seven->threeStar, 0u);
    EXPECT_EQ(seven->readyBubbles, std::vector<uint32_t>{0});
    EXPECT_EQ(data.getStageData(8)->stepLimit, 0);
    // Untouched levels keep the defaults.
    const StageData* nine = data.getStageData(9);
    EXPECT_EQ(nine->stepLimit, 10);
    EXPECT_TRUE(nine->readyBubbles.empty());
    // The id is written only when an entry is read, so an untouched level answers 0 here and not
    // its own index 9.
    EXPECT_EQ(nine->levelId, 0);
}

// The later entry wins for the scalars, and its thresholds are derived anew: 0.35 * 2000 is 700.
// The ready codes are not cleared first, so 3 lands behind 1 and 2.
TEST(LevelDataConfigTest, DuplicateIdsOverwriteScalarsAndAppendCodes) {
    LevelData data;
    ASSERT_TRUE(data.initFromText(withLevels(R"(
        {"levelid": 5, "steplimit": 20, "threestar": 1000, "readybubbles": "1,2"},
        {"levelid": 5, "steplimit": 30, "threestar": 2000, "readybubbles": "3"})")));
    const StageData* five = data.getStageData(5);
    EXPECT_EQ(five->stepLimit, 30);
    EXPECT_EQ(five->threeStar, 2000u);
    EXPECT_EQ(five->oneStar, 700u);
    EXPECT_EQ(five->readyBubbles, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(LevelDataConfigTest, IdsAbove340AndEntriesFrom342OnAreIgnored) {
    // The refused id 341 still takes the first place in the array. If only accepted entries were
    // counted, the one for level 100 would be the 341st and would be read.
    std::string entries =
        R"({"levelid": 341, "steplimit": 1}, {"levelid": 340, "steplimit": 2}, {"levelid": "abc", "steplimit": 3})";
    // Entries 3..340 fill level 6, then entry 341 (the 342nd) would set level 100.
    for (int i = 3; i < 341; ++i) entries += R"(, {"levelid": 6, "steplimit": 4, "readybubbles": "1"})";
    entries += R"(, {"levelid": 100, "steplimit": 5})";
    LevelData data;
    ASSERT_TRUE(data.initFromText(withLevels(entries)));
    EXPECT_EQ(data.getStageData(340)->stepLimit, 2);
    // A non-numeric id lands in level 0, which is never played.
    EXPECT_EQ(data.getStageData(0)->stepLimit, 3);
    // The loop runs from 3 to 340, which is 338 entries with one code apiece. A smaller size would
    // mean the cut came too early.
    EXPECT_EQ(data.getStageData(6)->readyBubbles.size(), 338u);
    EXPECT_EQ(data.getStageData(100)->stepLimit, 10);
    // Ids 0 to 340 have a stage; outside that range the answer is null, so a caller with an
    // unchecked id must test the pointer.
    EXPECT_EQ(data.getStageData(341), nullptr);
    EXPECT_EQ(data.getStageData(-1), nullptr);
}

TEST(LevelDataConfigTest, CommentsAreAccepted) {
    LevelData data;
    ASSERT_TRUE(data.initFromText(R"({
        // the first level
        "data": {"level": [ /* teaches aiming */ {"levelid": 1, "steplimit": 15} ]}
    })"));
    EXPECT_EQ(data.getStageData(1)->stepLimit, 15);
}

TEST(LevelDataConfigTest, BrokenOrMisshapenDocumentsKeepDefaultsWithOneLine) {
    struct Case {
        const char* text;
        // What initFromText must return: false for text that is not JSON, true for valid JSON
        // without a level array. Both kinds log one line and leave the defaults.
        bool parses;
    };
    const Case cases[] = {
        {R"({"data": {"level": [{"levelid": 1, "steplimit": 3})", false},
        {"", false},
        {"[1, 2, 3]", true},
        {R"({"data": {"level": {"levelid": 1}}})", true},
        {R"({"data": 5})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelData data;
        testing::internal::CaptureStderr();
        // EXPECT is used because an ASSERT could leave the test with the capture still open, and
        // googletest allows one stderr capture at a time.
        EXPECT_EQ(data.initFromText(c.text), c.parses);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("levelconfig.json"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The first text breaks off after an entry with 3 shots for level 1. Still finding 10
        // shows that nothing from a broken document is applied.
        EXPECT_EQ(data.getStageData(1)->stepLimit, 10);
        EXPECT_TRUE(data.getStageData(1)->readyBubbles.empty());
    }
}

// The index counts from 0, and a score equal to a threshold has reached it: 719 gives 0 and 720
// gives 1. Index 0 covers both a score below the first threshold and one between the first and
// second, so 349 and 350 look alike.
TEST(LevelDataConfigTest, StarIndexRule) {
    StageData stage;
    stage.setThresholdsFromThreeStar(1000);
    const struct {
        uint32_t score;
        int star;
    } cases[] = {{0, 0}, {349, 0}, {350, 0}, {719, 0}, {720, 1}, {999, 1}, {1000, 2}, {50000, 2}};
    for (const auto& c : cases) EXPECT_EQ(levelStarFor(c.score, stage.thresholds()), c.star) << c.score;
    // Thresholds of 0: every score earns three stars.
    EXPECT_EQ(levelStarFor(0, StageData().thresholds()), 2);
}

}  // namespace
