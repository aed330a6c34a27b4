#pragma once
// The tiered waterfall of interstitial and rewarded ads: an ordered list of units (tier 1 first,
// the unit fallen back to last), one tier loaded at a time, one tier down after each counted
// failure, and a learned base tier every cycle starts from. The base rises when loads pay more
// than the tier's bound, falls after repeated failures of the base unit, may rise at a cold
// start, and is stored across runs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/qx_ad_type_find_strategy.h"

namespace QxSdk::AdUnitId {

struct WaterFallConfig {
    int SessionUpgradeTimes = 3;
    bool DynamicNewDemote = true;
    int BaseTierLimitTimes = 1;
    int UpgradeLimitTimes = 2;
    int DemoteLimitTimes = 2;
    std::vector<std::string> tierAdUnitIds;
    std::vector<int> UpgradeECPMBound;
    int startTier = 1;
    QxSdk::AdType AdType = QxSdk::AdType::Interstitial;

    // None for a format other than interstitial and rewarded.
    static std::optional<WaterFallConfig> GenerateForAdType(QxSdk::AdType adType);
    float GetUpgradeEcpmBound(int tier) const;
};

class QxAdUnitIdAdTypeWaterFallStrategy final : public QxAdTypeFindStrategy,
                                                public IQxAlternateLoadedListener {
public:
    static constexpr const char* COLD_START_TIME_KEY = "ad_cold_start_time_key";
    static constexpr const char* BaseIDKey = "unit_id_base_level";

    explicit QxAdUnitIdAdTypeWaterFallStrategy(QxSdk::AdType adType);

    std::string StrategyName() override { return "Layer"; }
    std::string ClassName() const override { return "QxAdUnitIdAdTypeWaterFallStrategy"; }
    std::string GetUnitId() override;
    bool GetReadyUnitID(std::string& adUnitId) override;
    bool IsReady() override;
    void OnAdLoaded(const Ad::QxAdInfo& info) override;
    void OnAdLoadFailed(const Ad::QxAdError& error) override;
    void OnAlternateSuccess(const Ad::QxAdInfo& info) override;
    bool IsMatchAdUnitId(const std::string& adUnitId) override;
    bool IsFinalRequest(const std::string& adUnitId) override;
    std::string ToString() const;

    int curTier() const { return curTier_; }
    int baseTier() const { return baseTier_; }
    bool HasBaseTier() const { return baseTier_ >= 1 && baseTier_ <= TierCount(); }
    int AdLoadedEcpmAboveBoundCount = 0;
    int SessionBaseUpgradeCount = 0;
    int FailCount(const std::string& unit) const;

private:
    int TierCount() const { return static_cast<int>(tierAdUnitIds.size()); }
    int GetAdUnitIdMatchTier(const std::string& unit) const;
    std::string GetTierAdUnitId(int tier) const;
    std::string TypeName() const;
    bool TotalCountMode() const;
    void ResetBaseTier();
    long long GetColdStartIntervalHours();
    void SetBaseTier(int tier);
    void ReportBaseChangeToEs(const std::string& changeType);
    void SetCommonParam();
    void UploadBaseTier(const Ad::QxAdInfo& info);
    bool BaseTierUpgrade();
    void FastBaseTierDemoteStrategy(const std::string& unit);
    void CommonBaseTierDemoteStrategy(const std::string& unit);

    std::vector<std::string> tierAdUnitIds;
    int startTier = 1;
    QxSdk::AdType AdType;
    int curTier_ = 1;
    int baseTier_ = -1;
    WaterFallConfig _waterFallConfig;
    std::map<std::string, int> adUnitIdFailCount;
    std::map<std::string, int> adUnitIdLoadedCount;
};

}  // namespace QxSdk::AdUnitId
