// The four daily clocks of GameManage. Each compares the stored year, month
// and day with today's one by one (any component greater counts), not as
// one date, so a clock also answers true when only the day of month is
// greater than the stored one.
#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "game/state/GameManage.h"

#include <string>

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

bool dayHasPassed(const std::string& prefix) {
    const engine::LocalDate now = engine::Clock::current().localDate();
    const int year = store().getIntegerForKey(prefix + "year", 0);
    const int month = store().getIntegerForKey(prefix + "month", 0);
    const int day = store().getIntegerForKey(prefix + "day", 0);
    return now.year > year || now.month > month || now.day > day;
}

void storeToday(const std::string& prefix, const engine::LocalDate& now) {
    store().setIntegerForKey(prefix + "year", now.year);
    store().setIntegerForKey(prefix + "month", now.month);
    store().setIntegerForKey(prefix + "day", now.day);
}

}  // namespace

bool GameManage::checkSignInTime() {
    if (store().getIntegerForKey("signinweek", -1) == -1) return true;
    return dayHasPassed("signin");
}

void GameManage::writeSignInTime() {
    const int step = store().getIntegerForKey("signinStep", 0);
    const engine::LocalDate now = engine::Clock::current().localDate();
    storeToday("signin", now);
    store().setIntegerForKey("signinweek", now.weekday);
    // The step runs 1, 2, ... 7, then starts again at 0.
    store().setIntegerForKey("signinStep", step + 1 > 7 ? 0 : step + 1);
}

bool GameManage::needResetSignInStep() { return store().getIntegerForKey("signinStep", 0) > 6; }

void GameManage::resetSignInStep() { store().setIntegerForKey("signinStep", 0); }

bool GameManage::checkChoujiangTime() { return dayHasPassed("choujiang"); }

void GameManage::writeChoujiangTime() {
    storeToday("choujiang", engine::Clock::current().localDate());
    store().setIntegerForKey("choujiangstep", 0);
}

bool GameManage::checkRewardEnergyTime() { return dayHasPassed("rewardenergy"); }

void GameManage::writeRewardEnergyTime() { storeToday("rewardenergy", engine::Clock::current().localDate()); }

bool GameManage::checkShareRewardTime() { return dayHasPassed("sharereward"); }

void GameManage::writeShareRewardTime() { storeToday("sharereward", engine::Clock::current().localDate()); }
