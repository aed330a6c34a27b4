#pragma once
// The analytics fan-out: every event goes to every sink, in the order they were added; each
// sink sends what its platform flag selects. The first sink is the game's log collector (ES),
// which adds the common fields. The first use also takes over the launch layer's
// Corvane::AnalyticsSink, so that the start-up's events arrive here. Then come the attribution
// (AF), analytics (Firebase) and social-network (Facebook) sinks. Any thread; sinks are called
// outside the lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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
    // The value form; the value reaches the sinks' value form.
    static void Log(int platformMask, const std::string& eventName, float value, Logic::Dictionary& param);

    // AB-test app actions, handed to the remote configuration.
    static void LogABAppAction(const std::string& appActionName, std::int32_t actionValue);
    static void LogABAppActionFloat(const std::string& appActionName, float actionValue);

    // Takes the launch layer's events over now rather than at the first use, so that none of
    // the start-up's is dropped.
    static void Install();
    // Points the attribution, analytics and social-network sinks at those SDKs' event calls.
    // Once, when the analytics start.
    static void ConnectSdks();

    // A null sink is ignored.
    static void AddLogger(std::unique_ptr<IServerLog> logger);

    // Tests only: back to the built-in sinks without SDK operations, and the launch layer's sink
    // handed back.
    static void ResetForTests();
};

// The log collector's sink: with the ES flag it adds the common fields and records the event
// in the "PmKit" kit; an event whose name begins with "launch_" is sent at once.
class EsLog final : public IServerLog {
public:
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override;
    void DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) override;
};

// The attribution SDK's sink (AF): the entries as texts.
class AppsFlyerLog final : public IServerLog {
public:
    using TextParams = std::vector<std::pair<std::string, std::string>>;
    // The SDK's send-event operation; until one is set nothing is sent.
    using SendEvent = std::function<void(const std::string& eventName, const TextParams& values)>;
    static void SetSendEvent(SendEvent send);
    static TextParams TextsOf(const Logic::Dictionary& param);

    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override;
    void DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) override;
};

// The analytics SDK's sink (Firebase), once that SDK has started: "value" as a number (0 when
// its text does not parse), every other entry as text.
class FirebaseLog final : public IServerLog {
public:
    struct Parameter {
        std::string name;
        std::variant<double, std::string> value;
    };
    using LogEvent =
        std::function<void(const std::string& eventName, const std::vector<Parameter>& parameters)>;
    static void SetLogEvent(LogEvent log);
    static std::vector<Parameter> ParametersOf(const Logic::Dictionary& param);

    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override;
    void DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) override;
};

// The social-network SDK's sink (Facebook): only the value form sends, once the SDK is up.
class FacebookLog final : public IServerLog {
public:
    using LogAppEvent = std::function<void(const std::string& eventName, float valueToSum,
                                           const Logic::Dictionary& parameters)>;
    static void SetLogAppEvent(LogAppEvent log);

    void DoLog(int, const std::string&, Logic::Dictionary&) override {}
    void DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) override;
};

}  // namespace Infrastructure::ServerLogs
