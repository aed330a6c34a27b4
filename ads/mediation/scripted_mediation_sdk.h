#pragma once
// A mediation SDK whose answers a test scripts per unit and load: fill or no fill, the error
// code, eCPM, network, waterfall and latency; the order of a show's events (also the odd ones:
// reward before display, no event, a duplicate reward, a display failure); a late or missing
// initialisation. Nothing is answered inside a call: every callback waits in a queue until the
// test runs `Deliver()`, so callbacks come on the test's thread, after the call returned.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/mediation/mediation_sdk.h"

namespace Corvane::Ads::Mediation {

struct ScriptedLoad {
    bool Fill = true;
    int ErrorCode = ErrorCode::kNoFill;  // when not filled
    double Ecpm = 1.0;                   // revenue of the impression x 1000
    std::string Network = "AppLovin";
    std::string NetworkPlacement = "placement";
    std::string Waterfall = "default";
    std::int64_t LatencyMillis = 120;
};

enum class ScriptedShow {
    Normal,               // displayed, revenue, (reward,) hidden
    RewardBeforeDisplay,  // reward, displayed, revenue, hidden
    NoEvent,              // nothing at all
    DuplicateReward,      // displayed, revenue, reward, reward, hidden
    DisplayFailure,       // display failed
    ClosedEarly,          // displayed, revenue, hidden (no reward)
};

enum class ScriptedInit { OnDeliver, Late, Missing };

class ScriptedMediationSdk final : public IMediationSdk {
public:
    // Loads of `adUnitId` answer the scripts in order, then `fallback` (a fill by default).
    void ScriptLoads(const std::string& adUnitId, std::vector<ScriptedLoad> loads);
    void SetFallbackLoad(ScriptedLoad fallback) { fallback_ = std::move(fallback); }
    void ScriptShow(ScriptedShow show) { show_ = show; }
    void ScriptInit(ScriptedInit init) { init_ = init; }
    void SetCountryCode(std::string code) { country_ = std::move(code); }

    // Runs every queued callback, also those queued meanwhile; returns how many ran.
    int Deliver();
    // A late initialisation reports now (queued; `Deliver` runs it).
    void CompleteInit();
    std::size_t Pending() const { return queue_.size(); }

    // What the layer called, one line each: "LoadInterstitial unit", "ShowRewardedAd unit place".
    const std::vector<std::string>& Calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    void ClearCalls() { calls_.clear(); }
    std::string ExtraParameter(const std::string& adUnitId, const std::string& key) const;
    bool HasUserConsent() const { return consent_; }
    bool ConsentSet() const { return consentSet_; }
    const std::string& SdkKey() const { return sdkKey_; }

    void SetVerboseLogging(bool enabled) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    SdkConfiguration GetSdkConfiguration() const override { return {country_}; }
    void SetHasUserConsent(bool consent) override;
    void ShowMediationDebugger() override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
    void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                     const std::string& value) override;

    // Marks a unit ready or not without a load (a test's short cut for the ready queries).
    void SetReady(const std::string& adUnitId, bool ready);

private:
    ScriptedLoad NextLoad(const std::string& adUnitId);
    AdInfo MakeInfo(const std::string& adUnitId, const std::string& format, const ScriptedLoad& load,
                    const std::string& placement) const;
    void Queue(std::function<void()> call) { queue_.push_back(std::move(call)); }
    void LoadFullscreen(const std::string& adUnitId, const std::string& format, FullscreenCallbacks& events);
    void ShowFullscreen(const std::string& adUnitId, const std::string& placement, bool rewarded);

    std::map<std::string, std::deque<ScriptedLoad>> scripts_;
    std::map<std::string, ScriptedLoad> loaded_;  // ready units and what filled them
    std::map<std::string, std::string> placements_;
    std::map<std::string, std::map<std::string, std::string>> extras_;
    ScriptedLoad fallback_;
    ScriptedShow show_ = ScriptedShow::Normal;
    ScriptedInit init_ = ScriptedInit::OnDeliver;
    std::deque<std::function<void()>> queue_;
    std::vector<std::string> calls_;
    std::string country_ = "US";
    std::string sdkKey_;
    bool initialized_ = false;
    bool consent_ = false;
    bool consentSet_ = false;
};

}  // namespace Corvane::Ads::Mediation
