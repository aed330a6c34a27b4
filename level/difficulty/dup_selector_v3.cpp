/*
 * Chooses a level's base variant, from saved preferences or by a fresh table lookup, and derives
 * the variant of each entry from it. GetK1DupParaIndex reuses the saved base while the level stays
 * the same; otherwise GetK1ValidDDAParam picks a threshold row, GetIndex turns the measurements
 * into buckets, and GetDDAParamFromInputParam searches the parameter rows for that combination.
 * Bases count from 1 and indexes from 0, and a saved base of -1 means that none is chosen.
 * GetKnDupParaIndex reads no preference: it relies on the start index its caller hands back.
 */
#include "level/difficulty/dup_selector_v3.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "level/difficulty/dda_config.h"
#include "level/difficulty/feature_value_helper.h"
#include "level/progress/level_type.h"

namespace ZurLevelDda::Selector::V3 {
namespace {

using QxFramework::QxPreferences;
using ZurLevelDdaInterface::LevelDdaParam;

// Empty parts are dropped and take no position, so "2||5" gives 2 and 5. The parts are views into
// the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        auto bar = text.find('|');
        auto part = text.substr(0, bar);
        if (!part.empty()) parts.push_back(part);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return parts;
}

// The whole text must be one number in range: "12" parses, while "12x", " 12" and an empty text
// give nullopt.
template <class T>
std::optional<T> Parse(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsHard(std::int32_t levelType) {
    return levelType == static_cast<std::int32_t>(Corvane::Home::Level::LevelType::Hard) ||
           levelType == static_cast<std::int32_t>(Corvane::Home::Level::LevelType::SuperHard);
}

bool IsNormal(std::int32_t levelType) {
    return levelType == static_cast<std::int32_t>(Corvane::Home::Level::LevelType::Normal);
}

}  // namespace

// With both bases cleared, the next request chooses again even on the same level, and has no
// previous base to step from.
void DupSelectorV3::OnIapBuySuccess() {
    QxPreferences::SetInt(CurrentDDAParamKey, -1);
    QxPreferences::SetString(CurrentDDAStatusKey, "");
    QxPreferences::SetInt(PreDDAParamKey, -1);
}

std::pair<std::int32_t, std::string> DupSelectorV3::GetK1DupParaIndex(const ListRow& listRow) {
    if (!listRow) return {DDAConfig::DefaultDupPara() - 1, ""};
    // On a new level the current base becomes the previous one before it is cleared; in the other
    // order the base to step from would be lost.
    if (QxPreferences::GetInt(CurrentLevelIndexKey, -1) != listRow->LevelIndex()) {
        QxPreferences::SetInt(PreDDAParamKey, QxPreferences::GetInt(CurrentDDAParamKey, -1));
        QxPreferences::SetInt(CurrentDDAParamKey, -1);
        QxPreferences::SetString(CurrentDDAStatusKey, "");
    }
    std::int32_t base = QxPreferences::GetInt(CurrentDDAParamKey, -1);
    std::string status = QxPreferences::GetString(CurrentDDAStatusKey, "");
    // Runs for a new level and after a purchase. Saving the level next to the base is what lets a
    // later request for the same level skip the choice.
    if (base < 0) {
        std::tie(base, status) = GetK1ValidDDAParam(listRow, QxPreferences::GetInt(PreDDAParamKey, -1));
        QxPreferences::SetInt(CurrentDDAParamKey, base);
        QxPreferences::SetInt(CurrentLevelIndexKey, listRow->LevelIndex());
        QxPreferences::SetString(CurrentDDAStatusKey, status);
    }
    return {base - 1, status};
}

std::int32_t DupSelectorV3::GetKnDupParaIndex(const LevelRow&, std::int32_t, std::int32_t startIndex) {
    // Added in 64 bits so that a large play count cannot overflow before the cap: start 4 after 7
    // plays gives 11, cut to 9.
    const std::int64_t index =
        static_cast<std::int64_t>(startIndex) + DDAConfig::GetLevelManager().GetPlayCount();
    return static_cast<std::int32_t>(std::min<std::int64_t>(index, DDAConfig::GetMaxDupParaIndex()));
}

std::pair<std::int32_t, std::string> DupSelectorV3::GetK1ValidDDAParam(const ListRow& listRow,
                                                                       std::int32_t previous) {
    std::optional<ZurLevelDdaInterface::LevelDdaThreshold> threshold;
    for (const auto& row : DDAConfig::LevelDdaThresholds()) {
        // Relies on rows in ascending StartLevel: with rows at 1, 50 and 100, level 60 keeps the
        // row at 50 and stops at 100.
        if (row.StartLevel > listRow->LevelIndex()) break;
        threshold = row;
    }
    // Below the first StartLevel no bucket can be computed, so the default is returned unclamped
    // with an empty status.
    if (!threshold) return {DDAConfig::DefaultDupPara(), ""};

    const std::int32_t asset =
        GetIndex(threshold->CurrentAsset, DDAConfig::GetLevelStorage().GetAllAssetWorth());
    const std::int32_t cost =
        GetIndex(threshold->LastLevelCost,
                 static_cast<float>(FeatureValueHelper::GetLastNLevelCostInfo().averageCost));
    const std::int32_t streak = GetIndex(threshold->WinningStreak,
                                         static_cast<float>(DDAConfig::GetLevelManager().GetWinningStreak()));
    const std::int32_t iap = GetIapStatus(std::chrono::system_clock::now());
    const std::int32_t buffer = GetIndex(threshold->Buffer, GetBufferWeight(iap));
    const std::int32_t levelType = listRow->LevelType();
    const std::int32_t found =
        GetDDAParamFromInputParam(levelType, iap, asset, cost, streak, buffer, previous);
    // Stepping can leave the range: a previous base of 1 with a delta of -2 gives -1, which
    // becomes 1 here.
    const std::int32_t base = std::clamp(found, 1, 10);

    // The status records the group and the six lookup keys in this order, for example
    // "u0_0|1|0|2|3|4|5".
    std::string status = DDAConfig::GetLevelStorage().GetUserGroup();
    for (std::int32_t part : {levelType, iap, asset, cost, streak, buffer}) {
        status += '|';
        status += std::to_string(part);
    }
    return {base, status};
}

// With bounds "10|20", 10 gives 0, 15 gives 1 and 21 gives 2. Empty bounds put every value in
// bucket 0.
std::int32_t DupSelectorV3::GetIndex(std::string_view bounds, float value) {
    const auto parts = Split(bounds);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto bound = Parse<std::int32_t>(parts[i]);
        if (!bound) return 0;
        if (value <= static_cast<float>(*bound)) return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(parts.size());
}

std::int32_t DupSelectorV3::GetIapStatus(std::chrono::system_clock::time_point now) {
    const ILevelManager& levels = DDAConfig::GetLevelManager();
    const auto latest = levels.GetIapLatestTime();
    // Compared without a difference: a player who never bought has the smallest time.
    const bool recent = latest >= now - std::chrono::minutes(DDAConfig::IapProtectDuration());
    // Both limits must hold. With a protect level of 10, a purchase at level 12 covers levels 12
    // to 21, as long as it is also recent enough.
    const std::int64_t levelsSince =
        static_cast<std::int64_t>(levels.GetCurrentLevelIndex()) - levels.GetLatestIapPurchaseLevel();
    return recent && levelsSince >= 0 && levelsSince < DDAConfig::IapProtectLevel() ? 1 : 0;
}

float DupSelectorV3::GetBufferWeight(std::int32_t iapStatus) {
    const auto& config = DDAConfig::Config();
    float sum = 0;
    if (iapStatus == 1) sum += config.IapProtectWeight();
    if (config.IsDoubleBuffActive()) sum += config.DoubleBuffWeight();
    if (config.IsDoublePropActive()) sum += config.DoublePropWeight();
    if (config.IsSpaceBuffActive()) sum += config.SpaceBuffWeight();
    if (config.IsLifeBuffActive()) sum += config.LifeBuffWeight();
    const std::int32_t progress = config.ViziReruvProgress();
    const std::string weights = config.ViziReruvWeight();
    // The progress is a position from zero in the weight list: with "0.5|1", progress 1 adds 1,
    // while -1 or 2 adds nothing. A weight that does not parse counts as 0.
    if (progress >= 0 && !weights.empty()) {
        const auto parts = Split(weights);
        if (static_cast<std::size_t>(progress) < parts.size())
            sum += Parse<float>(parts[static_cast<std::size_t>(progress)]).value_or(0.0f);
    }
    return sum;
}

std::int32_t DupSelectorV3::GetDDAParamFromInputParam(std::int32_t levelType, std::int32_t iapStatus,
                                                      std::int32_t asset, std::int32_t cost,
                                                      std::int32_t streak, std::int32_t buffer,
                                                      std::int32_t previous) {
    std::optional<LevelDdaParam> found;
    // All six keys must be equal, and the first such row wins over later duplicates.
    for (const auto& row : DDAConfig::LevelDdaParams())
        if (row.LevelType == levelType && row.IapStatus == iapStatus && row.CurrentAsset == asset &&
            row.LastLevelCost == cost && row.WinningStreak == streak && row.Buffer == buffer) {
            found = row;
            break;
        }
    const std::int32_t defaultValue = DDAConfig::DefaultDupPara();
    std::int32_t strategy = 0;
    // The level type decides which strategy applies; types other than these get the default even
    // if a row matched.
    if (IsHard(levelType))
        strategy = DDAConfig::DdaStrategyHard();
    else if (IsNormal(levelType))
        strategy = DDAConfig::DdaStrategyNormal();
    else
        return defaultValue;
    return GetDDAParam(found, strategy, previous, defaultValue);
}

std::int32_t DupSelectorV3::GetDDAParam(const std::optional<LevelDdaParam>& row, std::int32_t strategy,
                                        std::int32_t previous, std::int32_t defaultValue) {
    if (!row) return defaultValue;
    // Stepping moves from the previous level's base, so 6 with a delta of -2 gives 4; other
    // strategies take the row's absolute value. The caller clamps the result.
    if (strategy != StrategyStepping) return row->DDAParam;
    return previous >= 0 ? previous + row->DdaParamDelta : defaultValue;
}

}  // namespace ZurLevelDda::Selector::V3
