#pragma once
// The analytics fan-out: every event goes to every sink, in the order they were added; each
// sink sends what its platform flag selects. The first sink is the game's log collector (ES),
// which adds the common fields. The first use also takes over the launch layer's
// Corvane::AnalyticsSink, so that the start-up's events arrive here. Any thread; sinks are
// called outside the lock.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "remote_config/server_logs/i_server_log.h"

namespace Infrastructure::ServerLogs {

class ServerLog {
public:
    ServerLog() = delete;

    // Sinks may add entries to `param`; the caller sees them afterwards. An exception from a
    // sink ends the fan-out and reaches the caller.
    static void Log(int platformMask, const std::string& eventName, Logic::Dictionary& param);
    static void Log(int platformMask, const std::string& eventName, const Logic::Dictionary& param = {});

    // Takes the launch layer's events over now rather than at the first use, so that none of
    // the start-up's is dropped.
    static void Install();

    // A null sink is ignored.
    static void AddLogger(std::unique_ptr<IServerLog> logger);

    // Tests only: back to the built-in sinks, and the launch layer's sink handed back.
    static void ResetForTests();
};

// The log collector's sink: with the ES flag it adds the common fields. Records are not kept
// yet: the record kits come with the log-record upload.
class EsLog final : public IServerLog {
public:
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override;
    void DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) override;
};

}  // namespace Infrastructure::ServerLogs
