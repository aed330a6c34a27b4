#pragma once
// The game's own ads network behind the mediation port, so a player can watch an ad on a desktop.
// Loads answer as its script file says per unit and load (fill or no fill with the error code,
// eCPM, network, waterfall, latency). Its screens are view assets with placeholder art:
// - a full-screen ad covers the window (format, network, countdown, close, "learn more", which
//   reports a click); revenue is paid at display; a rewarded ad rewards when its 5 s countdown
//   ends and closing earlier forfeits it; an interstitial may be closed after 3 s; while one is up
//   game time stands still and the app loses focus, as on a phone; one left open ends after 30 s;
// - a shown banner is a strip at the bottom centre, reloaded every 15 s unless stopped;
// - the consent form, shown at start when the script's "consent_flow_enabled" is "True" and no
//   purpose text is stored, and when asked; it stores the purpose text under the engine
//   preference "IABTCF_PurposeConsents";
// - the debugger lists the units.
// Like the SDK's own windows, every screen draws and takes taps above the game, popups included.
// Screens and timers run on the main thread (real time, which the time scale leaves alone);
// callbacks come on the network's own thread.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/mediation/mediation_sdk.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}

namespace Corvane::Ads::Mediation {

class LocalAdNetworkRunner;

class LocalAdNetworkScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LocalAdScript {
    struct Load {
        bool Fill = true;
        int ErrorCode = ErrorCode::kNoFill;
        double Ecpm = 1.0;
        std::string Network = "AppLovin";
        std::string Waterfall = "local";
        std::int64_t LatencyMillis = 300;
    };
    std::string Country = "US";
    bool ConsentFlowEnabled = false;
    Load Default;
    // Each unit answers its loads in order, then the default.
    std::map<std::string, std::vector<Load>> Units;

    // LocalAdNetworkScriptError naming the file and what is wrong.
    static LocalAdScript Read(const std::filesystem::path& file);
    static LocalAdScript Parse(const std::string& json, const std::string& source);
    // The packaged script: "Ads/LocalAdNetwork/local_ad_network.json" in the content folder.
    static std::filesystem::path PackagedFile();
};

class LocalAdNetwork final : public IMediationSdk {
public:
    static constexpr double kRewardSeconds = 5.0;
    static constexpr double kInterstitialCloseSeconds = 3.0;
    static constexpr double kLongestShowSeconds = 30.0;
    static constexpr double kBannerRefreshSeconds = 15.0;
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    // The screens' sorting layer, kept above the game's.
    static constexpr const char* kSortingLayer = "LocalAdNetwork";

    explicit LocalAdNetwork(LocalAdScript script);
    ~LocalAdNetwork() override;

    void SetVerboseLogging(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void InitializeSdk() override;
    bool IsInitialized() const override;
    SdkConfiguration GetSdkConfiguration() const override { return {script_.Country}; }
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void ShowMediationDebugger() override;
    // "consent_flow_enabled" "False" keeps the consent form from showing at start.
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    // Shows the consent form; `done` runs on the network's thread once the player chose.
    void ShowConsentFlow(std::function<void()> done) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void StopBannerAutoRefresh(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void SetInterstitialExtraParameter(const std::string&, const std::string&, const std::string&) override {}

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
    void SetRewardedAdExtraParameter(const std::string&, const std::string&, const std::string&) override {}

    // What is on screen (null when nothing): for the game's tests and probes.
    engine::GameObject* FullscreenView() const;
    engine::GameObject* BannerView(const std::string& adUnitId) const;
    engine::GameObject* ConsentView() const;
    engine::GameObject* DebuggerView() const;
    bool HasUserConsent() const { return consent_; }
    // Waits until the network's thread has run every callback handed to it.
    void WaitForCallbacks();

    // The runner's frame step.
    void Tick();

private:
    enum class Format { Banner, Interstitial, Rewarded };
    struct PendingLoad {
        std::string unit;
        Format format;
        double due;
        LocalAdScript::Load load;
    };
    struct Banner {
        engine::Ref<engine::GameObject> view;
        std::string placement;
        bool autoRefresh = true;
        bool shown = false;
        double nextRefresh = 0;
    };
    struct Showing {
        std::string unit, placement;
        bool rewarded = false;
        bool rewardGiven = false;
        double started = 0;
        AdInfo info;
        engine::Ref<engine::GameObject> view;
    };

    void EnsureRunner();
    void Emit(std::function<void()> call);
    void CallbackLoop();
    LocalAdScript::Load NextLoad(const std::string& unit);
    void QueueLoad(const std::string& unit, Format format);
    AdInfo MakeInfo(const std::string& unit, Format format, const LocalAdScript::Load& load,
                    const std::string& placement) const;
    void CompleteLoad(const PendingLoad& load);
    void ShowFullscreen(const std::string& unit, const std::string& placement, bool rewarded);
    void CloseFullscreen();
    void TickFullscreen(double now);
    void ShowConsentForm(std::function<void()> done);
    void ChooseConsent(bool accept);
    void CompleteInit();
    double Now() const;

    LocalAdScript script_;
    bool hostConsentFlow_ = true;
    std::map<std::string, std::size_t> loadIndex_;
    std::vector<PendingLoad> pending_;
    std::map<std::string, AdInfo> ready_;  // loaded full-screen units
    std::map<std::string, Banner> banners_;
    std::set<std::string> units_;  // every unit seen, for the debugger
    std::optional<Showing> showing_;
    double savedTimeScale_ = 1.0;
    engine::Ref<LocalAdNetworkRunner> runner_;
    engine::Ref<engine::GameObject> consentView_;
    engine::Ref<engine::GameObject> debuggerView_;
    std::function<void()> consentDone_;
    bool initialized_ = false;
    bool consent_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> callbacks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Corvane::Ads::Mediation
