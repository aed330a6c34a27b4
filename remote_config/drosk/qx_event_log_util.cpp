/*
 * Routes app actions to PmRecordKit, whichever form their parameters come in. The list overload
 * and the sink given to BrindexEventLog both build a Logic::Dictionary and pass it to the first
 * overload, where the flags decide whether anything is recorded.
 */
#include "remote_config/drosk/qx_event_log_util.h"

#include <variant>

#include "core/log/log_manager.h"
#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/drosk/dk_record_kit.h"
#include "remote_config/server_logs/server_log_helper.h"

namespace Infrastructure::Drosk::ArchCode {

void QxEventLogUtil::LogAppAction(const std::string& action, int flags, const Logic::Dictionary& param) {
    // A bit test: flags 5 (ES and Flurry) is recorded once, flags 4 not at all.
    if (flags & PLATFORM_ES) Kits::PmRecordKit::Log(action, param);
}

void QxEventLogUtil::LogAppAction(const std::string& action, int flags,
                                  const std::vector<std::string>& list) {
    if (list.size() % 2 != 0)
        Basic::Log::LogManager::LogFatal("The count of params should be even number!", nullptr, "ArchDrosk",
                                         "P2");
    Logic::Dictionary param;
    // Comparing i + 1 with the size keeps each pair inside the list, also when it is empty: a, 1,
    // b sets a to 1 and drops b.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) param.Set(list[i], list[i + 1]);
    LogAppAction(action, flags, param);
}

std::string QxEventLogUtil::FormatLogContent(const Logic::Dictionary* dictionary) {
    return ServerLogs::ServerLogHelper::GetParamContent(dictionary);
}

void QxEventLogUtil::ConnectRemoteConfigEvents() {
    using namespace Infrastructure::Brindex::ArchCode::Brindex;
    BrindexEventLog::SetSink([](const std::string& name, const BrindexEventParams& params) {
        Logic::Dictionary param;
        for (const auto& [key, value] : params)
            std::visit([&param, &key](const auto& v) { param.Set(key, v); }, value);
        LogAppAction(name, PLATFORM_ES, param);
    });
}

}  // namespace Infrastructure::Drosk::ArchCode
