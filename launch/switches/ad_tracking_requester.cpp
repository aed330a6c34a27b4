/*
 * Reports a fixed tracking status on a platform that never shows the system prompt. A request
 * sends one log event through the sink set by SetServerLog, if there is one, and then runs the
 * caller's callback at once, so code waiting for an answer can go on. The sink lives in one
 * mutex-guarded static that both methods share.
 */
#include "launch/switches/ad_tracking_requester.h"

#include <mutex>
#include <utility>

#include "core/platform/qx_f_app_info.h"

namespace Basic::Tracking {
namespace {

// This platform never asks, so the status stays "does not need show".
constexpr std::int32_t kCurrentLogStatus =
    static_cast<std::int32_t>(ATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusDoesNotNeedShow);

struct Sink {
    std::mutex mutex;
    AdTrackingRequester::ServerLogSink log;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

}  // namespace

void AdTrackingRequester::RequestWhenNeededWithOpportunity(AdTrackingRequesterRequestOpportunity,
                                                           const std::function<void()>& callback) {
    // The sink is copied under the lock and called after the lock is released, so a sink that
    // itself calls SetServerLog does not deadlock.
    ServerLogSink log;
    {
        std::lock_guard lock(TheSink().mutex);
        log = TheSink().log;
    }
    if (log) {
        Logic::Dictionary params{
            {"att_status", "ATTrackingManagerAuthorizationStatusDoesNotNeedShow"},
            {"is_first_launch", static_cast<std::int32_t>(QxFramework::QxFAppInfo::IsFirstLaunch() ? 1 : 0)},
        };
        log(PlatformEs, "ios_att_will_show", params);
    }
    if (callback) callback();
}

std::string AdTrackingRequester::GetAttAlertStatus() {
    switch (kCurrentLogStatus) {
        case 0: return "not_show";
        case 1:
        case 2: return "refused";
        case 3: return "allowed";
        default: return "";
    }
}

std::int32_t AdTrackingRequester::GetAttTrackingManagerAuthorizationStatus() { return kCurrentLogStatus; }

void AdTrackingRequester::SetServerLog(ServerLogSink sink) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().log = std::move(sink);
}

}  // namespace Basic::Tracking
