#pragma once
// Where the launch layer's analytics events go: (platform mask, event name, parameters). The
// analytics layer sits above the launch layer and installs its ServerLog.Log here; until then
// events are dropped. Any thread; the sink is called outside the lock.
#include <functional>
#include <string>

#include "core/logic/object.h"

namespace Corvane {

class AnalyticsSink {
public:
    using Sink =
        std::function<void(int platformMask, const std::string& eventName, const Logic::Dictionary& params)>;
    // The platform flag of the game's own log collector (ES).
    static constexpr int PlatformEs = 2;

    static void Set(Sink sink);
    // Hands the event to the sink, when one is set.
    static void Log(int platformMask, const std::string& eventName, const Logic::Dictionary& params);

    AnalyticsSink() = delete;
};

}  // namespace Corvane
