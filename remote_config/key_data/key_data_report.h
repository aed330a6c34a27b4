#pragma once
// Milestones of the player's life for the attribution SDK: levels passed, seconds played, ads
// seen and the purchase value reached, each sent once per threshold (or once per growth by a
// threshold for the repeated series) through the fan-out with the attribution flag alone.
// Thresholds are client game values read at each check. Everything is kept in the preferences.
//
//   KeyDataReport report;
//   report.Init();                                   // watches the purchase value
//   KeyDataReport::CheckToReportLevelPass(15);       // data_af_level_pass_10, ..._15, ...
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Infrastructure::KeyLog {
class PageDuration;
}

namespace Infrastructure::KeyData {

class KeyDataReport {
public:
    static constexpr const char* KeyDataAfLevelPass = "KeyDataReport_KeyDataAfLevelPass";
    static constexpr const char* DataAfLevelPass = "data_af_level_pass_";
    static constexpr const char* KeyDataAfLevelPassNew = "KeyDataReport_KeyDataAfLevelPassNew";
    static constexpr const char* DataAfLevelPassNew = "level_pass_";
    static constexpr const char* KeyDataAfLevelPassRepeated = "KeyDataReport_KeyDataAfLevelPassRepeated";
    static constexpr const char* DataAfLevelPassRepeated = "level_pass_repeated_";
    static constexpr const char* KeyDataAfDuration = "KeyDataReport_KeyDataAfDuration";
    static constexpr const char* DataAfDuration = "data_af_duration_";
    static constexpr const char* KeyDataAfDurationNew = "KeyDataReport_KeyDataAfDurationNew";
    static constexpr const char* DataAfDurationNew = "duration_";
    static constexpr const char* KeyDataAfDurationRepeated = "KeyDataReport_KeyDataAfDurationRepeated";
    static constexpr const char* DataAfDurationRepeated = "duration_repeated_";
    static constexpr const char* KeyTotalAdRewardClick = "KeyAFDataReportHelperAdRewardClick";
    static constexpr const char* KeyDataAfRewardClick = "KeyAFDataReportHelperDataAfRewardClick";
    static constexpr const char* DataAfRewardClick = "reward_click_";
    static constexpr const char* KeyDataAfInterstitial = "KeyAFDataReportHelperDataAfInterstitial";
    static constexpr const char* DataAfInterstitial = "interstitial_";
    static constexpr const char* KeyDataIapLtv = "KeyDataReport_KeyDataIapLtv";
    static constexpr const char* IapLtv = "iap_ltv_";
    static constexpr const char* KeyDataIapLtvRepeated = "KeyDataReport_KeyDataIapLtvRepeated";
    static constexpr const char* IapLtvRepeated = "iap_ltv_repeated_";

    KeyDataReport() = default;
    ~KeyDataReport();
    KeyDataReport(const KeyDataReport&) = delete;
    KeyDataReport& operator=(const KeyDataReport&) = delete;

    // Checks both purchase-value series at each change of "iap.iap_ltv". The store must have
    // started.
    void Init();

    static void CheckToReportLevelPass(std::int32_t levelIndex);
    static void CheckToReportLevelPassRepeated(std::int32_t levelIndex);
    static void CheckToReportGameDuration(std::int32_t duration);
    static void CheckToReportGameDurationRepeated(std::int32_t duration);
    static void CheckToReportRewardClick();
    static void CheckToReportInterstitial();
    // The counter CheckToReportRewardClick keeps.
    static std::int32_t RewardedAdsShown();
    static void CheckToReportIapLtv(float value);
    static void CheckToReportIapLtvRepeated(float value);

    // The level screen closes: its timer stops, its whole seconds join the active time, and the
    // play-time series are checked with the lifetime active seconds.
    static void OnLevelScreenClosed(KeyLog::PageDuration& timer);

    // For each threshold (seconds) of "data_af_duration" (default 600, 900, 1200) that `duration`
    // has reached and whose preference key + "_" + threshold is not set yet: sets it to 1 and
    // calls `raise` with the threshold in whole minutes. The feature modules' act is raised by
    // the caller, which owns the act bus.
    static void ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration,
                                         const std::function<void(std::int32_t minutes)>& raise);

    // Each threshold the measure has reached for the first time: event `eventKey` + threshold.
    static void CheckThenReport(const std::string& savedKey, const std::string& eventKey,
                                std::int32_t currentValue, const std::vector<std::int32_t>& configArray);
    // Each threshold: one event per whole threshold the measure has grown by since the last
    // check (the first check counts from 0).
    static void CheckThenReportRepeated(const std::string& savedKey, const std::string& eventKey,
                                        std::int32_t currentValue,
                                        const std::vector<std::int32_t>& configArray);

    // Whole hundredths, rounding to even as the purchase-value series do.
    static std::int32_t Hundredths(float value);

private:
    bool observing_ = false;
};

}  // namespace Infrastructure::KeyData
