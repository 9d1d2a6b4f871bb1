/*
 * Runs the player data manager through first launch, trips to the background, a restart and
 * repeated saving and loading. Each test builds it on the fixture's timer, registers its parts and
 * then loads them from the in-memory store. Time has two sides that the tests move separately: the
 * manual clock gives the time of day, and stepped frames drive the one-second timer.
 */
#include "game/player/PlayerDataManager.h"

#include "PlayerFixture.h"
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlayerDataManagerTest : public game_testing::PlayerTest {
protected:
    // The manager is built on the timer, so it has to go before the fixture releases it.
    void releaseObjects() override { manager.reset(); }

    /// Start-up: build, register the parts, load.
    PlayerDataManager& start() {
        // Can be called again after a reset to play a restart, since the store outlives the
        // manager.
        manager = std::make_unique<PlayerDataManager>(timer);
        manager->Init();
        manager->Load();
        return *manager;
    }
    PlayerMiscData& misc() { return manager->GetPlayerMiscData(); }

    /// Background, `seconds` of stopped frames with the clock moving on, foreground.
    void awayFor(int seconds) {
        engine::Director& director = engine::Director::getInstance();
        // Frames stop before the save and start again before the load. The frames stepped in
        // between, 60 for each second, therefore must not tick the timer, and only the clock shows
        // how long the app was away.
        director.stopAnimation();
        manager->EnterBackGroundSave();
        clock->advance(seconds);
        step(seconds * 60);
        director.startAnimation();
        manager->EnterForGroundLoad();
    }

    std::unique_ptr<PlayerDataManager> manager;
};

TEST_F(PlayerDataManagerTest, FirstLaunchGivesFiveHeartsAndANewLotteryDay) {
    PlayerDataManager& data = start();
    EXPECT_TRUE(data.GetPlayerItem().items().empty());
    EXPECT_EQ(misc().GetCoin(), 0);
    EXPECT_EQ(misc().GetEnergy(), 5);
    EXPECT_EQ(misc().GetEnergyCountdown(), 0);
    EXPECT_EQ(misc().GetFreeCount(), 1);
    EXPECT_EQ(misc().GetChoujiangStep(), 0);
    EXPECT_EQ(misc().getPlayLevel(), 1);
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(misc().HasEntity(type), 0);
    EXPECT_EQ(misc().record().entityLevel[0], 1);
    EXPECT_FALSE(GameManage::checkChoujiangTime()) << "today's lottery day is taken";
    EXPECT_EQ(store().getIntegerForKey("choujiangstep", -1), 0);
    EXPECT_TRUE(GameManage::SoundOn);
    EXPECT_TRUE(GameManage::MusicOn);
}

struct AwayCase {
    const char* name;
    int awaySeconds;
    // The hearts and the seconds to the next and to the last heart, as expected right after the
    // return.
    int energy, countdown, fullCountdown;
};

class AwayTest : public PlayerDataManagerTest, public ::testing::WithParamInterface<AwayCase> {};

// Two hearts spent at start-up (two left... then three missing), the app
// leaves and comes back: the hearts earned meanwhile are there, and the
// timer goes on from the new countdown.
TEST_P(AwayTest, BackgroundAndBackCreditsHeartsEarnedMeanwhile) {
    const AwayCase& c = GetParam();
    start();
    // Leaves 2 of 5 hearts, so 3 are missing at 1200 seconds each, 3600 in all. After 1800 seconds
    // away one heart is earned and 600 seconds count towards the next: 3 hearts, 600 to the next,
    // 1800 to full. After 300 seconds it is still 2 hearts, with 900 and 3300 left.
    misc().AddEnergy(-3);
    ASSERT_EQ(misc().GetEnergy(), 2);
    const PlayerMiscRecord before = storedMisc();
    awayFor(c.awaySeconds);
    EXPECT_EQ(storedMisc().saveTime, before.saveTime) << "nothing ticks in the background";
    EXPECT_EQ(misc().GetEnergy(), c.energy);
    EXPECT_EQ(misc().GetEnergyCountdown(), c.countdown);
    EXPECT_EQ(misc().GetEnergyFullCountdown(), c.fullCountdown);
    runSeconds(1);
    if (c.energy < 5) {
        EXPECT_EQ(misc().GetEnergyCountdown(), c.countdown - 1);
        // A tick with hearts still missing also stores the record, so the save time follows the
        // clock.
        EXPECT_EQ(storedMisc().saveTime, now());
    } else {
        EXPECT_EQ(misc().GetEnergyCountdown(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, AwayTest,
                         ::testing::Values(AwayCase{"AnHour", 3600, 5, 0, 0},
                                           AwayCase{"HalfAnHour", 1800, 3, 600, 1800},
                                           AwayCase{"FiveMinutes", 300, 2, 900, 3300}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDataManagerTest, RestartAfterAnHourCreditsTheSameWay) {
    start();
    misc().AddEnergy(-3);
    manager->EnterBackGroundSave();
    // Dropping the manager ends the first run; only what was stored carries over to the next.
    manager.reset();
    clock->advance(3600);
    start();
    EXPECT_EQ(misc().GetEnergy(), 5);
}

TEST_F(PlayerDataManagerTest, ComingBackWithMusicOffLeavesMusicPaused) {
    start();
    engine::AudioEngine::getInstance().playBackgroundMusic("map.mp3", true);
    GameManage::MusicOn = false;
    misc().SaveTimeData();
    awayFor(10);
    EXPECT_FALSE(GameManage::MusicOn);
    EXPECT_TRUE(audio->isMusicPaused());
}

TEST_F(PlayerDataManagerTest, SaveAndLoadReachBothPartsAndInitTwiceRegistersOnce) {
    PlayerDataManager& data = start();
    data.Init();
    data.GetPlayerItem().AddItem(4, 2);
    misc().AddCoin(9);
    // Both entries are removed so that what is found after Save was written by Save itself and not
    // by the earlier changes.
    store().deleteValueForKey("itemdata");
    store().deleteValueForKey("playermiscdata");
    data.Save();
    EXPECT_EQ(store().getDataForKey("itemdata").size(), 12u);
    EXPECT_EQ(storedMisc().coin, 9);

    // Loading again through the manager reads each part once.
    data.Load();
    EXPECT_EQ(data.GetPlayerItem().GetItemCount(static_cast<eItemClass>(4)), 2);
    // Still one entry: loading on top of existing data replaces the items instead of adding them
    // again.
    EXPECT_EQ(data.GetPlayerItem().items().size(), 1u);
    EXPECT_TRUE(data.ProcessEvent(GameEvent{1}));
}

}  // namespace
