/*
 * Tests the player's saved record: hearts with their timed refill, coins, entities, play level,
 * lottery counters and sound switches. Most tests put a record in the store, let Load bring it up
 * to date with the test clock, change the part through its methods, and then compare both the
 * values in memory and the record written back. Time moves in two ways, which the tests keep
 * apart: one-second ticks count down a loaded part, while moving the clock before a reload plays
 * time spent away. Further suites check the byte layout and how damaged records are read.
 */
#include "game/player/PlayerMiscData.h"

#include "CountingListener.h"
#include "PlayerFixture.h"
#include "game/platform/PlatformConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <random>

namespace {

using game_testing::CountingListener;

class PlayerMiscDataTest : public game_testing::PlayerTest {
protected:
    // Destroying the part takes it off the timer, so the timer has to be alive when this hook
    // runs.
    void releaseObjects() override { misc.reset(); }

    /// A fresh part loaded from what the store holds now, as at start-up.
    PlayerMiscData& load() {
        // The new part is built first, then the assignment frees the old one, and Load runs last.
        // References returned by an earlier call are dead from here on.
        misc = std::make_unique<PlayerMiscData>(timer);
        misc->Load();
        return *misc;
    }
    /// Loads a record saved at this moment with `energy` hearts and `countdown` seconds left.
    PlayerMiscData& loadSavedNow(int energy, int countdown) {
        storeMisc(savedNow(energy, countdown));
        return load();
    }

    std::unique_ptr<PlayerMiscData> misc;
};

// Reload only moves the clock and loads again; ReloadThenTick adds one tick, which shows what a
// countdown caught up by Load does next.
enum class Op { AddEnergy, Tick, Reload, ReloadThenTick };

struct EnergyCase {
    const char* name;
    int energy, countdown;  // saved just now and loaded
    Op op;
    // For the reload operations this may be negative, which sets the clock back.
    int amount;  // hearts to add, ticks to run, or seconds until the reload
    int expectedEnergy, expectedCountdown, expectedFullCountdown;
    int expectedNotifications;
};

class EnergyTest : public PlayerMiscDataTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyTest, RefillFollowsTheRules) {
    const EnergyCase& c = GetParam();
    PlayerMiscData& data = loadSavedNow(c.energy, c.countdown);
    CountingListener listener;
    data.AddEnergyChangeListener(&listener);
    switch (c.op) {
        case Op::AddEnergy:
            data.AddEnergy(c.amount);
            break;
        case Op::Tick:
            for (int i = 0; i < c.amount; ++i) data.OnTimeChangeWithOneSecond();
            break;
        case Op::Reload:
        case Op::ReloadThenTick: {
            clock->advance(c.amount);
            PlayerMiscData& reloaded = load();
            // The new part starts with no listeners, and this one joins after Load has finished.
            // Hearts credited during Load are therefore not counted, which is why the plain reload
            // rows expect no notifications.
            reloaded.AddEnergyChangeListener(&listener);
            if (c.op == Op::ReloadThenTick) reloaded.OnTimeChangeWithOneSecond();
            break;
        }
    }
    // Read through misc and not data, because a reload has freed the part that data refers to.
    EXPECT_EQ(misc->GetEnergy(), c.expectedEnergy);
    EXPECT_EQ(misc->GetEnergyCountdown(), c.expectedCountdown);
    EXPECT_EQ(misc->GetEnergyFullCountdown(), c.expectedFullCountdown);
    EXPECT_EQ(listener.energyCalls, c.expectedNotifications);
    // A plain reload is left out because its rows describe only the values in memory after
    // catching up.
    if (c.op != Op::Reload) {
        // Every change is in the store at once.
        const PlayerMiscRecord stored = storedMisc();
        EXPECT_EQ(stored.energy, c.expectedEnergy);
        EXPECT_EQ(stored.energyCountdown, c.expectedCountdown);
        EXPECT_EQ(stored.energyFullCountdown, c.expectedFullCountdown);
    }
}

