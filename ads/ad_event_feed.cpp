/*
 * Forwards ad events from the current mediation SDK to AdEventPort. Install subscribes a listener
 * per SDK event; each listener converts its payload to the helper's types and queues the raise on
 * the main thread. Every subscription leaves a remover in the shared state, and Uninstall, or an
 * Install that finds a different SDK, runs them all. One mutex guards that state, while the
 * listeners themselves never take it.
 */
#include "ads/ad_event_feed.h"

#include <any>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ads/events/ad_helper_main_loom.h"

namespace Corvane::Ads {

namespace {

using com::plovra::helper::AdEventPort;
using com::plovra::helper::AdHelperMainLoom;
using com::plovra::helper::MaxAdInfo;
using com::plovra::helper::MaxAdKind;
using com::plovra::helper::MaxCallback;
using com::plovra::helper::MaxErrorInfo;
using com::plovra::helper::MaxNetworkResponse;
using com::plovra::helper::MaxWaterfallInfo;

// sdk is the instance the removers belong to, and null while nothing is subscribed. Both fields
// change together under the lock.
struct FeedState {
    std::mutex lock;
    Mediation::IMediationSdk* sdk = nullptr;
    std::vector<std::function<void()>> removers;
};

// The state is never deleted, so a call made during static destruction at exit still finds a live
// mutex.
FeedState& State() {
    static auto* state = new FeedState();
    return *state;
}

// A waterfall with neither name nor responses counts as absent. One with a name but no responses
// still gives a value, with an empty response list.
std::optional<MaxWaterfallInfo> ToWaterfall(const Mediation::WaterfallInfo& waterfall) {
    if (waterfall.Name.empty() && waterfall.NetworkResponses.empty()) return std::nullopt;
    MaxWaterfallInfo out;
    for (const auto& r : waterfall.NetworkResponses) {
        MaxNetworkResponse response;
        // There is no default case, so a state added to the SDK's enum needs its own mapping here;
        // otherwise loadState keeps its initial value.
        switch (r.AdLoadState) {
            case Mediation::NetworkResponse::State::NoAttempt:
                response.loadState = MaxNetworkResponse::AdLoadState::AdLoadNotAttempted;
                break;
            case Mediation::NetworkResponse::State::Load:
                response.loadState = MaxNetworkResponse::AdLoadState::AdLoaded;
                break;
            case Mediation::NetworkResponse::State::Fail:
                response.loadState = MaxNetworkResponse::AdLoadState::FailedToLoad;
                break;
        }
        response.mediatedNetworkName = r.NetworkName;
        response.latencyMillis = r.LatencyMillis;
        response.errorCode = r.ErrorCode;
        response.errorMessage = r.ErrorMessage;
        out.networkResponses.push_back(std::move(response));
    }
    return out;
}

// The port's handlers run on the main thread, as the helper's trackers expect.
void RaiseOnMain(MaxAdKind kind, MaxCallback callback, const std::string& unit,
                 const Mediation::AdInfo& info) {
    AdHelperMainLoom::QueueOnMainThread(
        [kind, callback, unit, converted = AdEventFeed::ToMaxAdInfo(info)](std::any) {
            AdEventPort::Raise(kind, callback, unit, converted);
        },
        {});
}

void RaiseErrorOnMain(MaxAdKind kind, MaxCallback callback, const std::string& unit,
                      const Mediation::ErrorInfo& error) {
    AdHelperMainLoom::QueueOnMainThread(
        [kind, callback, unit, converted = AdEventFeed::ToMaxErrorInfo(error)](std::any) {
            AdEventPort::RaiseError(kind, callback, unit, converted);
        },
        {});
}

// The remover holds a reference to the event and not a copy, so the SDK that owns the event must
// still exist when the remover runs.
template <class... Args>
void Subscribe(std::vector<std::function<void()>>& removers, Mediation::Multicast<Args...>& event,
               typename Mediation::Multicast<Args...>::Listener listener) {
    const auto token = event.Add(std::move(listener));
    removers.push_back([&event, token] { event.Remove(token); });
}

void SubscribeInfo(std::vector<std::function<void()>>& removers,
                   Mediation::Multicast<std::string, Mediation::AdInfo>& event, MaxAdKind kind,
                   MaxCallback callback) {
    Subscribe(removers, event, [kind, callback](const std::string& unit, const Mediation::AdInfo& info) {
        RaiseOnMain(kind, callback, unit, info);
    });
}

// Always reports LoadFailed. Display failures have a different listener signature and are
// subscribed separately in SubscribeFullscreen.
void SubscribeError(std::vector<std::function<void()>>& removers,
                    Mediation::Multicast<std::string, Mediation::ErrorInfo>& event, MaxAdKind kind) {
    Subscribe(removers, event, [kind](const std::string& unit, const Mediation::ErrorInfo& error) {
        RaiseErrorOnMain(kind, MaxCallback::LoadFailed, unit, error);
    });
}

// Banner and MRec ads share this set: they expand and collapse, where fullscreen ads are displayed
// and hidden.
void SubscribeView(std::vector<std::function<void()>>& removers, Mediation::AdViewCallbacks& events,
                   MaxAdKind kind) {
    SubscribeInfo(removers, events.OnAdLoaded, kind, MaxCallback::Loaded);
    SubscribeError(removers, events.OnAdLoadFailed, kind);
    SubscribeInfo(removers, events.OnAdClicked, kind, MaxCallback::Clicked);
    SubscribeInfo(removers, events.OnAdRevenuePaid, kind, MaxCallback::RevenuePaid);
    SubscribeInfo(removers, events.OnAdExpanded, kind, MaxCallback::Expanded);
    SubscribeInfo(removers, events.OnAdCollapsed, kind, MaxCallback::Collapsed);
}

void SubscribeFullscreen(std::vector<std::function<void()>>& removers, Mediation::FullscreenCallbacks& events,
                         MaxAdKind kind) {
    SubscribeInfo(removers, events.OnAdLoaded, kind, MaxCallback::Loaded);
    SubscribeError(removers, events.OnAdLoadFailed, kind);
    SubscribeInfo(removers, events.OnAdDisplayed, kind, MaxCallback::Displayed);
    // This event also passes the ad's info, which is dropped because RaiseError takes only the
    // error.
    Subscribe(removers, events.OnAdDisplayFailed,
              [kind](const std::string& unit, const Mediation::ErrorInfo& error, const Mediation::AdInfo&) {
                  RaiseErrorOnMain(kind, MaxCallback::DisplayFailed, unit, error);
              });
    SubscribeInfo(removers, events.OnAdHidden, kind, MaxCallback::Hidden);
    SubscribeInfo(removers, events.OnAdClicked, kind, MaxCallback::Clicked);
    SubscribeInfo(removers, events.OnAdRevenuePaid, kind, MaxCallback::RevenuePaid);
}

// The caller must already hold the lock; std::mutex is not recursive, so locking here would
// deadlock. With nothing subscribed it has no effect.
void DropLocked(FeedState& s) {
    for (auto& remove : s.removers) remove();
    s.removers.clear();
    s.sdk = nullptr;
}

}  // namespace

MaxAdInfo AdEventFeed::ToMaxAdInfo(const Mediation::AdInfo& info) {
    MaxAdInfo out;
    out.adUnitIdentifier = info.AdUnitIdentifier;
    out.adFormat = info.AdFormat;
    out.networkName = info.NetworkName;
    out.networkPlacement = info.NetworkPlacement;
    out.placement = info.Placement;
    out.creativeIdentifier = info.CreativeIdentifier;
    out.revenue = info.Revenue;
    out.revenuePrecision = info.RevenuePrecision;
    out.waterfallInfo = ToWaterfall(info.Waterfall);
    return out;
}

MaxErrorInfo AdEventFeed::ToMaxErrorInfo(const Mediation::ErrorInfo& error) {
    MaxErrorInfo out;
    out.code = error.Code;
    out.message = error.Message;
    out.waterfallInfo = ToWaterfall(error.Waterfall);
    return out;
}

// Repeating the call with the same SDK changes nothing, so events are not raised twice. After an
// SDK swap it first unsubscribes from the old one, then subscribes to the new one.
void AdEventFeed::Install() {
    auto& sdk = Mediation::Sdk();
    auto& s = State();
    std::lock_guard guard(s.lock);
    // A replaced SDK is kept alive by the port, so its address names it.
    if (s.sdk == &sdk) return;
    DropLocked(s);
    s.sdk = &sdk;
    auto& events = sdk.Events();
    SubscribeFullscreen(s.removers, events.Interstitial, MaxAdKind::Interstitial);
    SubscribeFullscreen(s.removers, events.Rewarded, MaxAdKind::Rewarded);
    // Only rewarded ads have this event. The reward itself is not forwarded, just the unit and the
    // ad info.
    Subscribe(s.removers, events.Rewarded.OnAdReceivedReward,
              [](const std::string& unit, const Mediation::Reward&, const Mediation::AdInfo& info) {
                  RaiseOnMain(MaxAdKind::Rewarded, MaxCallback::RewardReceived, unit, info);
              });
    SubscribeView(s.removers, events.Banner, MaxAdKind::Banner);
    SubscribeView(s.removers, events.MRec, MaxAdKind::MRec);
}

// Stops new events only: those already queued for the main thread hold their own data and are
// still raised.
void AdEventFeed::Uninstall() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    DropLocked(s);
}

// Compares with the current SDK, so after a swap this is false until Install runs again, even
// though the old subscriptions still exist.
bool AdEventFeed::IsInstalled() {
    auto& s = State();
    std::lock_guard guard(s.lock);
    return s.sdk == &Mediation::Sdk();
}

}  // namespace Corvane::Ads
