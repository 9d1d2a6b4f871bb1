// The classic record and board: their byte layouts in the key-value store,
// short and long stored values, the best score and the reset.
#include "game/platform/PlatformConfig.h"
#include "game/support/ClassicRecordFields.h"
#include "game/support/GameStateFixture.h"
#include "support/StoredInts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;

using game_testing::fields;
using game_testing::setFields;
using testing_support::littleEndian;

// Checks how GameManage stores the classic game: the record under "playerdata" and the board under
// "bubbledata", both as little-endian 32-bit integers. The tests set live fields or write raw
// bytes, go through a save or a load, and compare the twelve record fields and the 154 board
// cells. cells() flattens the board row by row, the order of the stored bytes, so cell [r][c] is
// integer r * 11 + c. The live record and board are static, so several tests overwrite them before
// a load to prove that a value came from the store.
std::vector<int32_t> cells(const GameManage::Board& board) {
    std::vector<int32_t> out;
    for (const auto& row : board) out.insert(out.end(), row.begin(), row.end());
    return out;
}

class GameManageRecordTest : public GameStateTest {};

TEST_F(GameManageRecordTest, FirstLaunchHasNoSavedBoardAndNoBest) {
    GameManage::loadData();
    EXPECT_FALSE(GameManage::validMatrixData());
    EXPECT_EQ(GameManage::nowPlayerData.maxScore, 0);
    // With nothing stored the starting record stays: the seventh field is 5 and the others are 0.
    EXPECT_EQ(fields(GameManage::nowPlayerData), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
}

TEST_F(GameManageRecordTest, SavedRecordsAreLittleEndianInFieldOrder) {
    // The four bytes of 0x01020304 all differ, so their order shows in the store; 70000 needs more
    // than 16 bits, and -2 checks the sign.
    setFields(GameManage::nowPlayerData, {0x01020304, 70000, 1, 3, 4, 6, 2, 0, 0, 0, 0, -2});
    GameManage::playerMatrixData[0][0] = 5;
    GameManage::playerMatrixData[0][1] = 7;
    // The last cell of the board: 13 * 11 + 10 = 153.
    GameManage::playerMatrixData[13][10] = 51;
    GameManage::saveData();

    const std::vector<uint8_t> record = store().getDataForKey("playerdata");
    // Twelve fields of four bytes each.
    ASSERT_EQ(record.size(), 48u);
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(record, littleEndian({0x01020304, 70000, 1, 3, 4, 6, 2, 0, 0, 0, 0, -2}));

    // Cells that were never set are saved as -1, the empty value.
    std::vector<int32_t> board(154, -1);
    board[0] = 5;
    board[1] = 7;
    board[153] = 51;
    EXPECT_EQ(store().getDataForKey("bubbledata"), littleEndian(board));

    // Wipes the live state, so the values compared below can come from the store alone.
    GameManage::resetState();
    GameManage::loadData();
    EXPECT_EQ(fields(GameManage::nowPlayerData),
              (std::vector<int32_t>{0x01020304, 70000, 1, 3, 4, 6, 2, 0, 0, 0, 0, -2}));
    EXPECT_EQ(cells(GameManage::playerMatrixData), board);
    EXPECT_TRUE(GameManage::validMatrixData());
}

// Both parts are joined before storing, which allows sizes that are no multiple of four: {9} with
// {0x34, 0x12} makes 6 bytes.
struct StoredSize {
    std::vector<int32_t> stored;  // whole integers written
    std::vector<uint8_t> extra;   // bytes of a cut integer after them
    std::vector<int32_t> recordAfter;
};

TEST_F(GameManageRecordTest, ShortRecordsFillFromTheStartAndLongOnesAreCut) {
    // In the 6-byte case the second integer has just its low bytes 34 12; the absent high bytes
    // count as zero, giving 0x1234. The 14 integers are cut after the twelfth, and the single 0xff
    // after a full record is dropped.
    const StoredSize cases[] = {
        {{9, 8}, {}, {9, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{9}, {0x34, 0x12}, {9, 0x1234, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{}, {7}, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{1, 2, 1, 4, 5, 6, 3, 8, 9, 10, 11, 12, 13, 14}, {}, {1, 2, 1, 4, 5, 6, 3, 8, 9, 10, 11, 12}},
        {{1, 2, 1, 4, 5, 6, 3, 8, 9, 10, 11, 12}, {0xff}, {1, 2, 1, 4, 5, 6, 3, 8, 9, 10, 11, 12}},
    };
    for (const StoredSize& c : cases) {
        GameManage::resetState();
        // No expected record contains 99, so a field that the load left untouched would show up in
        // the comparison.
        GameManage::nowPlayerData.curScore = 99;
        GameManage::nowPlayerData.rowInterval = 99;
        std::vector<uint8_t> bytes = littleEndian(c.stored);
        bytes.insert(bytes.end(), c.extra.begin(), c.extra.end());
        store().setDataForKey("playerdata", bytes);
        testing::internal::CaptureStderr();
        GameManage::loadData();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fields(GameManage::nowPlayerData), c.recordAfter) << bytes.size() << " bytes";
        // Records that are too long are reported just like short ones, even when all twelve fields
        // could be read.
        EXPECT_NE(err.find("playerdata"), std::string::npos) << "a size other than 48 is reported";
    }
}

TEST_F(GameManageRecordTest, AShortBoardLeavesTheRestOfItsCellsZeroAndALongOneIsCut) {
    store().setDataForKey("bubbledata", littleEndian({3, -1, 6}));
    testing::internal::CaptureStderr();
    GameManage::loadData();
    testing::internal::GetCapturedStderr();
    // Cells beyond a short board become 0, not the -1 of an empty cell.
    std::vector<int32_t> expected(154, 0);
    expected[0] = 3;
    expected[1] = -1;
    expected[2] = 6;
    EXPECT_EQ(cells(GameManage::playerMatrixData), expected);

    std::vector<int32_t> longBoard(160);
    // The values cycle from -1 to 7, which the load keeps as they are, so a difference could only
    // come from the cut after cell 153.
    for (int i = 0; i < 160; ++i) longBoard[i] = i % 9 - 1;
    store().setDataForKey("bubbledata", littleEndian(longBoard));
    testing::internal::CaptureStderr();
    GameManage::loadData();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cells(GameManage::playerMatrixData), std::vector<int32_t>(longBoard.begin(), longBoard.begin() + 154));
}

TEST_F(GameManageRecordTest, MissingOrBrokenValuesKeepTheCurrentRecord) {
    GameManage::nowPlayerData.curScore = 12;
    GameManage::playerMatrixData[2][3] = 4;
    // Neither key exists yet, so this load changes nothing.
    GameManage::loadData();
    EXPECT_EQ(GameManage::nowPlayerData.curScore, 12);
    EXPECT_EQ(GameManage::playerMatrixData[2][3], 4);

    // A number where a record belongs is not a record.
    store().setIntegerForKey("playerdata", 5);
    // An empty value counts as broken: it is reported and the live board stays, unlike a short
    // board, which replaces the cells.
    store().setDataForKey("bubbledata", std::vector<uint8_t>());
    testing::internal::CaptureStderr();
    GameManage::loadData();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameManage::nowPlayerData.curScore, 12);
    EXPECT_EQ(GameManage::playerMatrixData[2][3], 4);
    EXPECT_NE(err.find("playerdata"), std::string::npos);
    EXPECT_NE(err.find("bubbledata"), std::string::npos);
}

