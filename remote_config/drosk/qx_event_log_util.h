#pragma once
// App actions of the remote configuration, the AB tests and the network reporters, recorded as
// analytics events of the "PmKit" kit. Any thread.
//
//   QxEventLogUtil::LogAppAction("brindex_init", QxEventLogUtil::PLATFORM_ES, params);
#include <string>
#include <vector>

#include "core/logic/object.h"

namespace Infrastructure::Drosk::ArchCode {

class QxEventLogUtil {
public:
    static constexpr int PLATFORM_ES = 1;
    static constexpr int PLATFORM_FLURRY = 4;  // no sink

    QxEventLogUtil() = delete;

    static void LogAppAction(const std::string& action, int flags, const Logic::Dictionary& param);
    // `list` is key, value, key, value...; an odd count is reported ("ArchDrosk", "P2") and
    // its last text left out.
    static void LogAppAction(const std::string& action, int flags, const std::vector<std::string>& list);
    // "NO Params!" for none or an empty map, else "name = value" and a line break per entry.
    static std::string FormatLogContent(const Logic::Dictionary* dictionary);

    // From now on the remote configuration's own events reach the log collector.
    static void ConnectRemoteConfigEvents();
};

}  // namespace Infrastructure::Drosk::ArchCode
