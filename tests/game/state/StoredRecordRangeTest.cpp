// Classic records read back from the store are range-checked field by field;
// the best score survives a lost record through the leaderboard's copy.
#include "game/platform/DesktopGamePlatform.h"
#include "game/platform/PlatformConfig.h"
#include "game/support/ClassicRecordFields.h"
#include "game/support/GameStateFixture.h"
#include "support/StoredInts.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;

using game_testing::fields;
using testing_support::littleEndian;

// Puts handmade records and boards into the store, loads them with GameManage::loadData and checks
// which values survive. Fields and cells are judged one by one, so a bad value falls back while
// its neighbours are kept. lines() counts the reports on stderr: one for each bad record field,
// but one for a whole board. The best score has a second source, the integer under bestKey(),
// which steps in when the record is absent, empty or holds a broken best.
size_t lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class StoredRecordRangeTest : public GameStateTest {
protected:
    // Asks the platform class for the key, so the tests write where it keeps this leaderboard's
    // score.
    std::string bestKey() const { return DesktopGamePlatform::leaderboardKey(PlatformConfig::kClassicLeaderboardId); }
};

TEST_F(StoredRecordRangeTest, EachFieldOutsideItsRangeFallsBackOnItsOwn) {
    // The fallback depends on the field: 300000000 in the third becomes 0, while bad values in the
    // fourth and seventh become 5. In the queue, -1 and -7 turn into 0 without a report, but 8 and
    // 51 turn into 0 with one report each.
    const struct {
        const char* label;
        std::vector<int32_t> stored, expected;
        size_t reports;
    } cases[] = {
        {"a valid game", {1200, 5000, 1, 3, 4, 6, 2, 0, 0, 0, 0, 0}, {1200, 5000, 1, 3, 4, 6, 2, 0, 0, 0, 0, 0}, 0},
        {"no queue saved", {0, 0, 0, 5, -1, -7, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"a score near the top of int",
         {INT_MAX - 5, 5000, 0, 3, 4, 6, 2, 0, 0, 0, 0, 0},
         {0, 5000, 0, 3, 4, 6, 2, 0, 0, 0, 0, 0},
         1},
        {"negative scores", {-40, INT_MIN, 0, 3, 4, 6, 2, 0, 0, 0, 0, 0}, {0, 0, 0, 3, 4, 6, 2, 0, 0, 0, 0, 0}, 2},
        {"counters in the hundreds of millions",
         {10, 20, 300000000, 412345678, 4, 6, -900000000, 0, 0, 0, 0, 0},
         {10, 20, 0, 5, 4, 6, 5, 0, 0, 0, 0, 0},
         3},
        {"queue colours that are no plain colour",
         {10, 20, 1, 3, 8, 51, 2, 0, 0, 0, 0, 0},
         {10, 20, 1, 3, 0, 0, 2, 0, 0, 0, 0, 0},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        freshStore();
        // Clears what the previous case loaded, so its values cannot pass for this one's.
        GameManage::resetState();
        store().setDataForKey("playerdata", littleEndian(c.stored));
        testing::internal::CaptureStderr();
        GameManage::loadData();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fields(GameManage::nowPlayerData), c.expected);
        EXPECT_EQ(lines(err), c.reports) << err;
    }
}

TEST_F(StoredRecordRangeTest, BoardCellsThatAreNoBubbleKindAreLeftEmpty) {
    std::vector<int32_t> cells(154, -1);
    cells[0] = 3;
    cells[1] = 123456789;
    cells[2] = -2;
    // 0 is a real bubble kind and must survive; an empty cell is -1.
    cells[3] = 0;
    // The last cell, read back as [13][10] because 13 * 11 + 10 = 153.
    cells[153] = 7;
    store().setDataForKey("bubbledata", littleEndian(cells));
    testing::internal::CaptureStderr();
    GameManage::loadData();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(err), 1u) << err;
    // The two bad cells, 123456789 and -2, share one report that gives their number.
    EXPECT_NE(err.find("2 cells"), std::string::npos) << err;
    EXPECT_EQ(GameManage::playerMatrixData[0][0], 3);
    EXPECT_EQ(GameManage::playerMatrixData[0][1], -1);
    EXPECT_EQ(GameManage::playerMatrixData[0][2], -1);
    EXPECT_EQ(GameManage::playerMatrixData[0][3], 0);
    EXPECT_EQ(GameManage::playerMatrixData[13][10], 7);

    // A board of nothing but garbage is no saved game to resume.
    freshStore();
    GameManage::resetState();
    // 999 is no bubble kind, so all 154 cells end up empty.
    store().setDataForKey("bubbledata", littleEndian(std::vector<int32_t>(154, 999)));
    testing::internal::CaptureStderr();
    GameManage::loadData();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(GameManage::validMatrixData());
}

TEST_F(StoredRecordRangeTest, TheBestScoreSurvivesALostOrBrokenRecord) {
    // A best of -3 is refused and the leaderboard's 8100 takes its place, while a valid 9000 in
    // the record is kept over 8100.
    const struct {
        const char* label;
        bool writeRecord;
        std::vector<uint8_t> record;
        int expectedBest;
    } cases[] = {
        {"no record at all", false, {}, 8100},
        {"an empty record", true, {}, 8100},
        {"a record with a broken best", true, littleEndian({10, -3, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0}), 8100},
        {"a record with a higher best", true, littleEndian({10, 9000, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0}), 9000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        freshStore();
        GameManage::resetState();
        store().setIntegerForKey(bestKey(), 8100);
        // Leaving the key unwritten and writing an empty value are separate cases; both end with
        // the leaderboard's score.
        if (c.writeRecord) store().setDataForKey("playerdata", c.record);
        testing::internal::CaptureStderr();
        GameManage::loadData();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(GameManage::nowPlayerData.maxScore, c.expectedBest);
    }
    // A leaderboard value out of range is not taken either.
    freshStore();
    GameManage::resetState();
    // INT_MAX is refused here as well, so the best stays at 0.
    store().setIntegerForKey(bestKey(), INT_MAX);
    GameManage::loadData();
    EXPECT_EQ(GameManage::nowPlayerData.maxScore, 0);
}

}  // namespace