TEST_F(GameManageRecordTest, OnlyAScoreAboveTheBestIsReportedKeptAndSaved) {
    struct Case {
        int best, score;
        bool newBest;
    };
    // The comparison is strict: an equal score, even 0 against 0, is neither reported nor saved.
    const Case cases[] = {{100, 100, false}, {100, 99, false}, {100, 101, true}, {0, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        // A new store for each case, so hasKey below sees a save from this case and not from an
        // earlier one.
        freshStore();
        platform->clear();
        GameManage::nowPlayerData.maxScore = c.best;
        GameManage::setGameMaxScore(c.score);
        const int expectedBest = c.newBest ? c.score : c.best;
        EXPECT_EQ(GameManage::nowPlayerData.maxScore, expectedBest) << c.best << " vs " << c.score;
        EXPECT_EQ(store().hasKey("playerdata"), c.newBest) << c.best << " vs " << c.score;
        const std::vector<std::string> reports =
            c.newBest ? std::vector<std::string>{"reportScore:" + std::string(PlatformConfig::kClassicLeaderboardId) +
                                                 ":" + std::to_string(c.score)}
                      : std::vector<std::string>{};
        EXPECT_EQ(platform->calls(), reports) << c.best << " vs " << c.score;
        if (c.newBest) {
            // Overwrites the live best with a value no case uses, so the next check proves that
            // setGameMaxScore saved it.
            GameManage::nowPlayerData.maxScore = -1;
            GameManage::loadData();
            EXPECT_EQ(GameManage::nowPlayerData.maxScore, c.score);
        }
    }
}

TEST_F(GameManageRecordTest, SettingTheScoreSavesIt) {
    GameManage::setCurScore(321);
    // Clears the live score, so 321 must come back from the store.
    GameManage::nowPlayerData.curScore = 0;
    GameManage::loadData();
    EXPECT_EQ(GameManage::nowPlayerData.curScore, 321);
}

TEST_F(GameManageRecordTest, ResetEmptiesTheBoardAndKeepsTheBest) {
    ClassicPlayerData& d = GameManage::nowPlayerData;
    setFields(d, {50, 900, 1, 2, 3, 4, 3, 8, 0, 0, 0, 0});
    GameManage::playerMatrixData[5][5] = 2;
    // One bubble on the board is enough for it to count as a saved game.
    ASSERT_TRUE(GameManage::validMatrixData());

    GameManage::resetMatrixData();
    EXPECT_FALSE(GameManage::validMatrixData());
    // The best score 900 and the eighth field 8 survive. The fourth field goes from 2 to 5, and
    // the remaining fields are 0.
    const std::vector<int32_t> after{0, 900, 0, 5, 0, 0, 0, 8, 0, 0, 0, 0};
    EXPECT_EQ(fields(d), after);
    // No saveData call stands between the reset and this check: resetMatrixData writes both keys
    // itself.
    EXPECT_EQ(store().getDataForKey("playerdata"), littleEndian(after));
    EXPECT_EQ(store().getDataForKey("bubbledata"), littleEndian(std::vector<int32_t>(154, -1)));
}

}  // namespace
