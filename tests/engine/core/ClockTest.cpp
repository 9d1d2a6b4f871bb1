/*
 * Checks the conversion between seconds since 1970 and calendar dates, and the clocks built on it.
 * Tables of known dates and a long comparison with the C library test dateFromUnixTime and
 * unixTimeFromDate in both directions. The ManualClock tests then move time, shift the local
 * offset and offer invalid dates. The last test swaps the process-wide current clock and puts the
 * system clock back.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using engine::LocalDate;
using engine::ManualClock;

// Readable form so a mismatch shows the whole date.
std::string show(const LocalDate& d) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d w%d %02d:%02d:%02d", d.year, d.month, d.day,
                  d.weekday, d.hour, d.minute, d.second);
    return text;
}

// Without a time the date means midnight. Weekdays count from Sunday as 0, so 1970-01-01, a
// Thursday, has 4.
LocalDate date(int y, int mo, int d, int wd, int h = 0, int mi = 0, int s = 0) {
    return LocalDate{y, mo, d, wd, h, mi, s};
}

struct DateCase {
    int64_t unixTime;
    LocalDate date;
};

TEST(ManualClock, UnixTimeToDateAndBack) {
    // Times before 1970 must round down, not toward zero: -1 is day -1 with 86399 seconds left
    // over, which is 23:59:59 on 1969-12-31.
    const std::vector<DateCase> cases = {
        {0, date(1970, 1, 1, 4)},
        {-1, date(1969, 12, 31, 3, 23, 59, 59)},
        {951782400, date(2000, 2, 29, 2)},                 // leap day of a year divisible by 400
        {1709210096, date(2024, 2, 29, 4, 12, 34, 56)},    // ordinary leap day
        {946684799, date(1999, 12, 31, 5, 23, 59, 59)},    // last second of a year
        {946684800, date(2000, 1, 1, 6)},                  // first second of the next
        {4107484800, date(2100, 2, 28, 0, 8)},             // 2100 is not a leap year...
        {4107571200, date(2100, 3, 1, 1, 8)},              // ...so March follows Feb 28
        {-2203891200, date(1900, 3, 1, 4)},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(show(c.date));
        EXPECT_EQ(show(engine::dateFromUnixTime(c.unixTime)), show(c.date));
        EXPECT_EQ(show(ManualClock(c.unixTime).localDate()), show(c.date));
        EXPECT_EQ(engine::unixTimeFromDate(c.date), c.unixTime);
    }
}

TEST(ManualClock, AgreesWithTheCLibraryOverTwoCenturies) {
    // gmtime_r is an independent reference; the odd step walks through every
    // time of day and every weekday.
    for (int64_t t = -2208988800; t < 4102444800; t += 86400 * 3 + 3607) {
        std::time_t raw = static_cast<std::time_t>(t);
        std::tm ref{};
        ASSERT_NE(gmtime_r(&raw, &ref), nullptr);
        // tm_year counts from 1900 and tm_mon from 0, while LocalDate holds the full year and
        // months 1 to 12. The weekday needs no change.
        const LocalDate expected = date(ref.tm_year + 1900, ref.tm_mon + 1, ref.tm_mday, ref.tm_wday,
                                        ref.tm_hour, ref.tm_min, ref.tm_sec);
        const LocalDate got = engine::dateFromUnixTime(t);
        // A wrong rule would fail at thousands of steps, so the assert stops at the first one.
        ASSERT_EQ(show(got), show(expected)) << "t=" << t;
        ASSERT_EQ(engine::unixTimeFromDate(got), t);
    }
}

TEST(ManualClock, AdvanceCrossesDayMonthAndYearBoundaries) {
    struct Case { LocalDate start; int64_t seconds; LocalDate expected; };
    // The last case crosses the whole leap year 2024: 366 days are 52 weeks and 2 days, so Monday
    // (1) becomes Wednesday (3).
    const std::vector<Case> cases = {
        {date(2023, 12, 31, 0, 23, 59, 30), 30, date(2024, 1, 1, 1)},
        {date(2024, 2, 28, 3, 12), 86400, date(2024, 2, 29, 4, 12)},
        {date(2023, 2, 28, 2, 12), 86400, date(2023, 3, 1, 3, 12)},
        {date(2024, 3, 1, 5), -1, date(2024, 2, 29, 4, 23, 59, 59)},
        {date(2024, 1, 1, 1), 366 * 86400, date(2025, 1, 1, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.start));
        ManualClock clock(engine::unixTimeFromDate(c.start));
        clock.advance(c.seconds);
        EXPECT_EQ(show(clock.localDate()), show(c.expected));
        EXPECT_EQ(clock.unixTime(), engine::unixTimeFromDate(c.start) + c.seconds);
    }
}

TEST(ManualClock, SetLocalDateActsAsATimeZoneOffset) {
    ManualClock clock(1709251200);  // 2024-03-01 00:00 UTC
    // The weekday given is wrong on purpose: it follows from the date.
    clock.setLocalDate(date(2024, 2, 29, 0, 23, 30));
    // Setting the local date leaves the Unix time alone and moves the offset instead. 23:30 on 29
    // February is 1800 seconds before midnight of 1 March, hence -1800.
    EXPECT_EQ(clock.unixTime(), 1709251200);
    EXPECT_EQ(show(clock.localDate()), show(date(2024, 2, 29, 4, 23, 30)));
    EXPECT_EQ(clock.utcOffset(), -1800);
    clock.advance(1800);
    EXPECT_EQ(show(clock.localDate()), show(date(2024, 3, 1, 5)));
    // The offset outlives a new Unix time: 0 minus 1800 seconds is 23:30 on the day before 1970
    // began.
    clock.setUnixTime(0);
    EXPECT_EQ(show(clock.localDate()), show(date(1969, 12, 31, 3, 23, 30)));
}

TEST(ManualClock, InvalidDatesAreReportedAndIgnored) {
    // Each date breaks one range: a day its month lacks, a month of 0 or 13, a day of 0, or an
    // hour, minute or second outside its limits. The weekday is 0 throughout and plays no part in
    // validity.
    const std::vector<LocalDate> invalid = {
        date(2023, 2, 29, 0), date(1900, 2, 29, 0), date(2024, 2, 30, 0), date(2024, 4, 31, 0),
        date(2024, 0, 1, 0),  date(2024, 13, 1, 0), date(2024, 1, 0, 0),  date(2024, 1, 1, 0, 24),
        date(2024, 1, 1, 0, 0, 60), date(2024, 1, 1, 0, 0, 0, 60), date(2024, 1, 1, 0, -1),
    };
    for (const LocalDate& d : invalid) {
        SCOPED_TRACE(show(d));
        EXPECT_FALSE(engine::isValidDate(d));
        ManualClock clock(1000);
        testing::internal::CaptureStderr();
        clock.setLocalDate(d);
        const std::string err = testing::internal::GetCapturedStderr();
        // Needed beside the next check: for empty output, find and size() - 1 both give the
        // largest size_t and would compare equal.
        EXPECT_NE(err.find('\n'), std::string::npos);
        EXPECT_EQ(err.find('\n'), err.size() - 1);  // exactly one line
        // A refused date must leave the clock as it was, still on UTC and at second 1000.
        EXPECT_EQ(clock.utcOffset(), 0);
        EXPECT_EQ(show(clock.localDate()), show(engine::dateFromUnixTime(1000)));
    }
    EXPECT_TRUE(engine::isValidDate(date(2000, 2, 29, 0)));
    EXPECT_TRUE(engine::isValidDate(date(2024, 12, 31, 0, 23, 59, 59)));
}

TEST(ClockCurrent, CanBeReplacedAndRestored) {
    auto manual = std::make_shared<ManualClock>(1234);
    engine::Clock::setCurrent(manual);
    EXPECT_EQ(&engine::Clock::current(), manual.get());
    manual->advance(6);
    EXPECT_EQ(engine::Clock::current().unixTime(), 1240);
    // Null brings back a SystemClock. The current clock is shared by the process, so leaving the
    // manual one in place would freeze time for later tests.
    engine::Clock::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<engine::SystemClock*>(&engine::Clock::current()), nullptr);
}

}  // namespace
