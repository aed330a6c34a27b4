#pragma once
// An optional analysis reporter that follows each ad unit from request to close and hands one log
// record per notable moment (load outcome, show chance, impression, click, return after a click,
// rewarded-ad end) to the host's ad-log channel, each made of common device, app and user facts
// plus its own fields. The host supplies the facts. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ge_ad_report_host.h"
#include "ads/sdk/i_ad_analysis_reporter.h"

namespace QxSdk::AdReport::GE {

enum class AdEvent {
    REQUEST = 0,
    LOADED = 1,
    LOAD_FAILED = 2,
    DISPLAYED = 3,
    DISPLAY_FAILED = 4,
    HIDDEN = 5,
    CLICK = 6,
    REVENUE_PAID = 7,
    USER_REWARDED = 8
};

struct AdEventRecord {
    AdEvent Event = AdEvent::REQUEST;
    std::int64_t TimeMills = 0;
    bool operator==(const AdEventRecord& other) const { return Event == other.Event; }
};

struct GEConsts {
    static constexpr int api_version = 3;
    static const std::map<std::string, int>& UidValue();
};

// The common parameters, filled once for the app's life and refreshed in part on every use.
class CommonGEParams {
public:
    static GEMap& DeviceInfoDict();
    static GEMap& EventInfoDict();
    static void InitGEParams(IGEAdReportParamsProvider& provider);
    static GEMap GetDeviceInfoDict(IGEAdReportParamsProvider& provider);
    static GEMap GetEventInfoDict(IGEAdReportParamsProvider& provider);
    static void ResetForTests();
};

// One log record; the meta is already in its map form.
struct GEReportData {
    std::optional<std::int64_t> event_time;
    std::string event_name;
    std::int64_t event_type = 0;
    std::string request_id;
    std::string placement_name;
    std::optional<std::string> placement_tagid;
    GEMap event_meta = GEMap::object();
};

class GEAdReporter final : public IAdAnalysisReporter, public std::enable_shared_from_this<GEAdReporter> {
public:
    class GEAdTrackingRecord {
    public:
        GEAdTrackingRecord(AdType type, std::int64_t time);
        bool AddAdEvent(AdEvent kind, std::int64_t time);
        bool CanAddEvent(AdEvent kind) const;
        bool IsEnd() const;
        std::int64_t GetTimestamps(AdEvent kind) const;
        AdEvent GetLastAdEvent() const;

        std::string RequestId;
        AdType Type;
        std::optional<Ad::QxAdInfo> AdInfo;

    private:
        mutable std::mutex mutex_;
        std::deque<AdEventRecord> _records;
    };

    GEAdReporter(std::shared_ptr<IGEAdReportParamsProvider> provider,
                 std::shared_ptr<IGEAdLogKitReporter> reporter);

    void Init() override;
    void OnAdRequest(const std::string& requestSource, const std::string& adUnitId, AdType adType) override;
    void OnAdWillShow(const std::string& adPlacement, AdType adType) override;
    void onAdRequestStarted(const std::string&, AdType) override {}
    void OnAdLoaded(const Ad::QxAdInfo& info) override;
    void OnAdLoadFailed(const std::string& message, const Ad::QxAdError& error) override;
    void OnAdDisplayed(const Ad::QxAdInfo& info) override;
    void OnDisplayFailed(const Ad::QxAdInfo& info, const Ad::QxAdError& error) override;
    void onAdRevenuePaid(const Ad::QxAdInfo& info) override;
    void OnUserRewarded(const Ad::QxAdInfo& info, const Ad::QxReward& reward) override;
    void OnAdHidden(const Ad::QxAdInfo& info) override;
    void OnAdClick(const Ad::QxAdInfo& info) override;

    GEMap GetGEAdLogDict(const GEReportData& data);
    void OnAdReturn();
    void LogDevicesInfo();

    // The tracking record of a unit, shared by every reporter; null when there is none.
    static std::shared_ptr<GEAdTrackingRecord> TrackingRecord(const std::string& adUnitId);
    static void ResetForTests();

private:
    void HandleAdEvent(const std::string& unit, AdEvent kind, const Ad::QxAdInfo& info);
    void OnLoadOutcome(const std::string& unit, AdType type, std::int64_t time, AdEvent kind,
                       const Ad::QxAdInfo* info);
    GEReportData BuildAdLogModal(const GEAdTrackingRecord& record, std::int64_t duration, bool reward);
    void Report(const GEReportData& data);

    std::shared_ptr<GEAdTrackingRecord> latestClickAdTrackingRecord;
    std::map<std::string, bool> _rewardStatusMap;
    std::shared_ptr<IGEAdReportParamsProvider> _geAdReportParamsProvider;
    std::shared_ptr<IGEAdLogKitReporter> _reporter;
};

}  // namespace QxSdk::AdReport::GE