// A heart takes 1200 seconds. With 2 hearts and 300 seconds left, full is 300 + 2 * 1200 = 2700
// seconds away, so a reload after 2700 is full. After 1250 seconds one whole heart is credited and
// the other 50 come off the countdown, leaving 250. After 1000 no whole heart is credited and 300
// - 1000 would be negative, so the countdown is held at 1 and the next tick brings the heart.
// Spending 7 of 5 leaves -2, and the 7 missing hearts take 7 * 1200 = 8400 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyTest,
    ::testing::Values(EnergyCase{"FullMinusOne", 5, 0, Op::AddEnergy, -1, 4, 1200, 1200, 1},
                      EnergyCase{"TickFromCountdownOneGivesHeart", 3, 1, Op::Tick, 1, 4, 1200, 1199, 1},
                      EnergyCase{"FourPlusThreeIsFull", 4, 700, Op::AddEnergy, 3, 5, 0, 0, 1},
                      EnergyCase{"AddKeepsRunningCountdown", 2, 300, Op::AddEnergy, 1, 3, 300, 1500, 1},
                      EnergyCase{"LargeSpendGoesNegative", 5, 0, Op::AddEnergy, -7, -2, 1200, 8400, 1},
                      EnergyCase{"TicksCountDown", 1, 1000, Op::Tick, 10, 1, 990, 4590, 0},
                      EnergyCase{"TickAtFullDoesNothing", 5, 0, Op::Tick, 3, 5, 0, 0, 0},
                      EnergyCase{"ReloadAfter1000sCreditsNoWholeHeart", 2, 300, Op::Reload, 1000, 2, 1, 2401, 0},
                      EnergyCase{"ReloadAfter1000sNextTickGivesThirdHeart", 2, 300, Op::ReloadThenTick, 1000, 3, 1200,
                                 2399, 1},
                      EnergyCase{"ReloadAfter3000sIsFull", 2, 300, Op::Reload, 3000, 5, 0, 0, 0},
                      EnergyCase{"ReloadAtFullTimeIsFull", 2, 300, Op::Reload, 2700, 5, 0, 0, 0},
                      EnergyCase{"ReloadAfter1250sCreditsOneHeart", 2, 300, Op::Reload, 1250, 3, 250, 1450, 0},
                      EnergyCase{"ClockBackCreditsNothing", 2, 300, Op::Reload, -500, 2, 300, 2700, 0}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerMiscDataTest, SaveStampsTimesOnlyBelowFull) {
    PlayerMiscData& data = load();
    // Spending two of the five hearts puts the full time 2 * 1200 = 2400 seconds ahead.
    data.AddEnergy(-2);
    PlayerMiscRecord stored = storedMisc();
    EXPECT_EQ(stored.saveTime, now());
    EXPECT_EQ(stored.energyFullTime, now() + 2400);
    clock->advance(50);
    data.AddEnergy(2);
    stored = storedMisc();
    EXPECT_EQ(stored.energy, 5);
    // The stamp still dates from the first save, 50 seconds ago, so a full record can carry times
    // that no longer match its energy.
    EXPECT_EQ(stored.saveTime, now() - 50) << "a save at full keeps the last stamp";
}

// Hearts bought up to full leave an older, later "full" stamp behind; coming
// back before that time must not add hearts past five.
TEST_F(PlayerMiscDataTest, FullRecordWithStaleStampsStaysAtFive) {
    // With 1 heart and 1200 seconds left the record expects to be full after 1200 + 3 * 1200 =
    // 4800 seconds. Each of the three absences ends before that, the last one even before the
    // save.
    for (int away : {600, 2500, -100}) {
        PlayerMiscData& data = loadSavedNow(1, 1200);
        data.AddEnergy(4);
        clock->advance(away);
        PlayerMiscData& reloaded = load();
        EXPECT_EQ(reloaded.GetEnergy(), 5) << away << " s away";
        EXPECT_EQ(reloaded.GetEnergyCountdown(), 0) << away << " s away";
        EXPECT_EQ(reloaded.GetEnergyFullCountdown(), 0) << away << " s away";
    }
}

