/*
 * Implements two unit strategies for one ad format. The dynamic one turns loads and failures into
 * a new price window through GeneratePriceRange; SetPriceRange then stores its middle and hands
 * floor and ceiling to the mediation SDK for the coming request. The new-user one counts displays
 * and failed loads in the preferences and, once no longer valid, gives way to the next strategy
 * through a callback. Both reach the repository and the preferences through QxAdManager.
 */
#include "ads/sdk/qx_ad_type_dynamic_strategy.h"

#include <charconv>
#include <cmath>

#include "ads/mediation/mediation_sdk.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/sdk/qx_ad_utils.h"

namespace QxSdk::AdUnitId {

namespace Mediation = Corvane::Ads::Mediation;

namespace {
// The SDK reads these with '.' as the decimal point, whatever the locale.
std::string PriceText(float value) {
    // to_chars writes the shortest text that reads back as the same float, which fits well within
    // 32 characters, so r needs no error check.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
}  // namespace

QxAdTypeDynamicStrategy::QxAdTypeDynamicStrategy(std::string unit, QxSdk::AdType type)
    : MiddlePriceKey("unit_id_middle_price_key_" + AdTypeName(type)),
      adUnitId(std::move(unit)),
      adType(type) {}

// The order matters: InitPriceRange builds the window from the lengths and limits that InitParams
// reads. With the lengths still 0, floor, middle and ceiling would coincide.
void QxAdTypeDynamicStrategy::Init() {
    InitParams();
    InitPriceRange();
}

void QxAdTypeDynamicStrategy::InitParams() {
    auto repo = QxAdManager::AdRepository();
    if (!repo) return;
    const auto c = repo->GetAdTypeDynamicConfig(adType);
    requestPriceMax = c.requestPriceMax;
    requestPriceMin = c.requestPriceMin;
    requestPriceMiddle = c.requestPriceMiddle;
    floorLength = c.floorLength;
    ceilingLength = c.ceilingLength;
    priceDownInterval = c.priceDownInterval;
    priceDownType = repo->GetDynamicAdTypeDownType(adType);
    priceCeilingType = repo->GetDynamicAdTypeCeilingType(adType);
    requestUpType = repo->GetDynamicAdTypeUpType(adType);
}

void QxAdTypeDynamicStrategy::InitPriceRange() {
    auto prefs = QxAdManager::BasicPreferences();
    if (!prefs) return;
    // The configured middle is only the starting price. Later runs go on from the stored one, and
    // change 0 keeps it unless the window crosses a limit.
    if (!prefs->HasKey(MiddlePriceKey)) prefs->SetFloat(MiddlePriceKey, requestPriceMiddle);
    SetPriceRange(GeneratePriceRange(prefs->GetFloat(MiddlePriceKey, requestPriceMiddle), 0));
}

// The first call fills currentPriceRange_, and from then on the load and failure handlers act.
void QxAdTypeDynamicStrategy::SetPriceRange(const PriceRange& range) {
    currentPriceRange_ = range;
    if (auto prefs = QxAdManager::BasicPreferences()) prefs->SetFloat(MiddlePriceKey, range.Middle);
    SetRequestPrice(range);
}

void QxAdTypeDynamicStrategy::SetRequestPrice(const PriceRange& range) {
    auto& sdk = Mediation::Sdk();
    const auto floor = PriceText(range.Floor), ceiling = PriceText(range.Ceiling);
    switch (adType) {
        case AdType::Banner:
            sdk.SetBannerExtraParameter(adUnitId, "jC7Fp", floor);
            sdk.SetBannerExtraParameter(adUnitId, "mCv4b", ceiling);
            break;
        case AdType::Interstitial:
            sdk.SetInterstitialExtraParameter(adUnitId, "jC7Fp", floor);
            sdk.SetInterstitialExtraParameter(adUnitId, "mCv4b", ceiling);
            break;
        case AdType::Reward:
            sdk.SetRewardedAdExtraParameter(adUnitId, "jC7Fp", floor);
            sdk.SetRewardedAdExtraParameter(adUnitId, "mCv4b", ceiling);
            break;
    }
    if (auto ad = QxAdManager::RetrieveQxAd(adUnitId, adType)) {
        ad->externalParams["request_floor"] = range.Floor;
        ad->externalParams["request_ceiling"] = range.Ceiling;
    }
}

// Builds the window round m, shifts it by the sign of change, then fits it to the limits. With F 1
// and C 2, an m of 10 gives floor 9, middle 10, ceiling 12; change 1 with requestUpType set gives
// 10, 11, 13. It also updates ContinuousNoFillCount and the ad's parameters, so a call made just
// to look at a price has side effects.
PriceRange QxAdTypeDynamicStrategy::GeneratePriceRange(float m, int change) {
    const float F = floorLength, C = ceilingLength;
    const char* mark = nullptr;
    float floor = m - F, middle = m, ceiling = m + C;
    if (change >= 1) {
        ContinuousNoFillCount = 0;
        if (requestUpType) {
            floor = m;
            middle = m + F;
            ceiling = m + F + C;
        }
    }
    if (change < 0) {
        // Without the cap further down, a middle above the maximum falls straight to it: for a
        // maximum of 8 and an m of 10, the next ceiling starts from 8 instead of 9.
        if (!priceCeilingType && requestPriceMax < m) {
            floor = requestPriceMax;
            mark = "F";
        }
        // The count is read before it is raised, so the first failure in a row takes no extra cut.
        // With an interval of 0.5 the fourth, at count 3, takes off 1.5 more.
        if (priceDownType == 2) floor = floor - priceDownInterval * static_cast<float>(ContinuousNoFillCount);
        ++ContinuousNoFillCount;
        // The new window hangs below the old floor. From an m of 10 with F 1 and C 2, ceiling is
        // 9, middle 7 and floor 6.
        ceiling = floor;
        middle = floor - C;
        floor = middle - F;
    }
    // Slides the window down with its widths kept: a maximum of 11 turns 9, 10, 12 into 8, 9, 11.
    if (priceCeilingType && ceiling > requestPriceMax) {
        ceiling = requestPriceMax;
        middle = ceiling - C;
        floor = middle - F;
        mark = "T";
    }
    // Runs after the maximum, so the minimum wins: if the limits lie closer together than F + C,
    // the ceiling ends above the maximum.
    if (floor < requestPriceMin) {
        floor = requestPriceMin;
        middle = floor + F;
        ceiling = middle + C;
    }
    if (auto ad = QxAdManager::RetrieveQxAd(adUnitId, adType)) {
        ad->externalParams["retry_request_number"] = ContinuousNoFillCount;
        // A window without a mark erases the one left by an earlier window.
        if (mark)
            ad->externalParams["ceiling_type"] = std::string(mark);
        else
            ad->externalParams.erase("ceiling_type");
    }
    return PriceRange(middle, floor, ceiling);
}

void QxAdTypeDynamicStrategy::OnAdLoaded(const Ad::QxAdInfo& info) {
    if (!currentPriceRange_) return;
    if (QxAdExtened::FormatNetwork(&info) == "facebook") return;
    // Centres on the eCPM of the loaded ad, not on the old middle. Change 1 also ends the row of
    // failures.
    SetPriceRange(GeneratePriceRange(QxAdExtened::Ecpm(info), 1));
}

void QxAdTypeDynamicStrategy::OnAdLoadFailed(const Ad::QxAdError& error) {
    if (!currentPriceRange_ || !QxAdExtened::MatchWaterFallFailErrorType(error)) return;
    SetPriceRange(GeneratePriceRange(currentPriceRange_->Middle, -1));
}

void QxAdTypeDynamicStrategy::OnAlternateSuccess(const Ad::QxAdInfo& info) {
    if (!currentPriceRange_) return;
    const float ecpm = QxAdExtened::Ecpm(info);
    // Only a better price counts: at a middle of 5 an alternate at 5 changes nothing, while one at
    // 6 rebuilds the window round 6.
    if (ecpm > currentPriceRange_->Middle) SetPriceRange(GeneratePriceRange(ecpm, 1));
}

bool QxAdTypeDynamicStrategy::IsFinalRequest(const std::string&) {
    // Without a window the back-off retry takes over.
    if (!currentPriceRange_) return true;
    // With the floor at the minimum, a further failure can't lower the price, so the controller
    // turns to the back-off. The tolerance allows for float rounding.
    return std::fabs(currentPriceRange_->Floor - requestPriceMin) < 0.001f;
}

// --- new user ---

QxAdTypeNewUserStrategy::QxAdTypeNewUserStrategy(QxSdk::AdType adType, QxAdTypeFindStrategy* next,
                                                 ChangeStrategy onChange)
    : _adType(adType), _nextFinderStrategy(next), _changeStrategy(std::move(onChange)) {
    if (auto repo = QxAdManager::AdRepository()) _adUnitId = repo->GetNewUserAdUnitId(adType);
}

namespace {
std::string ValidKey(AdType t) {
    return "NewUserStrategyValidKey_" + AdTypeName(t);
}
std::string DisplayKey(AdType t) {
    return "NewUser_ad_display_count_" + AdTypeName(t);
}
std::string FailKey(AdType t) {
    return "NewUser_ad_load_fail_count_" + AdTypeName(t);
}
}  // namespace

// The stored mark decides first. If missing, it becomes 1 only while GetDaysAfterInstall is below
// 1; an older install reads the default -1 and is refused. After that both counters must be below
// their limits. Nothing here turns a stored -1 back into 1.
bool QxAdTypeNewUserStrategy::IsNewUserStrategyValid(QxSdk::AdType adType) {
    auto repo = QxAdManager::AdRepository();
    auto prefs = QxAdManager::BasicPreferences();
    auto provider = QxAdManager::BasicAdProvider();
    if (!repo || !prefs || !repo->GetNewUserStrategySwitch(adType)) return false;
    if (!prefs->HasKey(ValidKey(adType)) && provider && provider->GetDaysAfterInstall() < 1)
        prefs->SetInt(ValidKey(adType), 1);
    if (prefs->GetInt(ValidKey(adType), NewUserStrategyNotValidValue) < 0) return false;
    return prefs->GetInt(DisplayKey(adType), 0) < repo->GetNewUserShowCount(adType) &&
           prefs->GetInt(FailKey(adType), 0) < repo->GetNewUserFailCount(adType);
}

void QxAdTypeNewUserStrategy::OnAdDisplayed(const Ad::QxAdInfo& info) {
    // Counted before the check, so the display that reaches the limit also triggers the switch:
    // with a limit of 3, the third one makes 3 < 3 fail.
    if (auto prefs = QxAdManager::BasicPreferences())
        prefs->SetInt(DisplayKey(info.AdType), prefs->GetInt(DisplayKey(info.AdType), 0) + 1);
    CheckToSwitchToNextStrategy();
}

void QxAdTypeNewUserStrategy::OnAdLoadFailed(const Ad::QxAdError& error) {
    if (!QxAdExtened::MatchWaterFallFailErrorType(error)) return;
    if (auto prefs = QxAdManager::BasicPreferences())
        prefs->SetInt(FailKey(error.AdType), prefs->GetInt(FailKey(error.AdType), 0) + 1);
    CheckToSwitchToNextStrategy();
}

void QxAdTypeNewUserStrategy::CheckToSwitchToNextStrategy() {
    if (IsNewUserStrategyValid(_adType)) return;
    // Stored before the switch, so raising the configured limits later doesn't revive the
    // strategy. The controller keeps replaced strategies in strategies_, so this object outlives
    // the callback.
    if (auto prefs = QxAdManager::BasicPreferences())
        prefs->SetInt(ValidKey(_adType), NewUserStrategyNotValidValue);
    if (_changeStrategy) _changeStrategy(this, _nextFinderStrategy);
}

}  // namespace QxSdk::AdUnitId
