/*
 * Delivers each event to a list of sinks, which decide by the platform mask whether to send it.
 * Snapshot builds the list on first use and returns a copy, so logging runs without the lock. The
 * SDK sinks do not call their SDKs directly: each copies a hook out of a second locked store and
 * calls it, and until ConnectSdks or a setter fills that hook the event is dropped. One dictionary
 * passes through all sinks in turn, so their order affects what later ones send.
 */
#include "remote_config/server_logs/server_log.h"

#include <charconv>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "launch/framework/analytics_sink.h"
#include "remote_config/analytics/analytics_sdk.h"
#include "remote_config/analytics/attribution_sdk.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "remote_config/analytics/social_sdk.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/drosk/dk_record_kit.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "remote_config/server_logs/server_log_helper.h"

namespace Infrastructure::ServerLogs {
namespace {

using Sinks = std::vector<std::shared_ptr<IServerLog>>;

struct Fanout {
    std::mutex lock;
    // Tells a list not yet built from a built one; cleared only by ResetForTests, after which the
    // next use builds and installs again.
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
    // Noted under the lock but acted on after it: the installed handler calls Log, which comes
    // back to Snapshot, and a std::mutex cannot be locked twice by one thread.
    bool install = false;
    Sinks sinks;
    {
        std::lock_guard guard(f.lock);
        if (!f.made) {
            f.made = true;
            // Must stay first. For mask 6 (ES and AF) it adds the common fields to the shared
            // dictionary before the attribution sink turns the entries into texts; for mask 4 it
            // returns early and they are not added.
            f.sinks.push_back(std::make_shared<EsLog>());
            f.sinks.push_back(std::make_shared<AppsFlyerLog>());
            f.sinks.push_back(std::make_shared<FirebaseLog>());
            f.sinks.push_back(std::make_shared<FacebookLog>());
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

// The SDKs' own send operations, where the platform has them.
struct SdkHooks {
    // Guards only the three hooks and is never held together with the fan-out's lock, so the two
    // have no locking order to keep.
    std::mutex lock;
    AppsFlyerLog::SendEvent appsFlyer;
    FirebaseLog::LogEvent firebase;
    FacebookLog::LogAppEvent facebook;
};

SdkHooks& TheHooks() {
    static auto* hooks = new SdkHooks();  // reached by sinks until the very end
    return *hooks;
}

}  // namespace

void ServerLog::Log(int platformMask, const std::string& eventName, Logic::Dictionary& param) {
    for (const auto& sink : Snapshot()) sink->DoLog(platformMask, eventName, param);
}

void ServerLog::Log(int platformMask, const std::string& eventName, const Logic::Dictionary& param) {
    // Keeps the sinks' additions away from the caller's dictionary. The copy is not const, which
    // selects the other overload; passing `param` on would call this one again without end.
    Logic::Dictionary copy = param;
    Log(platformMask, eventName, copy);
}

void ServerLog::Log(int platformMask, const std::string& eventName, float value, Logic::Dictionary& param) {
    for (const auto& sink : Snapshot()) sink->DoLog(platformMask, eventName, value, param);
}

void ServerLog::LogABAppAction(const std::string& appActionName, std::int32_t actionValue) {
    // Goes straight to the remote configuration; no sink sees these actions.
    Brindex::ArchCode::Brindex::QxBrindex::LogAppAction(
        appActionName, Brindex::ArchCode::Brindex::AbActionValue(actionValue));
}

void ServerLog::LogABAppActionFloat(const std::string& appActionName, float actionValue) {
    Brindex::ArchCode::Brindex::QxBrindex::LogAppAction(
        appActionName, Brindex::ArchCode::Brindex::AbActionValue(actionValue));
}

void ServerLog::Install() {
    Snapshot();
}

void ServerLog::AddLogger(std::unique_ptr<IServerLog> logger) {
    if (!logger) return;
    // Builds the built-in sinks first so that the new one lands behind them, and does so before
    // locking because Snapshot takes the same lock.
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
    {
        SdkHooks& hooks = TheHooks();
        std::lock_guard guard(hooks.lock);
        hooks.appsFlyer = nullptr;
        hooks.firebase = nullptr;
        hooks.facebook = nullptr;
    }
    Corvane::AnalyticsSink::Set(nullptr);
}

void EsLog::DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) {
    // Tests one bit, so combined masks pass: 6 & 2 is 2, while 4 & 2 is 0 and the event is
    // skipped.
    if (!(platform & Platform::ES)) return;
    Platforms::EsAppCommonFields::GetParamAfterAddAppCommonFields(param);
    Drosk::ArchCode::Kits::PmRecordKit::Log(eventName, param);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The event is recorded first so that the upload comes after it.
    if (eventName.rfind("launch_", 0) == 0) Drosk::ArchCode::Kits::PmRecordKit::UploadImmediately();
}

void EsLog::DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) {
    // The value is not recorded; a caller that wants it in the log collector has to put it in the
    // entries as well.
    DoLog(platform, eventName, param);
}

AppsFlyerLog::TextParams AppsFlyerLog::TextsOf(const Logic::Dictionary& param) {
    TextParams texts;
    texts.reserve(param.Count());
    for (const auto& entry : param) texts.emplace_back(entry.key, ServerLogHelper::FormatValue(entry.value));
    return texts;
}

void ServerLog::ConnectSdks() {
    AppsFlyerLog::SetSendEvent([](const std::string& eventName, const AppsFlyerLog::TextParams& values) {
        Logic::Dictionary params;
        for (const auto& [key, text] : values) params.Set(key, text);
        Analytics::AttributionSdk::Instance().LogEvent(eventName, params);
    });
    // The visit keeps each parameter's type, so a numeric "value" reaches the SDK as a number and
    // the rest as text.
    FirebaseLog::SetLogEvent(
        [](const std::string& eventName, const std::vector<FirebaseLog::Parameter>& parameters) {
            Logic::Dictionary params;
            for (const auto& parameter : parameters)
                std::visit([&](const auto& value) { params.Set(parameter.name, value); }, parameter.value);
            Analytics::AnalyticsSdk::Instance().LogEvent(eventName, params);
        });
    FacebookLog::SetLogAppEvent(
        [](const std::string& eventName, float valueToSum, const Logic::Dictionary& parameters) {
            // The social SDK's event call has no value of its own: the value travels as a parameter.
            Logic::Dictionary params = parameters;
            params.Set("valueToSum", valueToSum);
            Analytics::SocialSdk::Instance().LogEvent(eventName, params);
        });
}

void AppsFlyerLog::SetSendEvent(SendEvent send) {
    SdkHooks& hooks = TheHooks();
    std::lock_guard guard(hooks.lock);
    hooks.appsFlyer = std::move(send);
}

void AppsFlyerLog::DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) {
    if (!(platform & Platform::AF)) return;
    SendEvent send;
    {
        SdkHooks& hooks = TheHooks();
        std::lock_guard guard(hooks.lock);
        // Copied so that the call happens outside the lock; a hook that sets hooks itself would
        // otherwise block on it.
        send = hooks.appsFlyer;
    }
    if (send) send(eventName, TextsOf(param));
}

void AppsFlyerLog::DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) {
    DoLog(platform, eventName, param);
}

