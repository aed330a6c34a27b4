/*
 * Turns the mediation port's ad callbacks into log lines, changes to the tracked-ad register and
 * uploaded events. AutoListenMaxEvent subscribes a tracker to the callbacks its format needs; they
 * arrive in Handle, which takes the time and picks a report method. The report methods log on the
 * calling thread and post the register and upload work to the serial thread. The callback that
 * counts as an impression depends on the format: Displayed for interstitial and rewarded ads,
 * Loaded for banners, RevenuePaid for MRECs.
 */
#include "ads/events/ad_trackers.h"

#include <cstring>

#include "ads/events/ad_event_utils.h"
#include "ads/events/ad_helper_ad_manager.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/event_factory.h"
#include "ads/events/thread_switcher.h"

namespace com::plovra::helper {

namespace {

// Banners and MRECs close through Collapsed, interstitial and rewarded ads through Hidden, and the
// log word follows that.
const char* CloseWord(MaxAdKind kind) {
    return (kind == MaxAdKind::Banner || kind == MaxAdKind::MRec) ? "collapsed" : "closed";
}

}  // namespace

void AdTracker::Log(const char* callbackWord, std::int64_t eventTime, bool withTime) const {
    if (!AdHelperLog::CanInfoLog()) return;
    // Rewarded lines have one space after "maxcallback", the others two. With a time of 1700 a
    // line reads "maxcallback Rewarded ad loaded : 1700".
    const char* separator = std::strcmp(word_, "Rewarded") == 0 ? " " : "  ";
    std::string line = std::string("maxcallback") + separator + word_ + " ad " + callbackWord;
    if (withTime) line += " : " + std::to_string(eventTime);
    AdHelperLog::I(line);
}

void AdTracker::Attach(MaxCallback callback) const {
    // The handler keeps a bare `this`, so a tracker that listens must outlive its subscription.
    // Those from the Tracker() functions are never deleted.
    AdEventPort::Listen(kind_, callback,
                        [this, callback](const MaxCallbackArgs& args) { Handle(callback, args); });
}

void AdTracker::AutoListenMaxEvent() const {
    AdHelperLog::I(initText_);
    switch (kind_) {
        case MaxAdKind::Interstitial:
        case MaxAdKind::Rewarded:
            for (auto c : {MaxCallback::Loaded, MaxCallback::LoadFailed, MaxCallback::DisplayFailed,
                           MaxCallback::Hidden, MaxCallback::RevenuePaid, MaxCallback::Displayed,
                           MaxCallback::Clicked})
                Attach(c);
            if (kind_ == MaxAdKind::Rewarded) Attach(MaxCallback::RewardReceived);
            break;
        case MaxAdKind::Banner:
        case MaxAdKind::MRec:
            for (auto c : {MaxCallback::Loaded, MaxCallback::LoadFailed, MaxCallback::Clicked,
                           MaxCallback::RevenuePaid, MaxCallback::Expanded, MaxCallback::Collapsed})
                Attach(c);
            break;
        case MaxAdKind::AppOpen:
            // Nothing in the game shows app-open ads; a host reports them itself.
            break;
    }
}

void AdTracker::Handle(MaxCallback callback, const MaxCallbackArgs& args) const {
    // Taken before anything is posted, so an event carries the callback's time and not the time at
    // which the serial thread reaches it.
    const auto now = EventParamUtils::GetCurrentTimestamp();
    if (callback == MaxCallback::LoadFailed) {
        // A failed load is reported from its error, so it comes before the info check below, which
        // would drop it when info is missing. Without an error nothing is reported.
        if (args.error) ReportAdLoadedFailed(args.adUnitId, *args.error, now);
        return;
    }
    if (callback == MaxCallback::DisplayFailed) {
        // Logged only: no event and no register change.
        Log("displayed failed", now, false);
        return;
    }
    if (!args.info) return;
    const auto& info = *args.info;
    switch (callback) {
        case MaxCallback::Loaded:
            if (kind_ == MaxAdKind::Banner) {
                // A banner counts each load as a display: one entry per refresh.
                AdHelperLog::I("maxcallback  Banner ad loaded");
                const auto format = format_;
                // One step does both halves in order: the ad is added and its request event
                // uploaded before it is marked displayed and its impression uploaded. Both events
                // carry the same time. The captures are copies, because args may be gone when the
                // step runs.
                ThreadSwitcher::RunOnSerialThread(
                    [info, format, now] {
                        auto ad = std::make_shared<WrapAd>(info, format, now);
                        AdHelperAdManager::AddAd(ad, format);
                        AdEventUtils::UploadEvent(EventFactory::BuildRequestEvent(*ad, format, now), nullptr);
                        auto shown = AdHelperAdManager::SetAdDisplayed(info, format, now);
                        AdEventUtils::UploadEvent(
                            EventFactory::BuildAdEvent(EventName::ad_impression, *shown, format, now),
                            nullptr);
                    },
                    0);
            } else {
                ReportAdLoaded(args.adUnitId, info, now);
            }
            break;
        case MaxCallback::Displayed:
            ReportAdDisplayed(args.adUnitId, info, now);
            break;
        case MaxCallback::Clicked:
            ReportAdClicked(args.adUnitId, info, now);
            break;
        case MaxCallback::Hidden:
        case MaxCallback::Collapsed:
            ReportAdClose(args.adUnitId, info, now);
            break;
        case MaxCallback::RewardReceived:
            ReportAdRewarded(args.adUnitId, info, now);
            break;
        case MaxCallback::RevenuePaid:
            // MRECs do not subscribe to Displayed, so revenue stands in for it. The other formats
            // get their impression from another callback, and uploading one here as well would
            // count it twice.
            if (kind_ == MaxAdKind::MRec)
                OnAdRevenuePaid(args.adUnitId, info, now);
            else
                Log("revenue paid", now, false);
            break;
        case MaxCallback::Expanded:
            Log("expanded", now, false);
            break;
        default:
            break;
    }
}

void AdTracker::ReportAdLoaded(const std::string&, const MaxAdInfo& info, std::int64_t eventTime) const {
    Log("loaded", eventTime, true);
    const auto format = format_;
    ThreadSwitcher::RunOnSerialThread(
        [info, format, eventTime] {
            auto ad = std::make_shared<WrapAd>(info, format, eventTime);
            AdHelperAdManager::AddAd(ad, format);
            AdEventUtils::UploadEvent(EventFactory::BuildRequestEvent(*ad, format, eventTime), nullptr);
        },
        0);
}

void AdTracker::ReportAdLoadedFailed(const std::string& adUnitId, const MaxErrorInfo& errorInfo,
                                     std::int64_t eventTime) const {
    Log("loaded failed", eventTime, true);
    const auto format = format_;
    // The register is left alone: the event is built from the unit id, the format and the error,
    // as there is no loaded ad to track.
    ThreadSwitcher::RunOnSerialThread(
        [adUnitId, errorInfo, format, eventTime] {
            AdEventUtils::UploadEvent(
                EventFactory::BuildRequestFailedEvent(adUnitId, format, errorInfo, eventTime), nullptr);
        },
        0);
}

void AdTracker::UploadMarkedAd(MarkAd mark, EventName eventName, const MaxAdInfo& info,
                               std::int64_t eventTime) const {
    const auto format = format_;
    ThreadSwitcher::RunOnSerialThread(
        [mark, eventName, info, format, eventTime] {
            // The mark function runs here, on the serial thread, and gives back the ad the event
            // is built from. It must not return null, because the result is dereferenced at once.
            auto ad = mark(info, format, eventTime);
            AdEventUtils::UploadEvent(EventFactory::BuildAdEvent(eventName, *ad, format, eventTime), nullptr);
        },
        0);
}

void AdTracker::ReportAdDisplayed(const std::string&, const MaxAdInfo& info, std::int64_t eventTime) const {
    Log("displayed", eventTime, true);
    UploadMarkedAd(&AdHelperAdManager::SetAdDisplayed, EventName::ad_impression, info, eventTime);
}

void AdTracker::ReportAdClicked(const std::string&, const MaxAdInfo& info, std::int64_t eventTime) const {
    Log("clicked", eventTime, true);
    UploadMarkedAd(&AdHelperAdManager::SetAdClicked, EventName::ad_click, info, eventTime);
}

void AdTracker::ReportAdRewarded(const std::string&, const MaxAdInfo& info, std::int64_t eventTime) const {
    Log("rewarded", eventTime, true);
    UploadMarkedAd(&AdHelperAdManager::SetAdRewarded, EventName::ad_reward, info, eventTime);
}

void AdTracker::ReportAdClose(const std::string&, const MaxAdInfo& info, std::int64_t eventTime) const {
    Log(CloseWord(kind_), eventTime, true);
    const auto format = format_;
    // Closing uploads no event, and eventTime only reaches the log. The pointer refers to the
    // step's own copy of info, so it is valid only while the step exists.
    ThreadSwitcher::RunOnSerialThread([info, format] { AdHelperAdManager::RemoveAd(&info, format); }, 0);
}

void AdTracker::OnAdRevenuePaid(const std::string&, const MaxAdInfo& info, std::int64_t eventTime) const {
    Log("revenue paid", eventTime, false);
    // Reuses the display mark, so the register is given the time of the revenue callback as the
    // display time.
    UploadMarkedAd(&AdHelperAdManager::SetAdDisplayed, EventName::ad_impression, info, eventTime);
}

// Made at the first call and never deleted, so a callback that comes late, during exit, still
// finds its tracker. The other four do the same.
const AdTracker& InterstitialEvent::Tracker() {
    static const auto* tracker = new AdTracker(MaxAdKind::Interstitial, AdFormat::interstitial,
                                               "Interstitial", "Init interstitial event");
    return *tracker;
}
const AdTracker& RewardedEvent::Tracker() {
    static const auto* tracker =
        new AdTracker(MaxAdKind::Rewarded, AdFormat::rewardedvideo, "Rewarded", "Init rewarded event");
    return *tracker;
}
const AdTracker& BannerEvent::Tracker() {
    static const auto* tracker =
        new AdTracker(MaxAdKind::Banner, AdFormat::banner, "Banner", "Init banner event");
    return *tracker;
}
const AdTracker& MRecEvent::Tracker() {
    static const auto* tracker = new AdTracker(MaxAdKind::MRec, AdFormat::mrec, "MRec", "Init MREC event");
    return *tracker;
}
// Events reported through this tracker carry AdFormat::splash, and its close line says "closed".
const AdTracker& AppOpenEvent::Tracker() {
    static const auto* tracker =
        new AdTracker(MaxAdKind::AppOpen, AdFormat::splash, "AppOpen", "Init AppOpen event");
    return *tracker;
}

}  // namespace com::plovra::helper
