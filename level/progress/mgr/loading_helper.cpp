/*
 * Reports a level click and measures the time from it to the end of loading; OnLevelClick has to
 * run first, because OnLoadingFinish subtracts the time it stored.
 */
#include "level/progress/mgr/loading_helper.h"

#include "core/platform/date_time_utils.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/reporter.h"

namespace Corvane::Loading {
namespace {

constexpr int kEs = 2;  // the log collector only

}  // namespace

void LoadingHelper::OnLevelClick(std::int32_t levelIndex, bool isTest) {
    const Logic::Dictionary param{{"level_index", levelIndex}, {"level_value_test", isTest ? 1 : 0}};
    ::Infrastructure::ServerLogs::ServerLog::Log(kEs, "level_click", param);
    ServerData::IAbTestLog::Instance().LogABAppAction("level_click", 1);
    // Read after both reports, so the time spent on them is not measured.
    clickTime_ = QxFramework::DateTimeUtils::GetUtcTimestamp();
}

void LoadingHelper::OnLoadingFinish() {
    loadingMilliSeconds_ =
        static_cast<std::int32_t>(QxFramework::DateTimeUtils::GetUtcTimestamp() - clickTime_);
}

}  // namespace Corvane::Loading
