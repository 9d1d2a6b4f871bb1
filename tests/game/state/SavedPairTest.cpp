// Saves that write several keys commit them together: a failure at any one
// write leaves the previous classic record and board (and the previous
// player records) as they were, never a mix of old and new.
#include "game/player/PlayerDataManager.h"
#include "game/support/GameStateFixture.h"

#include <string>
#include <vector>

namespace {

using game_testing::GameStateTest;

class SavedPairTest : public GameStateTest {
protected:
    /// Fails every write of `key` until cleared.
    void failWritesOf(const std::string& key) {
        store().setWriteFaultHook([key](const std::string& step) { return step != key; });
    }
    void clearFaults() { store().setWriteFaultHook({}); }
};

TEST_F(SavedPairTest, AFailedClassicSaveKeepsTheOldRecordWithTheOldBoard) {
    for (const char* failing : {"playerdata", "bubbledata"}) {
        SCOPED_TRACE(failing);
        freshStore();
        GameManage::resetState();
        GameManage::nowPlayerData.curScore = 120;
        GameManage::nowPlayerData.addNum = 0;
        GameManage::playerMatrixData[0][0] = 3;
        GameManage::saveData();

        // The next shot: a new score and row parity with a pushed-in board.
        GameManage::nowPlayerData.curScore = 480;
        GameManage::nowPlayerData.addNum = 1;
        GameManage::playerMatrixData[0][0] = 6;
        GameManage::playerMatrixData[1][0] = 3;
        failWritesOf(failing);
        testing::internal::CaptureStderr();
        GameManage::saveData();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("values from before are kept"), std::string::npos);
        clearFaults();

        GameManage::resetState();
        GameManage::loadData();
        EXPECT_EQ(GameManage::nowPlayerData.curScore, 120);
        EXPECT_EQ(GameManage::nowPlayerData.addNum, 0);
        EXPECT_EQ(GameManage::playerMatrixData[0][0], 3);
        EXPECT_EQ(GameManage::playerMatrixData[1][0], -1);
    }
}

TEST_F(SavedPairTest, AFailedPlayerSaveKeepsTheRecordWithItsSoundSwitches) {
    PlayerDataManager manager(nullptr);
    manager.Init();
    manager.Load();
    manager.GetPlayerMiscData().AddCoin(50);
    const std::vector<uint8_t> misc = store().getDataForKey("playermiscdata");

    for (const char* failing : {"playermiscdata", "bubblesound", "bubblemusic"}) {
        SCOPED_TRACE(failing);
        failWritesOf(failing);
        GameManage::SoundOn = false;
        GameManage::MusicOn = false;
        testing::internal::CaptureStderr();
        manager.EnterBackGroundSave();
        manager.GetPlayerMiscData().AddCoin(7);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("values from before are kept"), std::string::npos);
        clearFaults();
        EXPECT_EQ(store().getDataForKey("playermiscdata"), misc);
        EXPECT_TRUE(store().getBoolForKey("bubblesound", false));
        EXPECT_TRUE(store().getBoolForKey("bubblemusic", false));
        manager.GetPlayerMiscData().RemoveCoin(7);
        GameManage::SoundOn = true;
        GameManage::MusicOn = true;
        manager.Save();
        ASSERT_EQ(store().getDataForKey("playermiscdata"), misc);
    }
}

}  // namespace
