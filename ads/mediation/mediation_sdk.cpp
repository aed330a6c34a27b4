/*
 * Holds the one mediation SDK that the rest of the program reaches through Sdk(). Until SetSdk
 * installs a real one, and again after SetSdk is given null, an inert object answers, so callers
 * need no null check. The installed pointer and the list of replaced ones are used under one
 * mutex.
 */
#include "ads/mediation/mediation_sdk.h"

#include <mutex>

namespace Corvane::Ads::Mediation {
namespace {

// Answers as an SDK that never comes up: nothing loads, nothing is ready, nothing shows.
class NoMediationSdk final : public IMediationSdk {
public:
    void SetVerboseLogging(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return false; }
    SdkConfiguration GetSdkConfiguration() const override { return {}; }
    void SetHasUserConsent(bool) override {}
    void ShowMediationDebugger() override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void SetBannerPlacement(const std::string&, const std::string&) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void StopBannerAutoRefresh(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdExtraParameter(const std::string&, const std::string&, const std::string&) override {}
};

// Function-local statics are built on first use, so these accessors also work when called during
// another file's static initialization.
std::mutex& SdkMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<IMediationSdk>& Installed() {
    static std::shared_ptr<IMediationSdk> sdk = std::make_shared<NoMediationSdk>();
    return sdk;
}

// A replaced SDK stays alive: callers may still hold the reference `Sdk()` gave them.
std::vector<std::shared_ptr<IMediationSdk>>& Retired() {
    static std::vector<std::shared_ptr<IMediationSdk>> retired;
    return retired;
}

}  // namespace

// The lock covers only the lookup, not the caller's later use of the reference; the retired list
// keeps that object alive.
IMediationSdk& Sdk() {
    std::lock_guard lock(SdkMutex());
    return *Installed();
}

void SetSdk(std::shared_ptr<IMediationSdk> sdk) {
    std::lock_guard lock(SdkMutex());
    // Must come before the assignment, which would otherwise drop what may be the last owner.
    // Nothing here empties the list, so a replaced SDK is not destroyed at the swap.
    Retired().push_back(Installed());
    Installed() = sdk ? std::move(sdk) : std::make_shared<NoMediationSdk>();
}

}  // namespace Corvane::Ads::Mediation
