#pragma once
// The advertising-tracking permission prompt. This platform has no system prompt: a request
// only reports that none would be shown and goes on at once.
//
//   AdTrackingRequester::RequestWhenNeededWithOpportunity(AdTrackingRequesterRequestOpportunity::ColdStart,
//                                                         [] { ... });
//
// Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "core/logic/object.h"
#include "launch/framework/analytics_sink.h"

namespace Basic::Tracking {

enum class ATTrackingManagerAuthorizationStatus : std::int32_t {
    ATTrackingManagerAuthorizationStatusDoesNotNeedShow = -1,
    ATTrackingManagerAuthorizationStatusNotDetermined = 0,
    ATTrackingManagerAuthorizationStatusRestricted = 1,
    ATTrackingManagerAuthorizationStatusDenied = 2,
    ATTrackingManagerAuthorizationStatusAuthorized = 3,
};

enum class AdTrackingRequesterRequestOpportunity : std::int32_t { ColdStart = 0 };

class AdTrackingRequester {
public:
    // Where analytics events go: the launch layer's one sink (launch/framework/analytics_sink.h).
    using ServerLogSink = Corvane::AnalyticsSink::Sink;
    static constexpr int PlatformEs = Corvane::AnalyticsSink::PlatformEs;

    // Sends "ios_att_will_show" (ES only) with "att_status" and "is_first_launch", shows
    // nothing, then calls `callback` when given.
    static void RequestWhenNeededWithOpportunity(AdTrackingRequesterRequestOpportunity opportunity,
                                                 const std::function<void()>& callback);
    // "not_show", "refused" or "allowed" for a status the player was asked about; empty text
    // otherwise, which is always the case here.
    static std::string GetAttAlertStatus();
    static std::int32_t GetAttTrackingManagerAuthorizationStatus();

    // The same as Corvane::AnalyticsSink::Set.
    static void SetServerLog(ServerLogSink sink);

    AdTrackingRequester() = delete;
};

}  // namespace Basic::Tracking
