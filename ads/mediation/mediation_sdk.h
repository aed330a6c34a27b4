#pragma once
// The ads-mediation SDK as a port: the calls the ad layer makes and the callbacks it and the
// ad-event helper hear. One SDK is installed for the process (`Sdk()`); the game's default is the
// local ads network, tests install a scripted one.
//
// Callbacks come on the SDK's own thread (the local network's callback thread, the test's thread
// for the scripted one), never assume the main thread: subscribers queue their work over. Every
// callback is multicast; `Add` returns a token for `Remove`, and both may be called from any
// thread, also from inside a callback (the change counts from the next event).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Ads::Mediation {

// Error codes the SDK reports.
namespace ErrorCode {
inline constexpr int kUnspecified = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kInternalError = -1000;
inline constexpr int kTimeout = -1001;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kAdNotReady = -24;
// A display failed inside the mediated network: the mediated code and message are filled.
inline constexpr int kDisplayFailed = -4205;
}  // namespace ErrorCode

// One network's answer within a waterfall.
struct NetworkResponse {
    enum class State { NoAttempt, Load, Fail };
    std::string NetworkName;
    State AdLoadState = State::NoAttempt;
    std::int64_t LatencyMillis = 0;
    int ErrorCode = 0;
    std::string ErrorMessage;
};

struct WaterfallInfo {
    std::string Name;
    std::string TestName;
    std::vector<NetworkResponse> NetworkResponses;
    std::int64_t LatencyMillis = 0;
};

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "MREC", "INTER", "REWARDED"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = -1.0;  // of this impression; 0 or below when unknown
    std::string RevenuePrecision;
    std::string DspName;
    WaterfallInfo Waterfall;
    std::int64_t LatencyMillis = 0;
};

struct ErrorInfo {
    int Code = ErrorCode::kUnspecified;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
    WaterfallInfo Waterfall;
    std::int64_t LatencyMillis = 0;
};

struct Reward {
    std::string Label;
    int Amount = 0;
};

struct SdkConfiguration {
    std::string CountryCode;
};

// A multicast callback that any thread may fire, add to or remove from.
template <class... Args>
class Multicast {
public:
    using Token = std::size_t;
    using Listener = std::function<void(Args...)>;

    Token Add(Listener listener) {
        std::lock_guard lock(mutex_);
        listeners_.emplace_back(++last_, std::make_shared<Listener>(std::move(listener)));
        return last_;
    }
    void Remove(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }
    // Calls every listener with a snapshot of the list; a throwing listener does not keep the
    // event from the ones after it (the SDK has no one to hand the error to).
    void operator()(const Args&... args) const {
        std::vector<std::shared_ptr<Listener>> snapshot;
        {
            std::lock_guard lock(mutex_);
            for (const auto& l : listeners_) snapshot.push_back(l.second);
        }
        for (const auto& l : snapshot) {
            try {
                (*l)(args...);
            } catch (...) {
            }
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, std::shared_ptr<Listener>>> listeners_;
    Token last_ = 0;
};

// The callbacks of one ad view format (banner, MREC).
struct AdViewCallbacks {
    Multicast<std::string, AdInfo> OnAdLoaded;
    Multicast<std::string, ErrorInfo> OnAdLoadFailed;
    Multicast<std::string, AdInfo> OnAdClicked;
    Multicast<std::string, AdInfo> OnAdRevenuePaid;
    Multicast<std::string, AdInfo> OnAdExpanded;
    Multicast<std::string, AdInfo> OnAdCollapsed;
};

// The callbacks of one full-screen format (interstitial, rewarded).
struct FullscreenCallbacks {
    Multicast<std::string, AdInfo> OnAdLoaded;
    Multicast<std::string, ErrorInfo> OnAdLoadFailed;
    Multicast<std::string, AdInfo> OnAdDisplayed;
    Multicast<std::string, ErrorInfo, AdInfo> OnAdDisplayFailed;
    Multicast<std::string, AdInfo> OnAdHidden;
    Multicast<std::string, AdInfo> OnAdClicked;
    Multicast<std::string, AdInfo> OnAdRevenuePaid;
};

struct RewardedCallbacks : FullscreenCallbacks {
    Multicast<std::string, Reward, AdInfo> OnAdReceivedReward;
};

struct Callbacks {
    Multicast<SdkConfiguration> OnSdkInitialized;
    AdViewCallbacks Banner;
    AdViewCallbacks MRec;
    FullscreenCallbacks Interstitial;
    RewardedCallbacks Rewarded;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct Color {
    float R = 0, G = 0, B = 0, A = 0;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    Callbacks& Events() { return events_; }

    // Start-up, in the order the ad layer calls them.
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void ShowMediationDebugger() = 0;
    // SDK-wide settings the host passes before the start (e.g. "consent_flow_enabled").
    virtual void SetExtraParameter(const std::string&, const std::string&) {}
    virtual void SetIsAgeRestrictedUser(bool) {}
    // Asks the player for consent again (the SDK's consent flow); `done` once answered. An SDK
    // without a flow answers at once.
    virtual void ShowConsentFlow(std::function<void()> done) {
        if (done) done();
    }

    // Banners.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    // Interstitials.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) = 0;

    // Rewarded ads.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;
    virtual void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) = 0;

private:
    Callbacks events_;
};

// The SDK installed for the process. Without one installed an SDK that never initialises and
// fills nothing answers. Install before anything subscribes (at start-up or in a test's set-up).
IMediationSdk& Sdk();
void SetSdk(std::shared_ptr<IMediationSdk> sdk);

}  // namespace Corvane::Ads::Mediation
