/*
 * Works out which sale window of a product group is current or next, and whether a purchase is
 * allowed now. A refresh turns the configured start, hours and days into times, reads the group's
 * purchase times, picks a window, and then counts the purchases inside it. The buy check compares
 * the clock with that stored window and count, so a later window opens for sale only after another
 * refresh.
 */
#include "state/rules/time_switch.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "state/config/value_utils.h"
#include "state/rules/durnel_product.h"
#include "state/rules/time_helper.h"

namespace Corvane::ServerData::Requests::ProductRelated {

namespace {

using QxFramework::DateTime;

constexpr std::int32_t kWindowsLooked = 1000;
constexpr std::int64_t kNoEndSeconds = 2147483647;

DateTime Latest() {
    return DateTime::FromTicks(DateTime::MaxTicks);
}

// The sum, held at the latest representable time: a group that starts there never opens.
DateTime AddSecondsHeld(const DateTime& time, std::int64_t seconds) {
    // Whole seconds left before the last tick. Comparing in seconds first keeps the multiplication
    // below from overflowing.
    const std::int64_t room = (DateTime::MaxTicks - time.Ticks()) / DateTime::TicksPerSecond;
    if (seconds >= room) return DateTime::FromTicks(DateTime::MaxTicks, time.Kind());
    return DateTime::FromTicks(time.Ticks() + seconds * DateTime::TicksPerSecond, time.Kind());
}

// An integer below 1 starts in 2000; otherwise exactly "yyyyMMdd", as local midnight; anything
// else never starts.
DateTime ParseStart(const std::string& text) {
    std::int32_t number = 0;
    // A date such as "20240101" is also an integer, but not below 1, so it goes on to the digit
    // test.
    if (Config::ValueUtils::IntTryParse(text, number) && number < 1) return DateTime(2000, 1, 1);
    if (text.size() == 8 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        try {
            return DateTime(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                            std::stoi(text.substr(6, 2)));
        } catch (const std::out_of_range&) {
        }
    }
    return Latest();
}

}  // namespace

TimeSwitch::TimeSwitch(std::string key, std::string startTime, std::int32_t duration,
                       std::int32_t durationCount, std::int32_t resetCd)
    : key(std::move(key)),
      startTime(std::move(startTime)),
      duration(duration),
      durationCount(durationCount),
      resetCd(resetCd) {
    // The refresh reads the members, not the moved-from parameters of the same names.
    TryRefreshSwitch();
}

void TimeSwitch::TryRefreshSwitch() {
    startDateTime = ParseStart(startTime);
    durationSeconds = duration < 1 ? kNoEndSeconds : std::int64_t{duration} * 3600;
    resetCdSeconds = std::int64_t{resetCd} * 86400;
    buyTimes.clear();
    for (const std::string& text : DurnelProductController::GetGroupBuyTimes(key)) {
        try {
            buyTimes.push_back(Helper::TimeHelper::DateTimeFromString(text));
        } catch (const std::exception&) {
            // a time that does not read counts for no window
        }
    }
    // The window must be chosen before the count, because InDuration tests against windowStart_
    // and windowEnd_.
    RefreshWindow(DateTime::Now());
    durationBuyTimes = static_cast<std::int32_t>(
        std::count_if(buyTimes.begin(), buyTimes.end(), [this](const DateTime& t) { return InDuration(t); }));
}

void TimeSwitch::RefreshWindow(const DateTime& now) {
    if (resetCd < 1) {
        windowStart_ = startDateTime;
        windowEnd_ = AddSecondsHeld(startDateTime, durationSeconds);
        if (now < windowStart_) {
            timerState_ = TimerStateEnum::CountDownToStart;
        } else if (now < windowEnd_) {
            // A single window without an end is open but has nothing to count down to.
            timerState_ = duration < 1 ? TimerStateEnum::None : TimerStateEnum::CountDownToEnd;
        } else {
            timerState_ = TimerStateEnum::None;
        }
        return;
    }
    if (now < startDateTime) {
        timerState_ = TimerStateEnum::CountDownToStart;
        windowStart_ = startDateTime;
        windowEnd_ = AddSecondsHeld(startDateTime, durationSeconds);
        return;
    }
    // Takes the earliest window that has not ended. With 24 hours every 7 days, on day 3 window 0
    // has ended and window 1 starts on day 7, so the state counts down to that start.
    for (std::int32_t i = 0; i < kWindowsLooked; ++i) {
        const DateTime start = AddSecondsHeld(startDateTime, i * resetCdSeconds);
        const DateTime end = AddSecondsHeld(start, durationSeconds);
        if (start > now) {
            timerState_ = TimerStateEnum::CountDownToStart;
        } else if (end > now) {
            timerState_ = TimerStateEnum::CountDownToEnd;
        } else {
            continue;
        }
        windowStart_ = start;
        windowEnd_ = end;
        return;
    }
    // None of the windows looked at qualifies: the last window and state stay.
}

bool TimeSwitch::InDuration(const DateTime& time) const {
    // When windows touch, as with 24 hours every day, a purchase at exactly midnight counts for
    // the window that ends then and not for the one that starts.
    return time > windowStart_ && time <= windowEnd_;
}

bool TimeSwitch::TimeRestrictOk() const {
    return InDuration(DateTime::Now());
}

bool TimeSwitch::CanBuy() const {
    return TimeRestrictOk() && (durationCount < 1 || durationBuyTimes < durationCount);
}

}  // namespace Corvane::ServerData::Requests::ProductRelated
