// The four daily clocks: stored and current dates compared component by
// component, the sign-in step cycle, and the keys they live under.
#include "game/support/GameStateFixture.h"

#include <functional>
#include <string>

namespace {

using game_testing::GameStateTest;

// One daily clock: check tells whether its event is due today, and write stores today's date as
// the last time it was taken.
struct DailyClock {
    const char* name;
    std::function<bool()> check;
    std::function<void()> write;
    const char* prefix;  // of the year, month and day keys
};

// The clocks keep their dates under separate prefixes, so the shared tests run the same cases on
// each of them.
const DailyClock kClocks[] = {
    {"sign-in", GameManage::checkSignInTime, GameManage::writeSignInTime, "signin"},
    {"lottery", GameManage::checkChoujiangTime, GameManage::writeChoujiangTime, "choujiang"},
    {"energy reward", GameManage::checkRewardEnergyTime, GameManage::writeRewardEnergyTime, "rewardenergy"},
    {"share reward", GameManage::checkShareRewardTime, GameManage::writeShareRewardTime, "sharereward"},
};

struct Date {
    int year, month, day;
};

struct ClockCase {
    Date stored;
    Date today;
    bool due;
    const char* why;
};

// A clock is due when the year, month or day is greater than the stored one, each compared on its
// own. After 20 May, 25 April is due because 25 > 20, while 19 April has nothing greater. The new
// year is due through its year alone, although its month and day are smaller.
const ClockCase kCases[] = {
    {{2015, 5, 20}, {2015, 5, 20}, false, "same day"},
    {{2015, 5, 20}, {2015, 5, 21}, true, "next day"},
    {{2015, 5, 20}, {2015, 4, 25}, true, "earlier date, but its day of month is greater"},
    {{2015, 5, 20}, {2015, 4, 19}, false, "earlier date, no component greater"},
    {{2015, 5, 20}, {2015, 5, 19}, false, "the day before"},
    {{2015, 12, 31}, {2016, 1, 1}, true, "year roll-over"},
    {{2016, 1, 31}, {2016, 2, 1}, true, "month roll-over"},
    {{2016, 3, 15}, {2016, 6, 2}, true, "later month, smaller day"},
    {{2016, 3, 15}, {2014, 2, 14}, false, "two years back"},
};

class DailyClockTest : public GameStateTest {};

TEST_F(DailyClockTest, WithNothingStoredEveryClockIsDue) {
    setToday(2015, 4, 25);
    for (const DailyClock& c : kClocks) EXPECT_TRUE(c.check()) << c.name;
}

TEST_F(DailyClockTest, StoredAndCurrentDatesAreComparedComponentByComponent) {
    for (const DailyClock& c : kClocks)
        for (const ClockCase& k : kCases) {
            // A fresh store for each pair keeps dates and sign-in steps of the previous case out
            // of the next.
            freshStore();
            // The stored date is produced by the clock's own write on that day, so the check reads
            // exactly what the game would have saved.
            setToday(k.stored.year, k.stored.month, k.stored.day);
            c.write();
            setToday(k.today.year, k.today.month, k.today.day);
            EXPECT_EQ(c.check(), k.due) << c.name << ": " << k.why;
        }
}

TEST_F(DailyClockTest, WritesStoreTheLocalDateUnderTheClocksKeys) {
    setToday(2015, 4, 25);
    for (const DailyClock& c : kClocks) {
        c.write();
        const std::string p = c.prefix;
        // The default of -1 is no valid date part, so a key that was never written cannot pass.
        EXPECT_EQ(store().getIntegerForKey(p + "year", -1), 2015) << c.name;
        EXPECT_EQ(store().getIntegerForKey(p + "month", -1), 4) << c.name;
        EXPECT_EQ(store().getIntegerForKey(p + "day", -1), 25) << c.name;
    }
    // 25 April 2015 was a Saturday.
    EXPECT_EQ(store().getIntegerForKey("signinweek", -1), 6);
}

TEST_F(DailyClockTest, SignInIsDueWhileNoWeekdayWasEverStored) {
    setToday(2015, 4, 25);
    store().setIntegerForKey("signinyear", 2015);
    store().setIntegerForKey("signinmonth", 4);
    store().setIntegerForKey("signinday", 25);
    // Year, month and day all match today, so only the missing weekday makes the sign-in due;
    // storing one ends that.
    EXPECT_TRUE(GameManage::checkSignInTime());
    store().setIntegerForKey("signinweek", 6);
    EXPECT_FALSE(GameManage::checkSignInTime());
}

TEST_F(DailyClockTest, SignInTwiceOnOneDayIsDueOnlyTheFirstTime) {
    setToday(2016, 8, 9);
    ASSERT_TRUE(GameManage::checkSignInTime());
    GameManage::writeSignInTime();
    EXPECT_FALSE(GameManage::checkSignInTime());
}

TEST_F(DailyClockTest, SevenSignInsFillTheCycleAndTheEighthStartsItAgain) {
    // The step grows by one with each sign-in, from an absent value to 7, and the eighth write
    // wraps it to 0. A reset is asked for only while it stands at 7.
    const int expectedSteps[] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (int i = 0; i < 8; ++i) {
        // Eight days in a row, 20 to 27 April, stay within one month, so the greater day alone
        // makes each sign-in due.
        setToday(2015, 4, 20 + i);
        ASSERT_TRUE(GameManage::checkSignInTime()) << "day " << i + 1;
        GameManage::writeSignInTime();
        EXPECT_EQ(store().getIntegerForKey("signinStep", -1), expectedSteps[i]) << "sign-in " << i + 1;
        EXPECT_EQ(GameManage::needResetSignInStep(), expectedSteps[i] == 7) << "sign-in " << i + 1;
    }
}

TEST_F(DailyClockTest, ResettingTheStepStartsTheCycleAtZero) {
    store().setIntegerForKey("signinStep", 7);
    ASSERT_TRUE(GameManage::needResetSignInStep());
    // After a reset the next sign-in gives 1; without it, the write after step 7 would give 0, so
    // the two ways of restarting differ by one sign-in.
    GameManage::resetSignInStep();
    EXPECT_EQ(store().getIntegerForKey("signinStep", -1), 0);
    EXPECT_FALSE(GameManage::needResetSignInStep());
    GameManage::writeSignInTime();
    EXPECT_EQ(store().getIntegerForKey("signinStep", -1), 1);
}

TEST_F(DailyClockTest, TheLotteryDayResetsTheLotteryStep) {
    // Taking the lottery's day clears its step as a side effect, whereas the sign-in write moves
    // its own step forward.
    store().setIntegerForKey("choujiangstep", 4);
    GameManage::writeChoujiangTime();
    EXPECT_EQ(store().getIntegerForKey("choujiangstep", -1), 0);
}

}  // namespace
