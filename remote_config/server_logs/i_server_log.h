#pragma once
// An analytics sink of the fan-out: it gets every event and sends those whose platform mask
// holds its own flag.
#include <string>

#include "core/logic/object.h"

namespace Infrastructure::ServerLogs {

// Bit flags of a platform mask.
enum Platform : int { ES = 2, AF = 4, Firebase = 8, Facebook = 16 };

class IServerLog {
public:
    virtual ~IServerLog() = default;
    // `param` is shared by every sink of one event: entries a sink adds are seen by the next.
    virtual void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) = 0;
    virtual void DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) = 0;
};

}  // namespace Infrastructure::ServerLogs
