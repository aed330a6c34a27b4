/*
 * Separates what is reported from how it is delivered. AdAnalysisReport is both a listener for the
 * ad layer and a set of Report methods that can be called directly, and both ways end in the same
 * loop over the reporters. Each reporter chooses event names and fields for one channel and passes
 * them to a small abstract kit that the host implements. Ownership runs one way: the report shares
 * its reporters and each reporter shares its kit.
 */
#pragma once
// The fan-out of every ad event to the registered analysis reporters, in registration order, and
// the reporters of this layer: the game's own event service (ES), the attribution SDK, a second
// analytics channel, the app-analytics impressions and the AB-test statistics. A reporter that
// throws is logged and the reporters after it still hear the event.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_report_params.h"
#include "ads/sdk/i_ad_analysis_reporter.h"

namespace QxSdk::AdReport {

// Declared early because GetEsAdReporter returns a pointer to it before the class is defined.
class ESAdReporter;

// Add reporters before the first ad event, since one added later hears nothing of what came
// before. Requests and will-show have no listener override here, so they arrive only through
// direct calls to ReportAdRequest and ReportAdWillShow.
class AdAnalysisReport final : public AdListener::QxAdListener,
                               public AdListener::QxAdRevenueListener,
                               public AdListener::QxRewardedAdListener,
                               public AdListener::QxAdRequestStartedListener {
public:
    void AddReporter(const std::shared_ptr<IAdAnalysisReporter>& reporter);
    ESAdReporter* GetEsAdReporter() const;

    void ReportAdRequest(const std::string& requestSource, const std::string& adUnitId, AdType adType);
    void ReportAdWillShow(const std::string& requestSource, AdType adType);
    void ReportAdRequestStarted(const std::string& adUnitId, AdType adType);
    void ReportAdLoaded(const Ad::QxAdInfo& info);
    void ReportAdLoadedFailed(const std::string& message, const Ad::QxAdError& error);
    void ReportAdDisplayed(const Ad::QxAdInfo& info);
    void ReportAdClick(const Ad::QxAdInfo& info);
    void ReportAdDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error);
    void ReportAdHidden(const Ad::QxAdInfo& info);
    void ReportAdRevenuePaid(const Ad::QxAdInfo& info);
    void ReportAdReward(const Ad::QxAdInfo& info, const Ad::QxReward& reward);

    // The overrides forward to the Report methods without a check for repeats. An event that
    // already comes in through a listener must not be reported directly as well, or every reporter
    // hears it twice.
    void OnAdLoaded(const Ad::QxAdInfo& info) override { ReportAdLoaded(info); }
    void OnAdDisplayed(const Ad::QxAdInfo& info) override { ReportAdDisplayed(info); }
    void OnAdHidden(const Ad::QxAdInfo& info) override { ReportAdHidden(info); }
    void OnAdClick(const Ad::QxAdInfo& info) override { ReportAdClick(info); }
    void OnAdLoadFailed(const std::string& message, const Ad::QxAdError& error) override {
        ReportAdLoadedFailed(message, error);
    }
    void OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error) override {
        ReportAdDisplayFailed(info, error);
    }
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override { ReportAdRevenuePaid(info); }
    void OnUserRewarded(const Ad::QxAdInfo& info, const Ad::QxReward& reward) override {
        ReportAdReward(info, reward);
    }
    void onAdRequestStarted(const std::string& adUnitId, AdType adType) override {
        ReportAdRequestStarted(adUnitId, adType);
    }

private:
    // The template body is in the .cpp file, which works because only the members defined there
    // use it.
    template <class Call>
    void Each(const Call& call, const char* what);

    // The order of this list is the order of the calls. Reporters can be added but not removed, so
    // each lives at least as long as this object.
    std::vector<std::shared_ptr<IAdAnalysisReporter>> _reporters;
};

// Host channels.
class IESKitReporter {
public:
    // Virtual so that deleting a kit through this interface runs the destructor of the host's
    // class.
    virtual ~IESKitReporter() = default;
    virtual void ESReport(const std::string& eventName, const ReportParams& params) = 0;
    // Sets a field kept on the host's side rather than sending an event.
    virtual void SetESCommonParams(const std::string& key, const ReportValue& value) = 0;
};

class IAFKitReporter {
public:
    virtual ~IAFKitReporter() = default;
    virtual void AFReport(const std::string& eventName, const ReportParams& params) = 0;
};

class IFlurryKitReporter {
public:
    virtual ~IFlurryKitReporter() = default;
    virtual void FlurryReport(const std::string& eventName, const ReportParams& params) = 0;
};

class IFireBaseKitReporter {
public:
    virtual ~IFireBaseKitReporter() = default;
    virtual void FireBaseReportAdImpression(const Ad::QxAdInfo& info) = 0;
    virtual void FireBaseReport(const std::string& eventName, const ReportParams& params) = 0;
};

class IABTestKitReporter {
public:
    virtual ~IABTestKitReporter() = default;
    virtual void Report(const std::string& eventName) = 0;
    // Carries a number with the event; the ad reporter passes publisher revenue here.
    virtual void Report(const std::string& eventName, float eventValue) = 0;
};