std::vector<FirebaseLog::Parameter> FirebaseLog::ParametersOf(const Logic::Dictionary& param) {
    std::vector<Parameter> parameters;
    parameters.reserve(param.Count());
    for (const auto& entry : param) {
        std::string text = ServerLogHelper::FormatValue(entry.value);
        if (entry.key == "value") {
            double number = 0;
            // from_chars accepts neither leading spaces nor a plus sign, so both are stepped over:
            // " +12.5" gives 12.5.
            const char* first = text.data();
            while (first < text.data() + text.size() && (*first == ' ' || *first == '+')) ++first;
            const auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
            // The whole text must be a number. "12abc" stops early, an empty text fails and an
            // overflowing one is out of range; all three give 0.
            if (error != std::errc() || end != text.data() + text.size()) number = 0;
            parameters.push_back({entry.key, number});
        } else {
            parameters.push_back({entry.key, std::move(text)});
        }
    }
    return parameters;
}

void FirebaseLog::SetLogEvent(LogEvent log) {
    SdkHooks& hooks = TheHooks();
    std::lock_guard guard(hooks.lock);
    hooks.firebase = std::move(log);
}

void FirebaseLog::DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) {
    // Events that arrive before the SDK is available are dropped, not held for later.
    if (!(platform & Platform::Firebase) || !FirebaseRelated::FirebaseInitializer::FirebaseAvailable())
        return;
    LogEvent log;
    {
        SdkHooks& hooks = TheHooks();
        std::lock_guard guard(hooks.lock);
        log = hooks.firebase;
    }
    if (log) log(eventName, ParametersOf(param));
}

void FirebaseLog::DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) {
    DoLog(platform, eventName, param);
}

void FacebookLog::SetLogAppEvent(LogAppEvent log) {
    SdkHooks& hooks = TheHooks();
    std::lock_guard guard(hooks.lock);
    hooks.facebook = std::move(log);
}

void FacebookLog::DoLog(int platform, const std::string& eventName, float value, Logic::Dictionary& param) {
    // Needs both the flag and a started SDK. The value goes to the hook beside the entries, which
    // are passed on without being turned into texts.
    if (!(platform & Platform::Facebook) || !Analytics::SocialSdk::Instance().IsInitialized()) return;
    LogAppEvent log;
    {
        SdkHooks& hooks = TheHooks();
        std::lock_guard guard(hooks.lock);
        log = hooks.facebook;
    }
    if (log) log(eventName, value, param);
}

}  // namespace Infrastructure::ServerLogs
