/*
 * Answers every status question from one compile-time constant, and turns a permission request
 * into an analytics event followed by the callback, all within the same call.
 */
#include "launch/framework/switches/ad_tracking_requester.h"

#include <utility>

#include "core/platform/qx_f_app_info.h"

namespace Basic::Tracking {
namespace {

// This platform never asks, so the status stays "does not need show".
constexpr std::int32_t kCurrentLogStatus = static_cast<std::int32_t>(
    ATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusDoesNotNeedShow);

}  // namespace

void AdTrackingRequester::RequestWhenNeededWithOpportunity(AdTrackingRequesterRequestOpportunity,
                                                           const std::function<void()>& callback) {
    Logic::Dictionary params{
        {"att_status", "ATTrackingManagerAuthorizationStatusDoesNotNeedShow"},
        {"is_first_launch", static_cast<std::int32_t>(QxFramework::QxFAppInfo::IsFirstLaunch() ? 1 : 0)},
    };
    Corvane::AnalyticsSink::Log(PlatformEs, "ios_att_will_show", params);
    // Runs after the event is logged, so anything the callback logs comes later. An empty callback
    // is allowed.
    if (callback) callback();
}

std::string AdTrackingRequester::GetAttAlertStatus() {
    // The constant is -1, which matches none of the cases, so the default branch returns the empty
    // text. Both refusal states, 1 and 2, share one answer.
    switch (kCurrentLogStatus) {
        case 0:
            return "not_show";
        case 1:
        case 2:
            return "refused";
        case 3:
            return "allowed";
        default:
            return "";
    }
}

std::int32_t AdTrackingRequester::GetAttTrackingManagerAuthorizationStatus() {
    return kCurrentLogStatus;
}

void AdTrackingRequester::SetServerLog(ServerLogSink sink) {
    Corvane::AnalyticsSink::Set(std::move(sink));
}

}  // namespace Basic::Tracking