TEST_F(PlayerMiscDataTest, ClockBackKeepsARefillRunning) {
    PlayerMiscRecord record = savedNow(3, 500);
    // A countdown below 1 would leave three hearts with no refill due. Load raises it to 1 even
    // though the clock went back, so a single tick brings the fourth heart.
    record.energyCountdown = -40;
    storeMisc(record);
    clock->advance(-100);
    PlayerMiscData& data = load();
    EXPECT_EQ(data.GetEnergy(), 3);
    EXPECT_EQ(data.GetEnergyCountdown(), 1);
    data.OnTimeChangeWithOneSecond();
    EXPECT_EQ(data.GetEnergy(), 4);
}

TEST_F(PlayerMiscDataTest, CoinsChangeSaveAndNotify) {
    PlayerMiscData& data = load();
    CountingListener listener;
    data.AddCoinChangeListener(&listener);
    data.AddCoin(30);
    EXPECT_EQ(storedMisc().coin, 30);
    // Removing 50 from 30 stops at zero instead of failing, and it still saves and notifies.
    data.RemoveCoin(50);
    EXPECT_EQ(data.GetCoin(), 0);
    EXPECT_EQ(storedMisc().coin, 0);
    data.AddCoin(12);
    data.RemoveCoin(5);
    EXPECT_EQ(data.GetCoin(), 7);
    data.AddCoin(-10);
    EXPECT_EQ(data.GetCoin(), -3) << "only RemoveCoin stops at zero";
    // One call for each of the five changes so far, including the removal that was cut off at
    // zero.
    EXPECT_EQ(listener.coinCalls, 5);
    // From -3 the first addition gives INT_MAX - 3, which still fits; the second would overflow
    // and is held at INT_MAX.
    data.AddCoin(INT_MAX);
    data.AddCoin(INT_MAX);
    EXPECT_EQ(data.GetCoin(), INT_MAX);
}

TEST_F(PlayerMiscDataTest, ListenersAddedTwiceAreCalledOnceAndRemovedOnesNotAtAll) {
    PlayerMiscData& data = load();
    CountingListener twice, removed;
    data.AddCoinChangeListener(&twice);
    data.AddCoinChangeListener(&twice);
    data.AddEnergyChangeListener(&twice);
    data.AddEnergyChangeListener(&twice);
    data.AddCoinChangeListener(&removed);
    data.AddEnergyChangeListener(&removed);
    data.RemoveCoinChangeListener(&removed);
    data.RemoveEnergyChangeListener(&removed);
    // Coins and energy have separate listener lists, so the double registration and the removal
    // are checked on both.
    data.AddCoin(1);
    data.AddEnergy(-1);
    EXPECT_EQ(twice.coinCalls, 1);
    EXPECT_EQ(twice.energyCalls, 1);
    EXPECT_EQ(removed.coinCalls + removed.energyCalls, 0);
}

// A screen that leaves the list from inside its callback must not stop the
// others from hearing the change.
TEST_F(PlayerMiscDataTest, ListenerMayRemoveItselfWhileCalled) {
    PlayerMiscData& data = load();
    CountingListener first, second;
    first.onCall = [&] { data.RemoveCoinChangeListener(&first); };
    data.AddCoinChangeListener(&first);
    data.AddCoinChangeListener(&second);
    data.AddCoin(1);
    data.AddCoin(1);
    EXPECT_EQ(first.coinCalls, 1);
    EXPECT_EQ(second.coinCalls, 2);
}

TEST_F(PlayerMiscDataTest, EntitiesAndPlayLevel) {
    PlayerMiscRecord record = savedNow(5, 0);
    record.hasEntity[0] = record.hasEntity[1] = record.hasEntity[2] = 1;
    storeMisc(record);
    PlayerMiscData& data = load();
    // Entity numbers start at 1, so entity 2 is hasEntity[1]. Numbers 4 and 0 lie outside the
    // three slots and must change nothing.
    data.RemoveEntity(2);
    data.RemoveEntity(4);
    data.RemoveEntity(0);
    EXPECT_EQ(data.HasEntity(1), 1);
    EXPECT_EQ(data.HasEntity(2), 0);
    EXPECT_EQ(data.HasEntity(3), 1);
    EXPECT_EQ(storedMisc().hasEntity[1], 0);

    data.setPlayLevel(7);
    EXPECT_EQ(data.getPlayLevel(), 7);
    EXPECT_EQ(storedMisc().playLevel, 7);
    // Setting the level also reports it once to the story leaderboard through the platform bridge,
    // besides saving it.
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(bridge->reports[0], std::make_pair(std::string(PlatformConfig::kStoryLeaderboardId), 7));
}

