/*
 * Runs the tier state machine behind one format's ad loading. curTier_ is the tier to request
 * next: failures move it down, and a load sends it back to the base tier, or to startTier while no
 * base has been learned. Load prices feed a counter that raises the base, and failures of the base
 * unit feed counters that lower it. Base changes go through SetBaseTier, which stores and
 * publishes the new value, so reports of a change must follow it.
 */
#include "ads/sdk/qx_ad_unit_id_water_fall_strategy.h"

#include <algorithm>
#include <charconv>

#include "ads/sdk/ad_analysis_report.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk::AdUnitId {

// Without a repository the struct defaults stay and the tier list is empty, which later makes
// GetUnitId return an empty id. The bounds come from the provider, so their number need not match
// the number of tiers.
std::optional<WaterFallConfig> WaterFallConfig::GenerateForAdType(QxSdk::AdType adType) {
    if (adType != AdType::Interstitial && adType != AdType::Reward) return std::nullopt;
    auto repo = QxAdManager::AdRepository();
    auto provider = QxAdManager::BasicAdProvider();
    const std::string t = GetLowerAdTypeStr(adType);
    WaterFallConfig c;
    c.AdType = adType;
    if (repo) {
        c.SessionUpgradeTimes = repo->GetConfigInt("dynamic_max_upgread_times", 3);
        c.DynamicNewDemote = repo->GetConfigBool("dynamic_new_demote", true);
        c.BaseTierLimitTimes = repo->GetConfigInt(t + "_assessment_times_initial", 1);
        c.UpgradeLimitTimes = repo->GetConfigInt(t + "_assessment_times_upgrade", 2);
        c.DemoteLimitTimes = repo->GetConfigInt(t + "_assessment_times_demote", 2);
        c.tierAdUnitIds = adType == AdType::Interstitial ? repo->GetInterstitialWaterFallIds()
                                                         : repo->GetRewardWaterFallIds();
        c.startTier = repo->GetConfigInt(t + "_initial_adunit", 1);
    }
    if (provider) c.UpgradeECPMBound = provider->GetMatchCountryBoundEcpm(adType);
    return c;
}

// Scales the tier's bound by a remote percentage: with bounds {5, 12} and a zoom of 150, tier 2
// gives 1.5 * 12 = 18. A tier without a bound gets a flat 100, to which the zoom is not applied.
float WaterFallConfig::GetUpgradeEcpmBound(int tier) const {
    if (tier < 1 || tier > static_cast<int>(UpgradeECPMBound.size())) return 100.0f;
    auto repo = QxAdManager::AdRepository();
    const int zoom = repo ? repo->GetConfigInt("dynamic_ecpm_zoom", 100) : 100;
    return (static_cast<float>(zoom) / 100.0f) * static_cast<float>(UpgradeECPMBound[tier - 1]);
}

// The order matters: the tier list must be filled before HasBaseTier can judge the stored base,
// and the base must be read before ResetBaseTier may raise it. A stored base outside the list,
// such as 5 when only 3 tiers remain, counts as none, so loading begins at startTier.
QxAdUnitIdAdTypeWaterFallStrategy::QxAdUnitIdAdTypeWaterFallStrategy(QxSdk::AdType adType) : AdType(adType) {
    _waterFallConfig = WaterFallConfig::GenerateForAdType(adType).value_or(WaterFallConfig{});
    tierAdUnitIds = _waterFallConfig.tierAdUnitIds;
    startTier = _waterFallConfig.startTier;
    for (const auto& u : tierAdUnitIds) {
        // Both maps get an entry for each configured unit; later code takes a missing entry to
        // mean that the unit is not in this waterfall.
        adUnitIdFailCount[u] = 0;
        adUnitIdLoadedCount[u] = 0;
    }
    if (auto prefs = QxAdManager::BasicPreferences())
        baseTier_ = prefs->GetInt(std::string(BaseIDKey) + "_" + TypeName(), -1);
    ResetBaseTier();
    curTier_ = HasBaseTier() ? baseTier_ : startTier;
    SetCommonParam();
}

std::string QxAdUnitIdAdTypeWaterFallStrategy::TypeName() const {
    return GetLowerAdTypeStr(AdType);
}

// Chooses how high-paying loads add up to a raise. When true, the count survives cheaper loads and
// failures in between; when false, either of them restarts it. The setting is read on each call,
// so a config change takes effect at once.
bool QxAdUnitIdAdTypeWaterFallStrategy::TotalCountMode() const {
    auto repo = QxAdManager::AdRepository();
    return repo && repo->GetConfigBool(TypeName() + "_upgrade_type", false);
}

