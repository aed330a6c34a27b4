/*
 * Reads one part of a local time for each kind of schedule field and runs the equality, range and
 * step tests on it. Equality and ranges look at the part itself, while steps look at the distance
 * from an earlier time. The methods store nothing; the earlier time comes from the caller.
 */
#include "core/schedule/crontab_unit.h"

#include <chrono>

namespace {

using namespace std::chrono;

local_days Day(core::LocalDateTime t) {
    // Rounds down rather than toward zero, so a time before 1970 still falls on its own day and
    // the time of day is never negative.
    return floor<days>(t);
}
year_month_day Date(core::LocalDateTime t) {
    return year_month_day(Day(t));
}
hh_mm_ss<milliseconds> TimeOfDay(core::LocalDateTime t) {
    return hh_mm_ss<milliseconds>(t - Day(t));
}

// Whole units from previous to t, truncated toward zero.
template <class Unit>
long long Whole(core::LocalDateTime t, core::LocalDateTime previous) {
    // A gap of 59.9 seconds is 0 whole minutes; the count is negative when t lies a whole unit or
    // more before previous.
    return duration_cast<Unit>(t - previous).count();
}

}  // namespace

bool CrontabUnit::Equal(int value, core::LocalDateTime t, std::optional<core::LocalDateTime>) const {
    return ValueOf(t) == value;
}

bool CrontabUnit::In(int start, int end, core::LocalDateTime t) const {
    int v = ValueOf(t);
    // Both ends are included, and a range whose start exceeds its end, such as 22-6, matches
    // nothing.
    return start <= v && v <= end;
}

int CrontabSecondUnit::ValueOf(core::LocalDateTime t) const {
    return static_cast<int>(TimeOfDay(t).seconds().count());
}
bool CrontabSecondUnit::Equal(int value, core::LocalDateTime t,
                              std::optional<core::LocalDateTime> previous) const {
    if (ValueOf(t) == value) return true;
    // Catches a second skipped between sparse checks: with value 30, a check at 10:00:20 followed
    // by one at 10:00:50 matches, 30 seconds having passed. Value 0 is left out because any gap
    // would satisfy it.
    return value > 0 && previous && Whole<seconds>(t, *previous) >= value;
}
bool CrontabSecondUnit::InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const {
    return Whole<seconds>(t, previous) >= step;
}

int CrontabMinuteUnit::ValueOf(core::LocalDateTime t) const {
    return static_cast<int>(TimeOfDay(t).minutes().count());
}
bool CrontabMinuteUnit::InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const {
    return Whole<minutes>(t, previous) >= step;
}

int CrontabHourUnit::ValueOf(core::LocalDateTime t) const {
    return static_cast<int>(TimeOfDay(t).hours().count());
}
bool CrontabHourUnit::InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const {
    return Whole<hours>(t, previous) >= step;
}

int CrontabDayUnit::ValueOf(core::LocalDateTime t) const {
    return static_cast<int>(static_cast<unsigned>(Date(t).day()));
}
bool CrontabDayUnit::InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const {
    // Counts full 24-hour spans, not dates: Monday 09:00 to Tuesday 08:59 is 0 days.
    return Whole<days>(t, previous) >= step;
}

int CrontabMonthUnit::ValueOf(core::LocalDateTime t) const {
    return static_cast<int>(static_cast<unsigned>(Date(t).month()));
}
bool CrontabMonthUnit::InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const {
    auto now = Date(t), then = Date(previous);
    // Counts month boundaries crossed, whatever the day: December 2023 to January 2024 is 1 * 12 +
    // 1 - 12 = 1, and January 31 to February 1 is also 1.
    int months = (static_cast<int>(now.year()) - static_cast<int>(then.year())) * 12 +
                 static_cast<int>(static_cast<unsigned>(now.month())) -
                 static_cast<int>(static_cast<unsigned>(then.month()));
    return months >= step;
}

int CrontabWeekUnit::ValueOf(core::LocalDateTime t) const {
    // Sunday is 0 and Saturday 6, so 1-5 covers Monday to Friday and the value 7 equals no day.
    return static_cast<int>(weekday(Day(t)).c_encoding());
}
bool CrontabWeekUnit::InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const {
    // Integer division drops part weeks: 13 days count as 1 week.
    return Whole<days>(t, previous) / 7 >= step;
}
