/*
 * Implements a calendar date as a count of ticks since 0001-01-01, with the conversions to and
 * from Unix time, text and local time built on it. Calendar fields are computed from the ticks on
 * each call through CivilOf and TicksOfDay. "Now" and the local offset come from the system unless
 * a test has fixed them through the atomics below; DateTime::UtcNow and OffsetTicksAtUtc are the
 * two places that choose. Arithmetic that could leave the range either throws or is clamped,
 * depending on the function.
 */
#include "core/platform/date_time_utils.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <limits>

namespace QxFramework {
namespace {

using namespace std::chrono;

constexpr std::int64_t kUnixEpochTicks = DateTimeUtils::UnixEpoch.Ticks();
// Day zero of the tick count, so tick 0 is midnight on this date.
constexpr sys_days kDayOne = sys_days{year{1} / January / 1};

// The clock. Fixed values are published as atomics so that any thread may read "now".
std::atomic<bool> g_fixedNow{false};
std::atomic<std::int64_t> g_nowUnixMs{0};
std::atomic<bool> g_fixedOffset{false};
std::atomic<std::int64_t> g_offsetSeconds{0};

// Expects ticks of zero or more: the division cuts towards zero and would put a negative count on
// the wrong day.
year_month_day CivilOf(std::int64_t ticks) {
    return year_month_day{kDayOne + days(ticks / DateTime::TicksPerDay)};
}

std::int64_t TicksOfDay(std::int64_t ticks) {
    return ticks % DateTime::TicksPerDay;
}

// Takes 128 bits so that callers can pass the difference of two 64-bit values without overflow,
// and saturates instead of wrapping.
std::int32_t Clamp32(__int128 value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The system zone's offset at a UTC instant given in Unix seconds.
std::int64_t SystemOffsetSeconds(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // Seconds east of UTC, including daylight saving at that instant. A time the library cannot
    // convert counts as UTC.
    return local.tm_gmtoff;
}

// Rounds down where / cuts towards zero: for -15 and 10 the quotient is -1 with a remainder, so
// the result is -2. Instants before 1970 need this to land in the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t OffsetTicksAtUtc(std::int64_t utcTicks) {
    if (g_fixedOffset.load()) return g_offsetSeconds.load() * DateTime::TicksPerSecond;
    return SystemOffsetSeconds(FloorDiv(utcTicks - kUnixEpochTicks, DateTime::TicksPerSecond)) *
           DateTime::TicksPerSecond;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

std::string Format(const char* format, auto... values) {
    char buffer[64];
    // snprintf returns the full length even when it cuts the text, so each format has to stay
    // below 64 characters; the longest here, with milliseconds, gives 24.
    int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

// --- DateTime --------------------------------------------------------------------------------

DateTime::DateTime(int y, int mo, int d, int h, int mi, int s, int ms, DateTimeKind kind) : kind_(kind) {
    if (y < 1 || y > 9999) throw std::out_of_range("DateTime: year out of range");
    year_month_day ymd{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    if (mo < 1 || mo > 12 || d < 1 || !ymd.ok()) throw std::out_of_range("DateTime: no such date");
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        throw std::out_of_range("DateTime: no such time of day");
    // Whole days since day zero plus the time of day. 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3723
    // seconds; 60LL keeps the arithmetic in 64 bits.
    ticks_ = (sys_days{ymd} - kDayOne).count() * TicksPerDay + ((h * 60LL + mi) * 60 + s) * TicksPerSecond +
             ms * TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    // ConvertLongToDateTime marks its result as UTC, so both branches return the same kind and
    // Now() can convert either.
    if (g_fixedNow.load()) return DateTimeUtils::ConvertLongToDateTime(g_nowUnixMs.load());
    auto since = duration_cast<Duration>(system_clock::now().time_since_epoch());
    return FromTicks(ClampTicks(kUnixEpochTicks + since.count()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(ticks_) / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(TicksOfDay(ticks_) / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(ticks_) / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    // Needs no TicksOfDay, because a day is a whole number of seconds and drops out of the
    // remainder.
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // 0 is Sunday. Tick 0 gives (0 + 1) % 7 = 1, Monday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    year_month_day ymd = CivilOf(ticks_);
    // Counts from 1: 1 January is 0 days after itself and gives 1, and 31 December of a leap year
    // gives 366.
    return static_cast<int>((sys_days{ymd} - sys_days{ymd.year() / January / 1}).count()) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - TicksOfDay(ticks_), kind_, 0);
}

DateTime DateTime::Add(Duration d) const {
    std::int64_t ticks = 0;
    // Signed overflow is undefined in C++, so the sum is checked as it is made. The kind carries
    // over to the result.
    if (__builtin_add_overflow(ticks_, d.count(), &ticks))
        throw std::out_of_range("DateTime: result out of range");
    return FromTicks(ticks, kind_);
}

namespace {
// Ticks of `count` units; std::out_of_range when that cannot be a distance between two dates.
std::int64_t TicksOf(std::int64_t count, std::int64_t ticksPerUnit) {
    std::int64_t ticks = 0;
    // Catches counts too large to express in ticks; Add then checks the sum with the date itself.
    if (__builtin_mul_overflow(count, ticksPerUnit, &ticks))
        throw std::out_of_range("DateTime: result out of range");
    return ticks;
}
}  // namespace

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
    return Add(Duration(TicksOf(ms, TicksPerMillisecond)));
}
DateTime DateTime::AddSeconds(std::int64_t s) const {
    return Add(Duration(TicksOf(s, TicksPerSecond)));
}
DateTime DateTime::AddDays(std::int64_t days) const {
    return Add(Duration(TicksOf(days, TicksPerDay)));
}

// An Unspecified date is treated as local time here, but as UTC in ToLocalTime.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset that applies at the local time itself: guess from the fields, then correct
    // with the offset at the instant that guess gives (daylight-saving edges).
    std::int64_t offset = OffsetTicksAtUtc(ticks_);
    // Take a zone that goes from -5 h to -4 h at 07:00 UTC, and local 03:30 that day. The guess
    // reads 03:30 as UTC and finds -5 h, giving 08:30 UTC; the offset there is -4 h, so the result
    // is 07:30 UTC.
    std::int64_t corrected = OffsetTicksAtUtc(ClampTicks(ticks_ - offset));
    return DateTime(ClampTicks(ticks_ - corrected), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The clamp keeps dates near either end of the calendar in range when the offset would push
    // them over it.
    return DateTime(ClampTicks(ticks_ + OffsetTicksAtUtc(ticks_)), DateTimeKind::Local, 0);
}

// --- DateTimeUtils ---------------------------------------------------------------------------

std::int64_t DateTimeUtils::GetUtcTimestamp() {
    return DateTimeToUnixMs(DateTime::UtcNow());
}

std::int64_t DateTimeUtils::DateTimeToUnixMs(const DateTime& dateTime) {
    if (dateTime < UnixEpoch)
        throw DateTimeArgumentError("DateTime value may not be before the epoch", "dateTime");
    // Drops the part below a millisecond, so 2.6 ms gives 2, whereas ConvertDataTimeToLong rounds
    // it to 3.
    return (dateTime - UnixEpoch).count() / DateTime::TicksPerMillisecond;
}

DateTime DateTimeUtils::UnixMsToDateTime(std::int64_t unixMs) {
    return UnixEpoch.AddMilliseconds(unixMs);
}

// Whole seconds, cut towards zero, so half a second before the epoch gives 0. From January 2038 on
// the result stays at the 32-bit maximum.
std::int32_t DateTimeUtils::Since1970(const DateTime& date) {
    return Clamp32((date.ToUniversalTime().Ticks() - kUnixEpochTicks) / DateTime::TicksPerSecond);
}

std::int64_t DateTimeUtils::ConvertDataTimeToLong(const DateTime& dt) {
    std::int64_t ticks = (dt - dtStart).count();
    std::int64_t ms = ticks / DateTime::TicksPerMillisecond;
    std::int64_t rest = ticks % DateTime::TicksPerMillisecond;
    std::int64_t half = DateTime::TicksPerMillisecond / 2;
    std::int64_t away = rest < 0 ? -1 : 1;
    std::int64_t size = rest < 0 ? -rest : rest;
    // Rounds to the nearest millisecond, with exact halves going to the even one: 2.5 gives 2, 3.5
    // gives 4 and -3.5 gives -4. The remainder has the sign of the ticks, so away points from
    // zero.
    if (size > half || (size == half && ms % 2 != 0)) ms += away;
    return ms;
}

std::int64_t DateTimeUtils::GetUtcNowTimeStamp() {
    return ConvertDataTimeToLong(DateTime::UtcNow());
}

std::int64_t DateTimeUtils::GetCurrentTimestamp() {
    return ConvertDataTimeToLong(GetCurrentDateTime());
}

DateTime DateTimeUtils::GetCurrentDateTime() {
    return DateTime::Now();
}

DateTime DateTimeUtils::ConvertLongToDateTime(std::int64_t d) {
    // The kind is set before adding, as Add passes it on to the result.
    return UnixEpoch.SpecifyKind(DateTimeKind::Utc).AddMilliseconds(d);
}

DateTime DateTimeUtils::ConvertUtcLongToDateTime(std::int64_t d) {
    return ConvertLongToDateTime(d).ToLocalTime();
}

DateTime DateTimeUtils::ToStartOfDay(const DateTime& date) {
    return date.Date().SpecifyKind(DateTimeKind::Unspecified);
}

DateTime DateTimeUtils::ToJustBeforeEndOfDay(const DateTime& date) {
    // 86399 is one second less than a day, so the result is 23:59:59 with no fraction; times
    // within that last second lie after it.
    return ToStartOfDay(date).AddSeconds(86399);
}

std::string DateTimeUtils::YmdDateTimeToString(const DateTime& date) {
    return Format("%04d%02d%02d", date.Year(), date.Month(), date.Day());
}

DateTime DateTimeUtils::YmdStringToDateTime(const std::string& dateString) {
    auto fail = [&] {
        return DateTimeFormatError("String '" + dateString + "' was not recognized as a valid DateTime (" +
                                   _ymdFormat + ").");
    };
    if (dateString.size() != 8) throw fail();
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        // Checked by hand so that signs and spaces, which a library number parser might accept,
        // are refused.
        if (dateString[i] < '0' || dateString[i] > '9') throw fail();
        digits[i] = dateString[i] - '0';
    }
    int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    int m = digits[4] * 10 + digits[5];
    int d = digits[6] * 10 + digits[7];
    try {
        // The constructor knows the calendar: "20240229" passes, while "20230229" throws and is
        // reported as a format error like the others.
        return DateTime(y, m, d);
    } catch (const std::out_of_range&) {
        throw fail();
    }
}

int DateTimeUtils::GetWeekOfYear(const DateTime& date) {
    int dayOfYear = date.DayOfYear() - 1;
    // Steps back from the date's weekday to that of 1 January. For Sunday 2024-01-07, dayOfYear is
    // 6 and the result is ((0 - 6) % 7 + 7) % 7 = 1, Monday.
    int jan1 = ((date.DayOfWeek() - dayOfYear % 7) % 7 + 7) % 7;  // 0 Sunday
    // Weeks start on Sunday and week 1 holds 1 January. For 2024-01-07 this is (6 + 1) / 7 + 1 =
    // 2, for the day before (5 + 1) / 7 + 1 = 1.
    return (dayOfYear + jan1) / 7 + 1;
}

std::int32_t DateTimeUtils::TimeInterval(std::int64_t min, std::int64_t max, TimeUnit unit) {
    // Counts whole units, cut towards zero: 1999 ms is 1 second and -1999 ms is -1. The result is
    // negative when max lies before min.
    return Clamp32((static_cast<__int128>(max) - min) / GetUnit(unit));
}

std::int32_t DateTimeUtils::TimeInterval(const DateTime& min, const DateTime& max, TimeUnit unit) {
    return TimeInterval(ConvertDataTimeToLong(min), ConvertDataTimeToLong(max), unit);
}

std::int32_t DateTimeUtils::TimeInterval(std::int64_t min, TimeUnit unit) {
    return TimeInterval(min, GetUtcTimestamp(), unit);
}

std::int64_t DateTimeUtils::GetUnit(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Second:
            return 1000;
        case TimeUnit::Minute:
            return OneMinute;
        case TimeUnit::Hour:
            return OneHour;
        case TimeUnit::Day:
            return OneDay;
    }
    // A value outside the enum counts in milliseconds, which also keeps TimeInterval from dividing
    // by zero.
    return 1;
}

std::string DateTimeUtils::SecToTime(std::int64_t durationSeconds) {
    // Zero and negative durations both end here, so the divisions below see only positive values.
    if (durationSeconds < 1) return "00:00";
    long long h = durationSeconds / 3600;
    long long m = durationSeconds % 3600 / 60;
    long long s = durationSeconds % 60;
    // 360000 seconds gives "100:00:00", 3661 gives "01:01:01" and 59 gives "00:59".
    if (h > 99) return Format("%lld:%02lld:%02lld", h, m, s);
    if (h > 0) return Format("%02lld:%02lld:%02lld", h, m, s);
    return Format("%02lld:%02lld", m, s);
}

std::string DateTimeUtils::ToEsString(const DateTime& time) {
    // The Z is added to the fields as they stand, without conversion, so the caller passes a UTC
    // time.
    return Format("%04d-%02d-%02dT%02d:%02d:%02dZ", time.Year(), time.Month(), time.Day(), time.Hour(),
                  time.Minute(), time.Second());
}

std::string DateTimeUtils::ToEsMillSecondsString(const DateTime& time) {
    return Format("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", time.Year(), time.Month(), time.Day(), time.Hour(),
                  time.Minute(), time.Second(), time.Millisecond());
}

std::chrono::seconds DateTimeUtils::LocalOffsetAt(const DateTime& utc) {
    return std::chrono::seconds(OffsetTicksAtUtc(utc.Ticks()) / DateTime::TicksPerSecond);
}

void DateTimeUtils::SetUtcNowForTests(std::int64_t unixMs) {
    // The value is stored before the flag, so a thread that sees the flag also sees the value.
    // SetLocalOffsetForTests keeps the same order.
    g_nowUnixMs = unixMs;
    g_fixedNow = true;
}

void DateTimeUtils::AdvanceUtcNowForTests(std::int64_t ms) {
    // Advancing a running clock first fixes it at the current time, from where it moves only by
    // these calls.
    if (!g_fixedNow.load()) SetUtcNowForTests(GetUtcTimestamp());
    g_nowUnixMs += ms;
}

void DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds offset) {
    g_offsetSeconds = offset.count();
    g_fixedOffset = true;
}

void DateTimeUtils::ResetClockForTests() {
    g_fixedNow = false;
    g_fixedOffset = false;
    g_nowUnixMs = 0;
    g_offsetSeconds = 0;
}

}  // namespace QxFramework