int QxAdUnitIdAdTypeWaterFallStrategy::FailCount(const std::string& unit) const {
    auto it = adUnitIdFailCount.find(unit);
    return it == adUnitIdFailCount.end() ? 0 : it->second;
}

// Tiers are 1-based, so the unit at index 2 is tier 3. An unknown unit also yields 1, so the
// result alone does not prove that the unit belongs to the list.
int QxAdUnitIdAdTypeWaterFallStrategy::GetAdUnitIdMatchTier(const std::string& unit) const {
    auto it = std::find(tierAdUnitIds.begin(), tierAdUnitIds.end(), unit);
    return it == tierAdUnitIds.end() ? 1 : static_cast<int>(it - tierAdUnitIds.begin()) + 1;
}

std::string QxAdUnitIdAdTypeWaterFallStrategy::GetTierAdUnitId(int tier) const {
    if (tier < 1 || tier > TierCount()) {
        AdLogger::LogFatal("[WaterFall-" + AdTypeName(AdType) + "-Layer]: Tier Error " +
                           std::to_string(tier));
        return {};
    }
    return tierAdUnitIds[tier - 1];
}

std::string QxAdUnitIdAdTypeWaterFallStrategy::GetUnitId() {
    // Without tiers there is no unit to load (and nothing to report: the list is remote config).
    if (tierAdUnitIds.empty()) return {};
    // The remote start tier may exceed the list: 7 with four tiers becomes 4. std::clamp requires
    // its lower limit not to exceed the upper one, so the empty list has to be handled first.
    curTier_ = std::clamp(curTier_, 1, TierCount());
    return GetTierAdUnitId(curTier_);
}

bool QxAdUnitIdAdTypeWaterFallStrategy::GetReadyUnitID(std::string& adUnitId) {
    for (const auto& u : tierAdUnitIds)
        if (SdkUnitReady(AdType, u)) {
            adUnitId = u;
            return true;
        }
    // Clears the caller's string so that no id from an earlier call survives a false result.
    adUnitId.clear();
    return false;
}

bool QxAdUnitIdAdTypeWaterFallStrategy::IsReady() {
    return std::any_of(tierAdUnitIds.begin(), tierAdUnitIds.end(),
                       [&](const auto& u) { return SdkUnitReady(AdType, u); });
}

bool QxAdUnitIdAdTypeWaterFallStrategy::IsMatchAdUnitId(const std::string& adUnitId) {
    return std::find(tierAdUnitIds.begin(), tierAdUnitIds.end(), adUnitId) != tierAdUnitIds.end();
}

// Failures step down towards tier 1, the front of the list, so nothing is left to try after it.
bool QxAdUnitIdAdTypeWaterFallStrategy::IsFinalRequest(const std::string& adUnitId) {
    return !tierAdUnitIds.empty() && tierAdUnitIds.front() == adUnitId;
}

// Raises a stored base after a long enough gap between cold starts. An interval below 1 turns this
// off and returns before the start time is read or stored.
void QxAdUnitIdAdTypeWaterFallStrategy::ResetBaseTier() {
    if (!HasBaseTier()) return;
    auto repo = QxAdManager::AdRepository();
    const int interval = repo ? repo->GetConfigInt(TypeName() + "_cold_start_interval", -1) : -1;
    if (interval < 1) return;
    if (GetColdStartIntervalHours() < interval) return;
    const int upType = repo->GetConfigInt(TypeName() + "_interval_up_type", 1);
    // Type 2 goes one tier up, type 1 goes to startTier, and other values keep the base. With base
    // 2, startTier 4 and five tiers, type 1 gives 4 and type 2 gives 3. The check below rejects a
    // target that would lower the base or leave the list.
    const int target = upType == 2 ? baseTier_ + 1 : upType == 1 ? startTier : baseTier_;
    if (target > baseTier_ && target <= TierCount()) {
        SetBaseTier(target);
        AdLoadedEcpmAboveBoundCount = 0;
        // This raise uses up one of the session's permitted upgrades, the same allowance
        // BaseTierUpgrade checks.
        ++SessionBaseUpgradeCount;
        ReportBaseChangeToEs("interval_up");
    }
}

