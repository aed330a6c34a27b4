#pragma once
// The time window in which a product group may be sold: from a start day, for `duration` hours,
// repeated every `resetCd` days, with at most `durationCount` purchases per window.
//
//   TimeSwitch window("gem_pack", "20240101", 24, 1, 7);   // refreshes at once
//   if (window.CanBuy()) ...                                 // open, and the window's limit not used up
//   window.TryRefreshSwitch();                               // after a purchase or at the window's end
//
// Times are the device's local times; the purchase times are those the player state keeps for
// the group's products. The window and its purchase count change only when refreshed. Main
// thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"

namespace Corvane::ServerData::Requests::ProductRelated {

class TimeSwitch {
public:
    // What a countdown in the shop shows.
    enum class TimerStateEnum : std::int32_t { None = 0, CountDownToEnd = 1, CountDownToStart = 2 };

    static constexpr const char* ConfigDTFormatPatten = "yyyyMMdd";

    // `key` is the group id; `duration` in hours (below 1: no end), `durationCount` purchases
    // per window (below 1: no limit), `resetCd` days between window starts (below 1: one window).
    TimeSwitch(std::string key, std::string startTime, std::int32_t duration, std::int32_t durationCount,
               std::int32_t resetCd);

    // Reads the start, the group's purchase times, the current or next window and the purchases
    // inside it, at the current time.
    void TryRefreshSwitch();
    // The current time lies inside the window and the window's limit is not used up.
    bool CanBuy() const;

    TimerStateEnum TimerState() const { return timerState_; }
    const QxFramework::DateTime& CanBuyDurationStartDateTime() const { return windowStart_; }
    const QxFramework::DateTime& CanBuyDurationEndDateTime() const { return windowEnd_; }
    const std::string& Key() const { return key; }
    // Purchases of the group inside the window, as of the last refresh.
    std::int32_t DurationBuyTimes() const { return durationBuyTimes; }

private:
    // Strictly after the window's start and not after its end.
    bool InDuration(const QxFramework::DateTime& time) const;
    bool TimeRestrictOk() const;
    void RefreshWindow(const QxFramework::DateTime& now);

    std::string key;
    std::string startTime;
    std::int32_t duration;
    std::int32_t durationCount;
    std::int32_t resetCd;
    QxFramework::DateTime startDateTime;
    std::int64_t durationSeconds = 0;
    std::int64_t resetCdSeconds = 0;
    TimerStateEnum timerState_ = TimerStateEnum::None;
    QxFramework::DateTime windowStart_;
    QxFramework::DateTime windowEnd_;
    std::int32_t durationBuyTimes = 0;
    std::vector<QxFramework::DateTime> buyTimes;
};

}  // namespace Corvane::ServerData::Requests::ProductRelated