TEST_F(PlayerMiscDataTest, NineteenFieldsRoundTripThroughTheStore) {
    // Today's lottery day is already taken, so Load keeps the counters.
    GameManage::writeChoujiangTime();
    PlayerMiscRecord record = savedNow(3, 700);
    record.coin = 123456;
    record.freeCount = 2;
    record.choujiangStep = 4;
    record.hasEntity[0] = 1;
    record.hasEntity[2] = 1;
    record.entityLevel[0] = 3;
    record.entityLevel[1] = 9;
    record.entityLevel[2] = 27;
    record.entityLevelExp[0] = -5;
    record.entityLevelExp[1] = 640;
    record.entityLevelExp[2] = 8;
    record.petExpCount = 77;
    record.playLevel = 42;
    storeMisc(record);

    PlayerMiscData& data = load();
    // The clock has not moved since the record was built, so Load has no time away to credit and
    // every field must come back unchanged.
    EXPECT_EQ(data.record(), record);
    // Below full a save stamps the current time, which here equals the stamp already in the
    // record, so the whole record can be compared.
    data.SaveTimeData();
    EXPECT_EQ(storedMisc(), record);
    // Nineteen fields of four bytes each.
    EXPECT_EQ(store().getDataForKey("playermiscdata").size(), 76u);
    EXPECT_EQ(load().record(), record);
}

TEST(PlayerMiscRecordTest, BytesAreLittleEndianInFieldOrder) {
    std::array<int32_t, PlayerMiscRecord::kFieldCount> fields{};
    // Each field gets its own value and the odd ones are negative, so swapped fields, reversed
    // bytes or a lost sign would show up.
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<int32_t>(0x01020300 + i) * (i % 2 ? -1 : 1);
    const PlayerMiscRecord record = PlayerMiscRecord::fromFields(fields);
    EXPECT_EQ(record.toFields(), fields);
    const std::vector<uint8_t> bytes = record.encode();
    ASSERT_EQ(bytes.size(), 76u);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Unsigned bits make the shifts below plain byte extraction for negative fields too.
        const uint32_t bits = static_cast<uint32_t>(fields[i]);
        for (std::size_t b = 0; b < 4; ++b)
            EXPECT_EQ(bytes[i * 4 + b], static_cast<uint8_t>(bits >> (8 * b))) << "field " << i << " byte " << b;
    }
    EXPECT_EQ(PlayerMiscRecord::decode(bytes), record);
    // A round trip would still pass if toFields and fromFields both used the same wrong order.
    // These lines tie named members to their positions; the three entity levels start at 7.
    EXPECT_EQ(record.energy, fields[0]);
    EXPECT_EQ(record.entityLevel[0], fields[7]);
    EXPECT_EQ(record.petExpCount, fields[13]);
    EXPECT_EQ(record.playLevel, fields[18]);
}

struct StoredLengthCase {
    const char* name;
    std::size_t length;
    int32_t energy, coin, playLevel;  // as decoded
};

class StoredLengthTest : public PlayerMiscDataTest, public ::testing::WithParamInterface<StoredLengthCase> {};