// Reading the gap also restarts it, because the current time is stored on each call. Call it once
// per cold start; a second call would measure from the first. Part hours are dropped, so 5,400,000
// ms gives 1.
long long QxAdUnitIdAdTypeWaterFallStrategy::GetColdStartIntervalHours() {
    auto prefs = QxAdManager::BasicPreferences();
    if (!prefs) return 0;
    const std::string key = TypeName() + "_" + COLD_START_TIME_KEY;
    const std::int64_t now = QxAdUtils::GetCurrentTimestamp();
    const std::string stored = prefs->GetString(key, "0");
    std::int64_t previous = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), previous);
    // Unreadable or before 1970: absent.
    if (ec != std::errc() || end != stored.data() + stored.size() || previous < 0) previous = 0;
    prefs->SetString(key, std::to_string(now));
    if (previous == 0 || previous > now) return 0;  // a time in the future counts as no time passed
    return (now - previous) / 3'600'000;
}

void QxAdUnitIdAdTypeWaterFallStrategy::SetBaseTier(int tier) {
    // Must run before baseTier_ is overwritten, since it compares the new tier with the old.
    // Raises are not covered here, so callers that raise the base clear the counter themselves.
    if (tier < baseTier_ && TotalCountMode()) AdLoadedEcpmAboveBoundCount = 0;
    baseTier_ = tier;
    if (auto prefs = QxAdManager::BasicPreferences())
        prefs->SetInt(std::string(BaseIDKey) + "_" + TypeName(), tier);
    SetCommonParam();
    for (auto& e : adUnitIdLoadedCount) e.second = 0;
}

void QxAdUnitIdAdTypeWaterFallStrategy::SetCommonParam() {
    auto report = QxAdManager::AdAnalysisReport();
    // Publishes 0 rather than the internal -1 when there is no valid base.
    if (auto es = report ? report->GetEsAdReporter() : nullptr)
        es->SetESCommonParams(TypeName() + "_base_id", HasBaseTier() ? baseTier_ : 0);
}

void QxAdUnitIdAdTypeWaterFallStrategy::ReportBaseChangeToEs(const std::string& changeType) {
    auto report = QxAdManager::AdAnalysisReport();
    auto es = report ? report->GetEsAdReporter() : nullptr;
    if (!es) return;
    AdReport::ReportParams p;
    p.Set("ad_type", TypeName());
    p.Set("base_id", baseTier_);
    p.Set("change_type", changeType);
    es->ReportEs("base_id_change", p);
}

// Clears failure counts, then either lets the price raise an existing base or counts towards
// learning the first one.
void QxAdUnitIdAdTypeWaterFallStrategy::OnAdLoaded(const Ad::QxAdInfo& info) {
    const std::string& u = info.AdUnitId;
    const int t = GetAdUnitIdMatchTier(u);
    if (_waterFallConfig.DynamicNewDemote) {
        // A load at tier 3 clears the failures of tiers 1 to 3 and leaves tier 4 as it was.
        for (int i = 1; i <= t && i <= TierCount(); ++i) adUnitIdFailCount[tierAdUnitIds[i - 1]] = 0;
    } else if (t == baseTier_ && HasBaseTier()) {
        adUnitIdFailCount[tierAdUnitIds[baseTier_ - 1]] = 0;
    }
    if (HasBaseTier()) {
        UploadBaseTier(info);
        // Set after UploadBaseTier, so a base raised by this load is already used by the next
        // request.
        curTier_ = baseTier_;
        return;
    }
    auto it = adUnitIdLoadedCount.find(u);
    if (it == adUnitIdLoadedCount.end()) return;
    // With a limit of 2, a unit's first load counts 1 and restarts at startTier; its second
    // reaches 2 and makes its tier the base.
    if (++it->second < _waterFallConfig.BaseTierLimitTimes) {
        curTier_ = startTier;
        return;
    }
    SetBaseTier(t);
    ReportBaseChangeToEs("initial");
    curTier_ = baseTier_;
}

// Compares the price with the bound of the base tier, whichever tier was loaded. With a limit of
// 2, the sequence above, below, above raises the base in total-count mode, but otherwise leaves
// the count at 1.
void QxAdUnitIdAdTypeWaterFallStrategy::UploadBaseTier(const Ad::QxAdInfo& info) {
    if (!HasBaseTier() || baseTier_ >= TierCount()) return;
    if (QxAdExtened::Ecpm(info) > _waterFallConfig.GetUpgradeEcpmBound(baseTier_))
        ++AdLoadedEcpmAboveBoundCount;
    else if (!TotalCountMode())
        AdLoadedEcpmAboveBoundCount = 0;
    BaseTierUpgrade();
}

