#pragma once
// The game's time conventions: Unix milliseconds, whole seconds since 1970, day boundaries,
// week numbers, duration texts and the time-stamp texts of the analytics services.
//
//   std::int64_t now = DateTimeUtils::GetUtcTimestamp();                // UTC Unix ms
//   std::string today = DateTimeUtils::YmdDateTimeToString(DateTimeUtils::GetCurrentDateTime());
//
// Every reading of "now" goes through one clock, which tests can fix (SetUtcNowForTests) along
// with the local zone (SetLocalOffsetForTests); app facts and sessions read it the same way.
// Any thread.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace QxFramework {

// Which clock a date-time's fields are read on.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and clock time from 0001-01-01 to 9999-12-31, in 100-nanosecond ticks, with
// a zone marker. Comparisons and differences use the fields as they are, whatever the markers;
// only ToUniversalTime and ToLocalTime convert.
class DateTime {
public:
    // 100-nanosecond units.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerDay = 86400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3652059 * TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

    // 0001-01-01 00:00:00, without zone marker.
    constexpr DateTime() = default;
    // std::out_of_range for fields that name no date-time in range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // std::out_of_range outside 0 to MaxTicks.
    static constexpr DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
        return DateTime(ticks, kind, 0);
    }

    // The clock's current time, marked UTC / marked local.
    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday to 6 Saturday
    int DayOfYear() const;  // 1 to 366
    // The same day at 00:00, same marker.
    DateTime Date() const;

    // std::out_of_range when the result leaves the range.
    DateTime Add(Duration d) const;
    DateTime AddMilliseconds(std::int64_t ms) const;
    DateTime AddSeconds(std::int64_t s) const;
    DateTime AddDays(std::int64_t days) const;
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind, 0); }

    // UTC as is; local and unmarked values are read as local time.
    DateTime ToUniversalTime() const;
    // Local as is; UTC and unmarked values are read as UTC.
    DateTime ToLocalTime() const;

    friend constexpr Duration operator-(const DateTime& a, const DateTime& b) {
        return Duration(a.ticks_ - b.ticks_);
    }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// A bad argument; ParamName() names it.
class DateTimeArgumentError : public std::invalid_argument {
public:
    DateTimeArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A text that does not match the expected date format.
class DateTimeFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TimeUnit { Second = 0, Minute = 1, Hour = 2, Day = 3 };

class DateTimeUtils {
public:
    DateTimeUtils() = delete;

    static constexpr DateTime UnixEpoch = DateTime::FromTicks(621355968000000000);
    static constexpr DateTime dtStart = UnixEpoch;
    static constexpr std::int64_t OneDay = 86400000;
    static constexpr std::int64_t OneHour = 3600000;
    static constexpr std::int64_t OneMinute = 60000;

    // Unix milliseconds of the current UTC time.
    static std::int64_t GetUtcTimestamp();
    // Whole milliseconds (truncated) from UnixEpoch to the fields of `dateTime`, unconverted.
    // DateTimeArgumentError ("dateTime") for a time before the epoch.
    static std::int64_t DateTimeToUnixMs(const DateTime& dateTime);
    // UnixEpoch + unixMs, without zone marker.
    static DateTime UnixMsToDateTime(std::int64_t unixMs);
    // Whole seconds (truncated) from 1970-01-01 00:00 UTC to `date` converted to UTC (an
    // unmarked value counts as local). Held to the 32-bit range.
    static std::int32_t Since1970(const DateTime& date);
    // Milliseconds from dtStart to the fields of `dt`, rounded to the nearest (halves to even).
    static std::int64_t ConvertDataTimeToLong(const DateTime& dt);
    static std::int64_t GetUtcNowTimeStamp();
    // Local wall-clock milliseconds since 1970: not a UTC time stamp.
    static std::int64_t GetCurrentTimestamp();
    static DateTime GetCurrentDateTime();
    // 1970-01-01 00:00 UTC + d ms, marked UTC; ConvertUtcLongToDateTime: the same in local time.
    static DateTime ConvertLongToDateTime(std::int64_t d);
    static DateTime ConvertUtcLongToDateTime(std::int64_t d);
    // The same calendar date at 00:00:00 / 23:59:59, without zone marker.
    static DateTime ToStartOfDay(const DateTime& date);
    static DateTime ToJustBeforeEndOfDay(const DateTime& date);
    // "yyyyMMdd".
    static std::string YmdDateTimeToString(const DateTime& date);
    // Exactly eight digits of a valid date, else DateTimeFormatError.
    static DateTime YmdStringToDateTime(const std::string& dateString);
    // Weeks start on Sunday; week 1 holds January 1.
    static int GetWeekOfYear(const DateTime& date);
    // (max - min) / the unit's length, truncated toward zero, held to the 32-bit range.
    static std::int32_t TimeInterval(std::int64_t min, std::int64_t max, TimeUnit unit);
    static std::int32_t TimeInterval(const DateTime& min, const DateTime& max, TimeUnit unit);
    static std::int32_t TimeInterval(std::int64_t min, TimeUnit unit);  // max = GetUtcTimestamp()
    // Unit length in ms; a value outside the enum gives 1.
    static std::int64_t GetUnit(TimeUnit unit);
    // "mm:ss" below an hour, "hh:mm:ss" up to 99 hours, "h:mm:ss" above; "00:00" below 1.
    static std::string SecToTime(std::int64_t durationSeconds);
    // "yyyy-MM-ddTHH:mm:ssZ" / "yyyy-MM-ddTHH:mm:ss.fffZ" of the fields as they are: pass a UTC time.
    static std::string ToEsString(const DateTime& time);
    static std::string ToEsMillSecondsString(const DateTime& time);

    // The offset of local time from UTC at the UTC instant `utc` (daylight saving included).
    static std::chrono::seconds LocalOffsetAt(const DateTime& utc);

    // Tests only: the clock stands at `unixMs` (UTC) until moved again or reset.
    static void SetUtcNowForTests(std::int64_t unixMs);
    // Tests only: moves the clock on by `ms` (fixing it at the current time first when it runs).
    static void AdvanceUtcNowForTests(std::int64_t ms);
    // Tests only: local time is UTC + `offset` at every instant, until reset.
    static void SetLocalOffsetForTests(std::chrono::seconds offset);
    // Tests only: back to the system clock and zone.
    static void ResetClockForTests();

private:
    static constexpr const char* _ymdFormat = "yyyyMMdd";
};

}  // namespace QxFramework