// The stored bytes (here byte j holds j + 1) are laid over a record of zeros:
// short values fill from the start, a cut field keeps its low bytes, bytes
// past 76 are ignored.
TEST_P(StoredLengthTest, ShortAndLongRecordsFillFromTheStart) {
    const StoredLengthCase& c = GetParam();
    std::vector<uint8_t> bytes(c.length);
    for (std::size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<uint8_t>(j + 1);
    const PlayerMiscRecord decoded = PlayerMiscRecord::decode(bytes);
    EXPECT_EQ(decoded.energy, c.energy);
    EXPECT_EQ(decoded.coin, c.coin);
    EXPECT_EQ(decoded.playLevel, c.playLevel);
    const auto fields = decoded.toFields();
    // Rounding up gives the first field with no stored byte at all: for 6 bytes (6 + 3) / 4 = 2,
    // as field 1 is cut but still partly filled. From there on the zeros must remain.
    for (std::size_t i = (c.length + 3) / 4; i < fields.size(); ++i) EXPECT_EQ(fields[i], 0) << "field " << i;

    // Loaded, the coins are as stored and the play level never drops below 1.
    GameManage::writeChoujiangTime();
    store().setDataForKey("playermiscdata", bytes);
    PlayerMiscData& data = load();
    EXPECT_EQ(data.GetCoin(), c.coin);
    EXPECT_EQ(data.getPlayLevel(), std::max(1, c.playLevel));
}

// Six bytes fill energy with 01 to 04 and leave coin only 05 and 06, read as 0x0605. The play
// level is the last field, bytes 72 to 75; at length 75 its high byte is missing, which gives
// 0x4B4A49 instead of 0x4C4B4A49.
INSTANTIATE_TEST_SUITE_P(Lengths, StoredLengthTest,
                         ::testing::Values(StoredLengthCase{"Empty", 0, 0, 0, 0},
                                           StoredLengthCase{"CutInsideEnergy", 3, 0x030201, 0, 0},
                                           StoredLengthCase{"CutInsideCoin", 6, 0x04030201, 0x0605, 0},
                                           StoredLengthCase{"TwoFields", 8, 0x04030201, 0x08070605, 0},
                                           StoredLengthCase{"OneByteShort", 75, 0x04030201, 0x08070605, 0x4B4A49},
                                           StoredLengthCase{"Exact", 76, 0x04030201, 0x08070605, 0x4C4B4A49},
                                           StoredLengthCase{"Longer", 200, 0x04030201, 0x08070605, 0x4C4B4A49}),
                         [](const ::testing::TestParamInfo<StoredLengthCase>& info) {
                             return std::string(info.param.name);
                         });

// Whatever the stored bytes, loading and playing on never leaves more than
// five hearts or a partial energy without a running refill.
TEST_F(PlayerMiscDataTest, GarbageRecordsLoadToSaneEnergy) {
    // The fixed seed repeats the same records on every run, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(12345);
    const std::vector<int32_t> extremes{INT_MIN, INT_MIN + 1, -1, 0, 1, 5, 1200, INT_MAX - 1, INT_MAX};
    for (int round = 0; round < 300; ++round) {
        // Lengths from 0 to 99 fall on both sides of the full 76 bytes.
        std::vector<uint8_t> bytes(random() % 100);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        // Random bits seldom land on limits, so every third round with a full-length record puts
        // extreme values into the energy and time fields, where the catch-up arithmetic could
        // overflow.
        if (round % 3 == 0 && bytes.size() >= 76) {
            PlayerMiscRecord record = PlayerMiscRecord::decode(bytes);
            record.energy = extremes[random() % extremes.size()];
            record.energyCountdown = extremes[random() % extremes.size()];
            record.energyFullCountdown = extremes[random() % extremes.size()];
            record.saveTime = extremes[random() % extremes.size()];
            record.energyFullTime = extremes[random() % extremes.size()];
            bytes = record.encode();
        }
        store().setDataForKey("playermiscdata", bytes);
        PlayerMiscData& data = load();
        ASSERT_LE(data.GetEnergy(), 5) << "round " << round;
        if (data.GetEnergy() < 5) {
            ASSERT_GE(data.GetEnergyCountdown(), 1) << "round " << round;
        }
        ASSERT_GE(data.getPlayLevel(), 1);
        data.OnTimeChangeWithOneSecond();
        data.AddEnergy(-1);
        data.AddCoin(INT_MAX);
        // Removing a negative amount adds it; INT_MIN + 1 is the lowest int whose negation,
        // INT_MAX, still fits.
        data.RemoveCoin(INT_MIN + 1);
        ASSERT_LE(data.GetEnergy(), 5);
    }
}

struct SoundCase {
    bool sound, music;
};

class SoundSwitchTest : public PlayerMiscDataTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSwitchTest, LoadAppliesStoredSwitchesAndSaveWritesThem) {
    const SoundCase& c = GetParam();
    store().setBoolForKey("bubblesound", c.sound);
    store().setBoolForKey("bubblemusic", c.music);
    // Music has to be playing before Load, so that the paused state checked below is the effect of
    // the stored switch.
    engine::AudioEngine::getInstance().playBackgroundMusic("map.mp3", true);
    load();
    EXPECT_EQ(GameManage::SoundOn, c.sound);
    EXPECT_EQ(GameManage::MusicOn, c.music);
    EXPECT_EQ(audio->effectsVolume(), c.sound ? 1.0f : 0.0f);
    EXPECT_EQ(audio->isMusicPaused(), !c.music);

