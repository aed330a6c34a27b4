/*
 * Builds the launch timing events and sends them to the analytics sink for one platform. Both
 * events carry the user status, which is worked out on first need from the stored and current app
 * versions and then kept in a function-local static. Callers holding fractional milliseconds
 * convert them with TruncateMilliseconds() first.
 */
#include "launch/framework/manager/launch_log.h"

#include <cmath>
#include <limits>

#include "core/logic/object.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "launch/framework/analytics_sink.h"

namespace Basic::Launch {
namespace {

std::string& UserStatus() {
    static std::string userStatus;
    return userStatus;
}

void Send(const char* eventName, const Logic::Dictionary& params) {
    Corvane::AnalyticsSink::Log(Corvane::AnalyticsSink::PlatformEs, eventName, params);
}

}  // namespace

void LaunchLog::LogModule(const std::string& moduleName, std::int32_t moduleTime) {
    Logic::Dictionary params{
        {"module_name", moduleName},
        {"module_time", moduleTime},
        {"user_status", GetUserStatus()},
    };
    Send(ModuleTimeEvent, params);
}

void LaunchLog::LogTotal(std::int32_t totalTime) {
    Logic::Dictionary params{
        {"total_time", totalTime},
        {"user_status", GetUserStatus()},
    };
    Send(TotalTimeEvent, params);
}

std::string LaunchLog::GetUserStatus() {
    std::string& userStatus = UserStatus();
    // An empty string means not computed yet. Without this return, a second call would compare
    // with the version stored below and turn "upgrade" into "normal".
    if (!userStatus.empty()) return userStatus;
    using QxFramework::QxFAppInfo;
    using QxFramework::QxPreferences;
    const std::string lastVersion = QxPreferences::GetString(LastLoginVersionKey, "");
    const std::string currentVersion = QxFAppInfo::GetAppVersion();
    if (QxFAppInfo::IsFirstLaunch())
        userStatus = "first";
    else
        userStatus = lastVersion != currentVersion ? "upgrade" : "normal";
    // Must follow the comparison, which needs the previous version. With nothing stored and no
    // first launch, the status is "upgrade", as "" differs from the current version.
    QxPreferences::SetString(LastLoginVersionKey, currentVersion);
    return userStatus;
}

std::int32_t LaunchLog::TruncateMilliseconds(double milliseconds) {
    using Limits = std::numeric_limits<std::int32_t>;
    // NaN compares false with both limits, so it needs its own test ahead of the cast.
    if (std::isnan(milliseconds)) return 0;
    if (milliseconds >= static_cast<double>(Limits::max())) return Limits::max();
    if (milliseconds <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<std::int32_t>(milliseconds);
}

// The stored version stays, so the next GetUserStatus() compares with whatever the last one wrote.
void LaunchLog::ResetForTests() {
    UserStatus().clear();
}

}  // namespace Basic::Launch
