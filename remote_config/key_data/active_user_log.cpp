/*
 * Adds up active seconds in three preference counters and restarts the day and week ones.
 * UpdateData and the getters work on the preferences directly, so a value read after an update
 * includes it. ClearData chooses what restarts from the days since install and the day number
 * saved at its last call.
 */
#include "remote_config/key_data/active_user_log.h"

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"

namespace Infrastructure::KeyLog {

using QxFramework::QxPreferences;

std::int32_t ActiveUserLog::LCumulativeime = 0;
std::int32_t ActiveUserLog::WCumulativeime = 0;
std::int32_t ActiveUserLog::DCmulativeime = 0;

void ActiveUserLog::UpdateData(std::int32_t second) {
    SaveLCumulativeime(QxPreferences::GetInt(kActiveUserLifetime, 0) + second);
    SaveWCumulativeime(QxPreferences::GetInt(kActiveUserWeek, 0) + second);
    SaveDCumulativeime(QxPreferences::GetInt(kActiveUserDay, 0) + second);
}

void ActiveUserLog::ActiveUserLifetime() {
    LCumulativeime = QxPreferences::GetInt(kActiveUserLifetime, 0);
    WCumulativeime = QxPreferences::GetInt(kActiveUserWeek, 0);
    DCmulativeime = QxPreferences::GetInt(kActiveUserDay, 0);
}

std::int32_t ActiveUserLog::GetLCumulativeime() {
    return QxPreferences::GetInt(kActiveUserLifetime, 0);
}

std::int32_t ActiveUserLog::GetWCumulativeime() {
    return QxPreferences::GetInt(kActiveUserWeek, 0);
}

std::int32_t ActiveUserLog::GetDCumulativeime() {
    return QxPreferences::GetInt(kActiveUserDay, 0);
}

std::int32_t ActiveUserLog::GetLastLoginDay() {
    return QxPreferences::GetInt(kLastLoginDays, 0);
}

void ActiveUserLog::SaveLastLoginDay(std::int32_t days) {
    QxPreferences::SetInt(kLastLoginDays, days);
}

// Each call zeroes the day counter without checking that the day has changed, so call it only when
// a new day begins. The lifetime counter is left alone.
void ActiveUserLog::ClearData() {
    ClearDCumulativeime();
    const std::int32_t days = QxFramework::QxFAppInfo::GetDaysAfterInstall();
    // Must come before SaveLastLoginDay, which overwrites the day compared here. Day 14 restarts
    // the week as a multiple of 7, day 16 after day 9 because the gap is 7; day 0 does not.
    if (days != 0 && (days - GetLastLoginDay() > 6 || days % 7 == 0)) ClearWCumulativeime();
    SaveLastLoginDay(days);
}

void ActiveUserLog::ClearDCumulativeime() {
    SaveDCumulativeime(0);
}

void ActiveUserLog::ClearWCumulativeime() {
    SaveWCumulativeime(0);
}

void ActiveUserLog::SaveLCumulativeime(std::int32_t second) {
    QxPreferences::SetInt(kActiveUserLifetime, second);
}

void ActiveUserLog::SaveWCumulativeime(std::int32_t second) {
    QxPreferences::SetInt(kActiveUserWeek, second);
}

void ActiveUserLog::SaveDCumulativeime(std::int32_t second) {
    QxPreferences::SetInt(kActiveUserDay, second);
}

}  // namespace Infrastructure::KeyLog