    // Save takes the switches from the GameManage globals, so flipping those is enough to change
    // what is stored.
    GameManage::SoundOn = !c.sound;
    GameManage::MusicOn = !c.music;
    misc->Save();
    // The default passed is the old value, so a key that was not written would fail the check as
    // well.
    EXPECT_EQ(store().getBoolForKey("bubblesound", c.sound), !c.sound);
    EXPECT_EQ(store().getBoolForKey("bubblemusic", c.music), !c.music);
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest,
                         ::testing::Values(SoundCase{true, true}, SoundCase{false, false}, SoundCase{true, false},
                                           SoundCase{false, true}));

TEST_F(PlayerMiscDataTest, MissingSwitchesReadAsOn) {
    // Both start off, so finding them on afterwards proves that Load set them and did not just
    // leave them alone.
    GameManage::SoundOn = false;
    GameManage::MusicOn = false;
    load();
    EXPECT_TRUE(GameManage::SoundOn);
    EXPECT_TRUE(GameManage::MusicOn);
}

TEST_F(PlayerMiscDataTest, LotteryCountersResetOncePerDay) {
    PlayerMiscRecord record = savedNow(5, 0);
    record.freeCount = 0;
    record.choujiangStep = 3;
    storeMisc(record);
    // No lottery day has been written yet, so Load treats today as new: it gives one free draw,
    // sets the step to 0 and stores the date.
    PlayerMiscData& first = load();
    EXPECT_EQ(first.GetFreeCount(), 1);
    EXPECT_EQ(first.GetChoujiangStep(), 0);
    EXPECT_EQ(storedMisc().freeCount, 1) << "the new day is saved at once";
    EXPECT_EQ(store().getIntegerForKey("choujiangday", 0), 10);

    // Later the same day the counters are whatever was saved.
    record.freeCount = 0;
    record.choujiangStep = 2;
    storeMisc(record);
    clock->advance(3 * 3600);
    PlayerMiscData& sameDay = load();
    EXPECT_EQ(sameDay.GetFreeCount(), 0);
    EXPECT_EQ(sameDay.GetChoujiangStep(), 2);

    // The store still holds 0 free draws and step 2, so the values below can only come from the
    // new day's reset.
    clock->advance(24 * 3600);
    PlayerMiscData& nextDay = load();
    EXPECT_EQ(nextDay.GetFreeCount(), 1);
    EXPECT_EQ(nextDay.GetChoujiangStep(), 0);
    EXPECT_EQ(store().getIntegerForKey("choujiangday", 0), 11);
}

TEST_F(PlayerMiscDataTest, LoadRegistersWithTheTimerOnceAndLeavesOnDestruction) {
    PlayerMiscData& data = loadSavedNow(4, 600);
    // A second Load must not register with the timer again, or one second would take two off the
    // countdown.
    data.Load();
    runSeconds(1);
    EXPECT_EQ(data.GetEnergyCountdown(), 599) << "one tick a second however often it loaded";
    misc.reset();
    runSeconds(1);  // the timer must not call the freed part
    EXPECT_EQ(storedMisc().energyCountdown, 599);
    PlayerMiscData standalone;
    standalone.Load();
    EXPECT_EQ(standalone.GetEnergy(), 4) << "works without a timer";
}

TEST_F(PlayerMiscDataTest, EventsAreNotConsumed) { EXPECT_FALSE(load().ProcessEvent(GameEvent{3})); }

}  // namespace
