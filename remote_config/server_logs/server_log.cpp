#include "remote_config/server_logs/server_log.h"

#include <mutex>
#include <utility>
#include <vector>

#include "launch/analytics_sink.h"
#include "remote_config/server_logs/es_app_common_fields.h"

namespace Infrastructure::ServerLogs {
namespace {

using Sinks = std::vector<std::shared_ptr<IServerLog>>;

struct Fanout {
    std::mutex lock;
    bool made = false;
    Sinks sinks;  // shared with fan-outs in flight
};

Fanout& TheFanout() {
    static Fanout fanout;
    return fanout;
}

// The sinks, built on first use together with the hand-over of the launch layer's events.
Sinks Snapshot() {
    Fanout& f = TheFanout();
    bool install = false;
    Sinks sinks;
    {
        std::lock_guard guard(f.lock);
        if (!f.made) {
            f.made = true;
            f.sinks.push_back(std::make_shared<EsLog>());
            install = true;
        }
        sinks = f.sinks;
    }
    if (install) {
        Corvane::AnalyticsSink::Set(
            [](int platformMask, const std::string& eventName, const Logic::Dictionary& param) {
                ServerLog::Log(platformMask, eventName, param);
            });
    }
    return sinks;
}

}  // namespace

void ServerLog::Log(int platformMask, const std::string& eventName, Logic::Dictionary& param) {
    for (const auto& sink : Snapshot()) sink->DoLog(platformMask, eventName, param);
}

void ServerLog::Log(int platformMask, const std::string& eventName, const Logic::Dictionary& param) {
    Logic::Dictionary copy = param;
    Log(platformMask, eventName, copy);
}

void ServerLog::Install() {
    Snapshot();
}

void ServerLog::AddLogger(std::unique_ptr<IServerLog> logger) {
    if (!logger) return;
    Snapshot();
    Fanout& f = TheFanout();
    std::lock_guard guard(f.lock);
    f.sinks.push_back(std::move(logger));
}

void ServerLog::ResetForTests() {
    {
        Fanout& f = TheFanout();
        std::lock_guard guard(f.lock);
        f.made = false;
        f.sinks.clear();
    }
    Corvane::AnalyticsSink::Set(nullptr);
}

void EsLog::DoLog(int platform, const std::string&, Logic::Dictionary& param) {
    if (platform & Platform::ES) Platforms::EsAppCommonFields::GetParamAfterAddAppCommonFields(param);
}

void EsLog::DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) {
    DoLog(platform, eventName, param);
}

}  // namespace Infrastructure::ServerLogs
