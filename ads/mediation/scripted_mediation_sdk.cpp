/*
 * Plays the ad SDK for tests by turning each load and show into functions on one queue, which run
 * when the test calls `Deliver`. A load or show picks its outcome at the moment of the call, from
 * the unit's script or the current show mode, while listeners hear of it later. Interstitial and
 * rewarded ads share one load path and one show path, joined by the map of ready units: a
 * delivered fill enters a unit there, and showing it takes it out. A test therefore scripts first,
 * then loads, delivers, shows and delivers again.
 */
#include "ads/mediation/scripted_mediation_sdk.h"

#include <utility>

namespace Corvane::Ads::Mediation {

void ScriptedMediationSdk::ScriptLoads(const std::string& adUnitId, std::vector<ScriptedLoad> loads) {
    // Appends to what is still unplayed, so a second call for the same unit extends its script
    // instead of replacing it.
    auto& q = scripts_[adUnitId];
    for (auto& l : loads) q.push_back(std::move(l));
}

int ScriptedMediationSdk::Deliver() {
    int ran = 0;
    while (!queue_.empty()) {
        // The call leaves the queue before it runs, so a callback may queue more work or even call
        // `Deliver` itself without this call running twice. A callback that queues a successor
        // each time would keep the loop going forever.
        auto call = std::move(queue_.front());
        queue_.pop_front();
        call();
        ++ran;
    }
    return ran;
}

void ScriptedMediationSdk::CompleteInit() {
    // `IsInitialized` stays false until this runs in `Deliver`. The flag is set before the event,
    // so a listener that asks already sees true. The country is read at delivery too, so a change
    // made in between counts.
    Queue([this] {
        initialized_ = true;
        Events().OnSdkInitialized(SdkConfiguration{country_});
    });
}

int ScriptedMediationSdk::CountCalls(const std::string& prefix) const {
    int n = 0;
    // Counts the lines that start with the prefix: "LoadBanner a" also counts a load of unit "ab",
    // and an empty prefix counts the whole log.
    for (const auto& c : calls_)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

std::string ScriptedMediationSdk::ExtraParameter(const std::string& adUnitId, const std::string& key) const {
    // Looks up with `find` because indexing would add entries and is not possible in a const
    // method. An unknown unit or key gives an empty string, the same as a parameter set to empty.
    auto u = extras_.find(adUnitId);
    if (u == extras_.end()) return {};
    auto k = u->second.find(key);
    return k == u->second.end() ? std::string() : k->second;
}

void ScriptedMediationSdk::SetVerboseLogging(bool enabled) {
    calls_.push_back(std::string("SetVerboseLogging ") + (enabled ? "true" : "false"));
}

void ScriptedMediationSdk::SetSdkKey(const std::string& sdkKey) {
    sdkKey_ = sdkKey;
    // The log line leaves the key out; a test reads it through `SdkKey()`.
    calls_.push_back("SetSdkKey");
}

void ScriptedMediationSdk::SetUserId(const std::string& userId) {
    calls_.push_back("SetUserId " + userId);
}

void ScriptedMediationSdk::InitializeSdk() {
    calls_.push_back("InitializeSdk");
    // With `Late` the test calls `CompleteInit` itself when it wants the event; with `Missing` it
    // leaves that out.
    if (init_ == ScriptedInit::OnDeliver) CompleteInit();
}

void ScriptedMediationSdk::SetHasUserConsent(bool consent) {
    consent_ = consent;
    // Tells a refusal apart from consent that was not passed on at all, since `consent_` is false
    // in both cases.
    consentSet_ = true;
    calls_.push_back(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}

void ScriptedMediationSdk::ShowMediationDebugger() {
    calls_.push_back("ShowMediationDebugger");
}

// Takes the script entry when the load is called, not when it is delivered, so two loads in a row
// get two entries even if nothing was delivered between them.
ScriptedLoad ScriptedMediationSdk::NextLoad(const std::string& adUnitId) {
    auto it = scripts_.find(adUnitId);
    if (it == scripts_.end() || it->second.empty()) return fallback_;
    auto load = std::move(it->second.front());
    it->second.pop_front();
    return load;
}

AdInfo ScriptedMediationSdk::MakeInfo(const std::string& adUnitId, const std::string& format,
                                      const ScriptedLoad& load, const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = format;
    info.NetworkName = load.Network;
    info.NetworkPlacement = load.NetworkPlacement;
    info.Placement = placement;
    info.CreativeIdentifier = "creative-" + adUnitId;
    // eCPM is the price of a thousand impressions: an `Ecpm` of 3.0 gives a revenue of 0.003 for
    // this one.
    info.Revenue = load.Ecpm / 1000.0;
    info.RevenuePrecision = "exact";
    info.Waterfall.Name = load.Waterfall;
    info.Waterfall.LatencyMillis = load.LatencyMillis;
    info.Waterfall.NetworkResponses.push_back(
        {load.Network, NetworkResponse::State::Load, load.LatencyMillis, 0, {}});
    info.LatencyMillis = load.LatencyMillis;
    return info;
}

void ScriptedMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition) {
    calls_.push_back("CreateBanner " + adUnitId);
    // Uses up one script entry like an explicit load. The `pop_back` below relies on `LoadBanner`
    // adding exactly one log line.
    LoadBanner(adUnitId);
    calls_.pop_back();  // the view loads by itself: no separate load call
}

void ScriptedMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color) {
    calls_.push_back("SetBannerBackgroundColor " + adUnitId);
}

void ScriptedMediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    placements_[adUnitId] = placement;
    calls_.push_back("SetBannerPlacement " + adUnitId + " " + placement);
}

void ScriptedMediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                   const std::string& value) {
    // Not logged as a call; a test checks it with `ExtraParameter`. The three formats share this
    // map, keyed by unit id.
    extras_[adUnitId][key] = value;
}

void ScriptedMediationSdk::StopBannerAutoRefresh(const std::string& adUnitId) {
    calls_.push_back("StopBannerAutoRefresh " + adUnitId);
}

void ScriptedMediationSdk::LoadBanner(const std::string& adUnitId) {
    calls_.push_back("LoadBanner " + adUnitId);
    auto load = NextLoad(adUnitId);
    Queue([this, adUnitId, load] {
        if (load.Fill) {
            // The placement is looked up at delivery, so one set after `CreateBanner` but before
            // `Deliver` still appears in the info.
            Events().Banner.OnAdLoaded(adUnitId, MakeInfo(adUnitId, "BANNER", load, placements_[adUnitId]));
        } else {
            ErrorInfo e;
            e.Code = load.ErrorCode;
            e.Message = "scripted failure";
            e.LatencyMillis = load.LatencyMillis;
            Events().Banner.OnAdLoadFailed(adUnitId, e);
        }
    });
}

void ScriptedMediationSdk::ShowBanner(const std::string& adUnitId) {
    calls_.push_back("ShowBanner " + adUnitId);
}
void ScriptedMediationSdk::HideBanner(const std::string& adUnitId) {
    calls_.push_back("HideBanner " + adUnitId);
}
void ScriptedMediationSdk::DestroyBanner(const std::string& adUnitId) {
    calls_.push_back("DestroyBanner " + adUnitId);
}

void ScriptedMediationSdk::LoadFullscreen(const std::string& adUnitId, const std::string& format,
                                          FullscreenCallbacks& events) {
    auto load = NextLoad(adUnitId);
    // `events` may be held by reference because it is part of this object, as is the queue that
    // holds the function.
    Queue([this, adUnitId, format, load, &events] {
        if (load.Fill) {
            // Entered before the event, so a listener that asks whether the unit is ready, or
            // shows it straight away, finds it.
            loaded_[adUnitId] = load;
            events.OnAdLoaded(adUnitId, MakeInfo(adUnitId, format, load, {}));
        } else {
            // A failed load also clears an earlier fill of the unit.
            loaded_.erase(adUnitId);
            ErrorInfo e;
            e.Code = load.ErrorCode;
            e.Message = "scripted failure";
            e.AdLoadFailureInfo = "waterfall " + load.Waterfall;
            e.Waterfall.Name = load.Waterfall;
            e.LatencyMillis = load.LatencyMillis;
            events.OnAdLoadFailed(adUnitId, e);
        }
    });
}

void ScriptedMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    calls_.push_back("LoadInterstitial " + adUnitId);
    LoadFullscreen(adUnitId, "INTER", Events().Interstitial);
}

bool ScriptedMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return loaded_.count(adUnitId) > 0;
}

void ScriptedMediationSdk::ShowFullscreen(const std::string& adUnitId, const std::string& placement,
                                          bool rewarded) {
    auto it = loaded_.find(adUnitId);
    FullscreenCallbacks& events =
        rewarded ? static_cast<FullscreenCallbacks&>(Events().Rewarded) : Events().Interstitial;
    const char* format = rewarded ? "REWARDED" : "INTER";
    // A unit that is not ready ends in a display failure whatever the show mode, even with
    // `NoEvent`.
    if (it == loaded_.end() || show_ == ScriptedShow::DisplayFailure) {
        // Copied before the erase, which would leave `it` dangling.
        ScriptedLoad load = it == loaded_.end() ? fallback_ : it->second;
        loaded_.erase(adUnitId);
        Queue([this, adUnitId, placement, load, format, &events] {
            ErrorInfo e;
            e.Code = ErrorCode::kDisplayFailed;
            e.Message = "scripted display failure";
            e.MediatedNetworkErrorCode = 1;
            e.MediatedNetworkErrorMessage = "scripted";
            events.OnAdDisplayFailed(adUnitId, e, MakeInfo(adUnitId, format, load, placement));
        });
        return;
    }
    AdInfo info = MakeInfo(adUnitId, format, it->second, placement);
    // The fill is spent during the call, not at delivery: the unit is no longer ready once the
    // show returns, and the next show needs a new load.
    loaded_.erase(it);
    // Both events form one queued call, so a normal rewarded show adds three calls to what
    // `Deliver` returns, though listeners hear four events.
    auto displayed = [this, adUnitId, info, &events] {
        events.OnAdDisplayed(adUnitId, info);
        events.OnAdRevenuePaid(adUnitId, info);
    };
    auto reward = [this, adUnitId, info] {
        Events().Rewarded.OnAdReceivedReward(adUnitId, Reward{"coin", 1}, info);
    };
    auto hidden = [adUnitId, info, &events] { events.OnAdHidden(adUnitId, info); };
    switch (show_) {
        case ScriptedShow::Normal:
            Queue(displayed);
            if (rewarded) Queue(reward);
            Queue(hidden);
            break;
        case ScriptedShow::RewardBeforeDisplay:
            if (rewarded) Queue(reward);
            Queue(displayed);
            Queue(hidden);
            break;
        case ScriptedShow::DuplicateReward:
            Queue(displayed);
            if (rewarded) {
                Queue(reward);
                Queue(reward);
            }
            Queue(hidden);
            break;
        case ScriptedShow::ClosedEarly:
            Queue(displayed);
            Queue(hidden);
            break;
        case ScriptedShow::NoEvent:
        // Already handled by the early return above; the label keeps the switch complete.
        case ScriptedShow::DisplayFailure:
            break;
    }
}

void ScriptedMediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                            const std::string&) {
    calls_.push_back("ShowInterstitial " + adUnitId + " " + placement);
    ShowFullscreen(adUnitId, placement, false);
}

void ScriptedMediationSdk::SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                                         const std::string& value) {
    extras_[adUnitId][key] = value;
}

void ScriptedMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    calls_.push_back("LoadRewardedAd " + adUnitId);
    LoadFullscreen(adUnitId, "REWARDED", Events().Rewarded);
}

bool ScriptedMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return loaded_.count(adUnitId) > 0;
}

void ScriptedMediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                          const std::string&) {
    calls_.push_back("ShowRewardedAd " + adUnitId + " " + placement);
    ShowFullscreen(adUnitId, placement, true);
}

void ScriptedMediationSdk::SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                                       const std::string& value) {
    extras_[adUnitId][key] = value;
}

void ScriptedMediationSdk::SetReady(const std::string& adUnitId, bool ready) {
    // Works at once and fires no event. A later show reports the fallback load as it was now, and
    // a load still in the queue overrides this when delivered.
    if (ready)
        loaded_[adUnitId] = fallback_;
    else
        loaded_.erase(adUnitId);
}

}  // namespace Corvane::Ads::Mediation