// Callers must have checked that a tier exists above the base, because this adds 1 without
// looking. Once the session allowance is spent the count is kept, so each later call that still
// meets the limit reports the restriction again.
bool QxAdUnitIdAdTypeWaterFallStrategy::BaseTierUpgrade() {
    if (AdLoadedEcpmAboveBoundCount < _waterFallConfig.UpgradeLimitTimes) return false;
    if (SessionBaseUpgradeCount < _waterFallConfig.SessionUpgradeTimes) {
        SetBaseTier(baseTier_ + 1);
        AdLoadedEcpmAboveBoundCount = 0;
        ++SessionBaseUpgradeCount;
        ReportBaseChangeToEs("up");
        return true;
    }
    auto report = QxAdManager::AdAnalysisReport();
    if (auto es = report ? report->GetEsAdReporter() : nullptr) {
        AdReport::ReportParams p;
        p.Set("ad_type", TypeName());
        es->ReportEs("adunit_upgread_restricted", p);
    }
    return false;
}

// A well-paid alternate load also counts towards a raise, but a cheap one never resets the count.
// curTier_ moves only when the base rises, so a descent in progress is otherwise left alone.
void QxAdUnitIdAdTypeWaterFallStrategy::OnAlternateSuccess(const Ad::QxAdInfo& info) {
    if (!HasBaseTier() || baseTier_ >= TierCount()) return;
    if (QxAdExtened::Ecpm(info) > _waterFallConfig.GetUpgradeEcpmBound(baseTier_))
        ++AdLoadedEcpmAboveBoundCount;
    if (BaseTierUpgrade()) curTier_ = baseTier_;
}

void QxAdUnitIdAdTypeWaterFallStrategy::OnAdLoadFailed(const Ad::QxAdError& error) {
    const std::string& u = error.adUnitId;
    if (QxAdExtened::MatchWaterFallFailErrorType(error) && HasBaseTier()) {
        if (!TotalCountMode()) AdLoadedEcpmAboveBoundCount = 0;
        if (_waterFallConfig.DynamicNewDemote)
            FastBaseTierDemoteStrategy(u);
        else
            CommonBaseTierDemoteStrategy(u);
    }
    // Outside the condition above, so errors excluded from demotion still move the next request
    // down. If the base unit's failure has just lowered the base from 3 to 2, a curTier_ of 3
    // becomes 2 as well.
    if (curTier_ > 1) --curTier_;
}

// Counts failures for each known unit but demotes only when the base unit fails. With limit 2 and
// base 3, let tiers 3 and 2 fail and tier 1 load, leaving both at 1. The next failure of tier 3
// makes the base 2, and a following failure of tier 2 reaches 2 and makes it 1.
void QxAdUnitIdAdTypeWaterFallStrategy::FastBaseTierDemoteStrategy(const std::string& u) {
    if (baseTier_ == 1) {
        for (auto& e : adUnitIdFailCount) e.second = 0;
        return;
    }
    auto it = adUnitIdFailCount.find(u);
    if (it != adUnitIdFailCount.end()) ++it->second;
    if (GetAdUnitIdMatchTier(u) != baseTier_ || it == adUnitIdFailCount.end()) return;
    if (it->second >= _waterFallConfig.DemoteLimitTimes) {
        // Has to precede SetBaseTier, because the index must still refer to the old base.
        adUnitIdFailCount[tierAdUnitIds[baseTier_ - 1]] = 0;
        SetBaseTier(baseTier_ - 1);
        ReportBaseChangeToEs("down");
    }
}

// Ignores failures below or above the base, so a new base does not start with failures gathered
// during earlier descents.
void QxAdUnitIdAdTypeWaterFallStrategy::CommonBaseTierDemoteStrategy(const std::string& u) {
    if (GetAdUnitIdMatchTier(u) == baseTier_) FastBaseTierDemoteStrategy(u);
}

std::string QxAdUnitIdAdTypeWaterFallStrategy::ToString() const {
    auto map = [](const std::map<std::string, int>& m) {
        std::string s;
        // Entries come out in order of unit id, not of tier.
        for (const auto& e : m) {
            if (!s.empty()) s += "-";
            s += "[" + e.first + ", " + std::to_string(e.second) + "]";
        }
        return s;
    };
    return "[WaterFall-" + AdTypeName(AdType) + "] Cur Tier " + std::to_string(curTier_) + ", Base " +
           std::to_string(baseTier_) + "  Base DownFaileCount " + map(adUnitIdFailCount) + "  " +
           "To Set Base Success Count " + map(adUnitIdLoadedCount) + "  Total Up Count " +
           std::to_string(SessionBaseUpgradeCount) + " ,Base Try Up ECPM Above " +
           std::to_string(AdLoadedEcpmAboveBoundCount);
}

}  // namespace QxSdk::AdUnitId
