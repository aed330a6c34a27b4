#pragma once
// An analysis reporter: hears every ad event of the layer, plus the two the SDK does not report
// (a request and a will-show), and turns them into analytics events.
#include <string>

#include "ads/sdk/qx_ad_listeners.h"

namespace QxSdk::AdReport {

class IAdAnalysisReporter : public AdListener::QxAdListener,
                            public AdListener::QxAdRevenueListener,
                            public AdListener::QxRewardedAdListener,
                            public AdListener::QxAdRequestStartedListener {
public:
    virtual void OnAdRequest(const std::string& requestSource, const std::string& adUnitId,
                             AdType adType) = 0;
    virtual void OnAdWillShow(const std::string& adPlacement, AdType adType) = 0;
    virtual void Init() = 0;
};

class DefaultEmptyAdAnalysisReporter : public IAdAnalysisReporter {
public:
    void Init() override {}
    void OnAdLoaded(const Ad::QxAdInfo&) override {}
    void OnAdDisplayed(const Ad::QxAdInfo&) override {}
    void OnAdHidden(const Ad::QxAdInfo&) override {}
    void OnAdClick(const Ad::QxAdInfo&) override {}
    void OnAdLoadFailed(const std::string&, const Ad::QxAdError&) override {}
    void OnDisplayFailed(const Ad::QxAdInfo&, const Ad::QxAdError&) override {}
    void onAdRevenuePaid(const Ad::QxAdInfo&) override {}
    void OnUserRewarded(const Ad::QxAdInfo&, const Ad::QxReward&) override {}
    void OnAdRequest(const std::string&, const std::string&, AdType) override {}
    void OnAdWillShow(const std::string&, AdType) override {}
    void onAdRequestStarted(const std::string&, AdType) override {}
};

// Carried by reporters that send at once; nothing consults it.
class IReportImmediately {
public:
    virtual ~IReportImmediately() = default;
};

}  // namespace QxSdk::AdReport
