#pragma once
// The player's accumulated active seconds on the level screen: over the installation, the
// current week and the current day, kept in the preferences.
//
//   ActiveUserLog::UpdateData(seconds);
//   ActiveUserLog::ActiveUserLifetime();
//   KeyDataReport::CheckToReportGameDuration(ActiveUserLog::GetLCumulativeime());
//
// Main thread only.
#include <cstdint>

namespace Infrastructure::KeyLog {

class ActiveUserLog {
public:
    static constexpr const char* kLastLoginDays = "kLastLoginDays";
    static constexpr const char* kActiveUserLifetime = "active_user_lifetime";
    static constexpr const char* kActiveUserWeek = "activate_user_week";
    static constexpr const char* kActiveUserDay = "activate_user_day";

    ActiveUserLog() = delete;

    // The keys are constants: nothing to set up.
    static void InitData() {}
    // Adds `second` to each of the three counters.
    static void UpdateData(std::int32_t second);
    // Loads the three counters into the values the getters below give.
    static void ActiveUserLifetime();
    static std::int32_t GetLCumulativeime();
    static std::int32_t GetWCumulativeime();
    static std::int32_t GetDCumulativeime();
    static std::int32_t GetLastLoginDay();
    static void SaveLastLoginDay(std::int32_t days);
    // A new day: the day counter restarts; a new week (7 days on, or more than 6 days since the
    // last call) restarts the week counter.
    static void ClearData();
    static void ClearDCumulativeime();
    static void ClearWCumulativeime();
    static void SaveLCumulativeime(std::int32_t second);
    static void SaveWCumulativeime(std::int32_t second);
    static void SaveDCumulativeime(std::int32_t second);
    static void ClearAndResetUserData() {}

private:
    static std::int32_t LCumulativeime;
    static std::int32_t WCumulativeime;
    static std::int32_t DCmulativeime;
};

}  // namespace Infrastructure::KeyLog
