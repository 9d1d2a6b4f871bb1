#pragma once
#include <cstdint>
#include <memory>

namespace engine {

/// A calendar date and wall-clock time.
struct LocalDate {
    int year = 1970;
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int weekday = 4;  // 0 = Sunday .. 6 = Saturday
    int hour = 0, minute = 0, second = 0;

    bool operator==(const LocalDate& o) const {
        return year == o.year && month == o.month && day == o.day && weekday == o.weekday &&
               hour == o.hour && minute == o.minute && second == o.second;
    }
    bool operator!=(const LocalDate& o) const { return !(*this == o); }
};

/// The UTC date of a unix time (proleptic Gregorian, any sign).
LocalDate dateFromUnixTime(int64_t unixTime);
/// The unix time of a UTC date; `weekday` is not read. An invalid date is
/// reported and gives 0.
int64_t unixTimeFromDate(const LocalDate& date);
/// Month 1-12, a day that exists in that month, hour 0-23, minute and second 0-59.
/// `weekday` is not checked: it follows from the date.
bool isValidDate(const LocalDate& date);

/// Where the engine gets the time of day from, so game rules that depend on
/// dates (daily rewards, streaks) can be tested with a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t unixTime() const = 0;
    /// The date and time of day where the player is.
    virtual LocalDate localDate() const = 0;

    /// The process-wide clock (a SystemClock unless replaced). The reference
    /// stays valid until the next setCurrent.
    static Clock& current();
    /// Replaces the process-wide clock; null restores the system clock.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

/// The operating system's clock and time zone.
class SystemClock : public Clock {
public:
    int64_t unixTime() const override;
    LocalDate localDate() const override;
};

/// A clock that moves only when told to. The local date is the UTC date of
/// the unix time plus an offset (0 by default), like a fixed time zone, so
/// advance() and setUnixTime() move both together.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t unixTime = 0) : unixTime_(unixTime) {}

    int64_t unixTime() const override { return unixTime_; }
    LocalDate localDate() const override;

    void setUnixTime(int64_t unixTime) { unixTime_ = unixTime; }
    /// Moves time on (or back, when negative).
    void advance(int64_t seconds) { unixTime_ += seconds; }
    /// Makes localDate() give `date` now, keeping unixTime(): the difference
    /// becomes the offset. The weekday is taken from the date, not from
    /// `date.weekday`. An invalid date is reported and ignored.
    void setLocalDate(const LocalDate& date);
    /// Seconds the local time is ahead of UTC.
    void setUtcOffset(int64_t seconds) { utcOffset_ = seconds; }
    int64_t utcOffset() const { return utcOffset_; }

private:
    int64_t unixTime_;
    int64_t utcOffset_ = 0;
};

}  // namespace engine