// Besides the listener events it has calls of its own, such as OnAdChance and OnAdWillShowHinder,
// which AdAnalysisReport does not fan out; callers reach them through GetEsAdReporter. It does not
// override OnAdDisplayed or OnUserRewarded, so a finished show is reported from the revenue
// callback as ad_didshow.
class ESAdReporter final : public DefaultEmptyAdAnalysisReporter {
public:
    // These texts are the keys under which installed apps keep their counts. Changing one makes
    // the old value unreachable, and that count starts again from 0.
    static constexpr const char* _artRewardedAdManagerTotalRewardShowCountKey =
        "ArtRewardedAdManagerTotalRewardShowCountKey";
    static constexpr const char* _artRewardedAdManagerTodayRewardShowCountKey =
        "ArtRewardedAdManagerTodayRewardShowCountKey";
    // The stored text begins with an underscore, unlike the two keys above, and has to keep it.
    static constexpr const char* _artRewardedAdManagerTodayRewardShowCountInstallDaysKey =
        "_artRewardedAdManagerTodayRewardShowCountInstallDaysKey";

    explicit ESAdReporter(std::shared_ptr<IESKitReporter> kit) : ESKitReporter(std::move(kit)) {}

    void OnAdChance(const std::string& adPlacement, AdType adType);
    void OnAdWillShowHinder(const std::string& adPlacement, AdType adType, const std::string& reason);
    void ReportEs(const std::string& eventName, const ReportParams& params);
    void SetESCommonParams(const std::string& key, const ReportValue& value);

    void OnAdWillShow(const std::string& adPlacement, AdType adType) override;
    void OnAdRequest(const std::string& requestSource, const std::string& adUnitId, AdType adType) override;
    void onAdRequestStarted(const std::string& adUnitId, AdType adType) override;
    void OnAdLoaded(const Ad::QxAdInfo& info) override;
    void OnAdLoadFailed(const std::string& message, const Ad::QxAdError& error) override;
    void OnAdHidden(const Ad::QxAdInfo& info) override;
    void OnAdClick(const Ad::QxAdInfo& info) override;
    void OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error) override;
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override;

private:
    ReportParams GetESEventValues(const Ad::QxAdInfo& info) const;
    void AddDynamicAdInfo(const std::string& adUnitId, AdType adType, ReportParams& params) const;
    std::string& RequestSource(AdType adType);
    void OnAdTypeRevenue(const Ad::QxAdInfo& info);
    void RaiseRewardCounts();

    std::shared_ptr<IESKitReporter> ESKitReporter;
    // The source of the latest request for each ad type, empty until there has been one.
    std::string interstitialRequestSource, rewardRequestSource, bannerRequestSource;
    // Copies of the stored counts, written only by RaiseRewardCounts and read when the fields of a
    // reward event are filled. The preferences hold the lasting values.
    int _totalRewardShowCount = 0;
    int _todayRewardShowCount = 0;
};

// The only reporter here that also derives from IReportImmediately, so code that looks for that
// interface finds this one alone among them. The kit must not be null, because both methods call
// it without a check.
class AFAdReporter final : public DefaultEmptyAdAnalysisReporter, public IReportImmediately {
public:
    explicit AFAdReporter(std::shared_ptr<IAFKitReporter> kit) : _afKitReporter(std::move(kit)) {}
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override;
    void OnAdWillShow(const std::string& adPlacement, AdType adType) override;

private:
    std::shared_ptr<IAFKitReporter> _afKitReporter;
};

// Reports will-show and paid shows for every ad type, but requests, displays and clicks for
// interstitials only. It needs a non-null kit.
class FlurryAdReporter final : public DefaultEmptyAdAnalysisReporter {
public:
    explicit FlurryAdReporter(std::shared_ptr<IFlurryKitReporter> kit) : _flurryKitReporter(std::move(kit)) {}
    void OnAdWillShow(const std::string& adPlacement, AdType adType) override;
    void OnAdRequest(const std::string& requestSource, const std::string& adUnitId, AdType adType) override;
    void OnAdDisplayed(const Ad::QxAdInfo& info) override;
    void OnAdClick(const Ad::QxAdInfo& info) override;
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override;

private:
    std::shared_ptr<IFlurryKitReporter> _flurryKitReporter;
};

class FireBaseAdReporter final : public DefaultEmptyAdAnalysisReporter {
public:
    explicit FireBaseAdReporter(std::shared_ptr<IFireBaseKitReporter> kit)
        : _fireBaseKitReporter(std::move(kit)) {}
    // Hands over the whole ad info, leaving event name and fields to the kit. Hooking the revenue
    // callback means an impression counts once it is paid.
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override {
        _fireBaseKitReporter->FireBaseReportAdImpression(info);
    }

private:
    std::shared_ptr<IFireBaseKitReporter> _fireBaseKitReporter;
};

// Sends will-show events without a value and paid shows with their revenue, for all ad types,
// through a kit that must not be null.
class ABTestAdReporter final : public DefaultEmptyAdAnalysisReporter {
public:
    explicit ABTestAdReporter(std::shared_ptr<IABTestKitReporter> kit) : _abTestKitReporter(std::move(kit)) {}
    void OnAdWillShow(const std::string& adPlacement, AdType adType) override;
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override;

private:
    std::shared_ptr<IABTestKitReporter> _abTestKitReporter;
};

}  // namespace QxSdk::AdReport
