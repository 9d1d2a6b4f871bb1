/*
 * Converts between unix seconds and calendar dates, and supplies the process-wide clock. Both
 * directions go through a day count relative to 1970-01-01, split into 400-year eras. The manual
 * clock builds its local date from the same conversions, while the system clock asks the operating
 * system and falls back to them in UTC.
 */
#include "engine/core/Clock.h"

#include "engine/base/Log.h"

#include <ctime>

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Division and remainder rounding towards minus infinity, so dates before
// 1970 come out right.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1-12, as it indexes the table directly.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The calendar repeats every 400 years (146097 days). Counting years from
// March makes the leap day the last day of the year, so the day of the year
// follows from the month by a fixed formula.
constexpr int64_t kDaysPer400Years = 146097;
// Days from 0000-03-01 to 1970-01-01.
constexpr int64_t kEpochShift = 719468;

// Example: 1970-01-01 counts as year 1969 from March, so era 4, yearOfEra 369, dayOfYear 306 and
// dayOfEra 135080. 4 * 146097 + 135080 - 719468 = 0.
int64_t daysFromCivil(int64_t year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;                       // 0..399
    const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;  // 0..11
    // From March, month lengths repeat as 31, 30, 31, 30, 31, which is 153 days per five months.
    // April (1) gives 155 / 5 = 31 days before it.
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // 0..365
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - kEpochShift;
}

void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    const int64_t shifted = days + kEpochShift;
    const int64_t era = floorDiv(shifted, kDaysPer400Years);
    const int64_t dayOfEra = shifted - era * kDaysPer400Years;  // 0..146096
    // Takes out the leap days so that a division by 365 gives the year. The last day of an era,
    // 146096, becomes 146096 - 100 + 4 - 1 = 145999, hence year 399 and not 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // 0..399
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // 0..11
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

LocalDate dateFromUnixTime(int64_t unixTime) {
    // Rounding down keeps secondOfDay in 0..86399 before 1970 as well: -1 gives day -1 and second
    // 86399, which is 1969-12-31 23:59:59.
    const int64_t days = floorDiv(unixTime, kSecondsPerDay);
    const int64_t secondOfDay = unixTime - days * kSecondsPerDay;
    LocalDate date;
    int64_t year = 0;
    civilFromDays(days, year, date.month, date.day);
    date.year = static_cast<int>(year);
    date.weekday = static_cast<int>(floorMod(days + 4, 7));  // 1970-01-01 was a Thursday
    date.hour = static_cast<int>(secondOfDay / 3600);
    date.minute = static_cast<int>(secondOfDay / 60 % 60);
    date.second = static_cast<int>(secondOfDay % 60);
    return date;
}

int64_t unixTimeFromDate(const LocalDate& date) {
    if (!isValidDate(date)) {
        logError("clock: invalid date %04d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                 date.day, date.hour, date.minute, date.second);
        return 0;
    }
    return daysFromCivil(date.year, date.month, date.day) * kSecondsPerDay + date.hour * 3600 +
           date.minute * 60 + date.second;
}

bool isValidDate(const LocalDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month) && date.hour >= 0 && date.hour <= 23 &&
           date.minute >= 0 && date.minute <= 59 && date.second >= 0 && date.second <= 59;
}

// --- Clock::current ---

namespace {
// Created on first use, so it also works during static initialisation. setCurrent never stores
// null, which lets current() dereference without a check.
std::shared_ptr<Clock>& currentClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

Clock& Clock::current() { return *currentClock(); }

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    currentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

// --- SystemClock ---

int64_t SystemClock::unixTime() const { return static_cast<int64_t>(std::time(nullptr)); }

LocalDate SystemClock::localDate() const {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (!localtime_r(&now, &parts)) {
        logError("clock: local time unavailable, using UTC");
        return dateFromUnixTime(static_cast<int64_t>(now));
    }
    LocalDate date;
    // tm_year counts from 1900 and tm_mon from 0.
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.day = parts.tm_mday;
    date.weekday = parts.tm_wday;
    date.hour = parts.tm_hour;
    date.minute = parts.tm_min;
    date.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;  // a leap second shows as :59
    return date;
}

// --- ManualClock ---

LocalDate ManualClock::localDate() const { return dateFromUnixTime(unixTime_ + utcOffset_); }

void ManualClock::setLocalDate(const LocalDate& date) {
    if (!isValidDate(date)) {
        logError("clock: invalid local date %04d-%02d-%02d %02d:%02d:%02d ignored", date.year,
                 date.month, date.day, date.hour, date.minute, date.second);
        return;
    }
    // Measured from unixTime_ alone, so it replaces an earlier offset. At unix time 0, a date of
    // 1970-01-01 01:00:00 gives 3600.
    utcOffset_ = unixTimeFromDate(date) - unixTime_;
}

}  // namespace engine
