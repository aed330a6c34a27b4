/*
 * Answers questions about assets from three sources: the server asset table for row columns,
 * UserAsset for what the player owns, and fixed tables for text ids. The table lookups go through
 * GetRawMeta, which reports a missing row once per id and hands back null, and its callers turn
 * that null into 0 or an empty optional. The search for a newly unlocked booster compares the
 * unlock levels in the table with the player's current level.
 */
#include "state/store/asset_helper.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"
#include "state/store/triple_item_texts.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData::Helper {

namespace {

using Actions::AssetEnum;
using Config::ConfigServerAssetRawMeta;
using Model::Asset2;

// Text ids of the boosters the game names, besides the triple-match items; any other asset has
// none.
constexpr std::array<std::pair<AssetEnum, AssetLanguageInfo>, 13> kLanguageInfo = {{
    {AssetEnum::undo, {103002, 103003}},
    {AssetEnum::magneto, {103008, 103009}},
    {AssetEnum::spring, {103006, 103007}},
    {AssetEnum::propeller, {103004, 103005}},
    {AssetEnum::extra_space, {103010, 103011}},
    {AssetEnum::extra_space_booster, {103010, 103011}},
    {AssetEnum::shuffle, {103018, 103019}},
    {AssetEnum::new_undo, {103020, 103021}},
    {AssetEnum::new_crane, {103022, 103023}},
    {AssetEnum::new_magnet, {103024, 103025}},
    {AssetEnum::new_shuffle, {103026, 103027}},
    {AssetEnum::magic_hat, {103010, 100141}},
    {AssetEnum::super_magneto, {103010, 100142}},
}};

// The boosters that can unlock at a level, in the order they are tested.
constexpr std::array<AssetEnum, 8> kUnlockOrder = {
    AssetEnum::undo,     AssetEnum::propeller, AssetEnum::magneto,    AssetEnum::extra_space,
    AssetEnum::new_undo, AssetEnum::new_crane, AssetEnum::new_magnet, AssetEnum::new_shuffle};

// Applies `column` to the asset's row, or gives a value-initialised result without one, which is 0
// for the integer columns below.
template <class F>
auto Column(AssetEnum assetId, F column)
    -> decltype(column(std::declval<const ConfigServerAssetRawMeta&>())) {
    auto row = AssetHelper::GetRawMeta(assetId);
    return row ? column(*row) : decltype(column(*row)){};
}

// The asset ids already reported missing: views ask every frame, the log hears of each once.
class MissingAssetReports : public QxLib::Basic::Pattern::Singleton<MissingAssetReports> {
public:
    bool FirstTime(std::int32_t id) {
        // Testing and inserting are one step under the lock, so two threads asking about the same
        // id cannot both be told they are first.
        std::lock_guard lock(mutex_);
        return reported_.insert(id).second;
    }

private:
    std::mutex mutex_;
    std::unordered_set<std::int32_t> reported_;
};

}  // namespace

std::shared_ptr<const ConfigServerAssetRawMeta> AssetHelper::GetRawMeta(AssetEnum assetId) {
    auto row = Config::ServerConfig::GetRawMeta<ConfigServerAssetRawMeta>(Actions::ToInt(assetId));
    // The row is tested first, so ids that exist never take the lock or enter the set.
    if (!row && MissingAssetReports::Instance().FirstTime(Actions::ToInt(assetId)))
        Basic::Log::LogManager::LogFatal(
            "asset not found with id : " + std::to_string(Actions::ToInt(assetId)), nullptr, "Durnel",
            Basic::Log::Interface::FatalLevel::P0);
    return row;
}

std::optional<Asset2> AssetHelper::GetAsset(AssetEnum assetId, std::int32_t count) {
    auto row = GetRawMeta(assetId);
    if (!row) return std::nullopt;
    // Only the amount comes from the caller, and it is stored as given, with no range applied.
    return Asset2{row->Type, static_cast<AssetEnum>(row->AssetId), count};
}

std::optional<Asset2> AssetHelper::GetAssetById(AssetEnum assetId) {
    return GetAsset(assetId, 0);
}

std::int32_t AssetHelper::GetPropLeftCount(AssetEnum assetId) {
    return UserAsset::GetAssetCount(assetId);
}

std::int32_t AssetHelper::GetUnlimitedAssetRemainingTime(AssetEnum assetId) {
    return UserAsset::GetUnlimitedAssetRemainingTime(assetId);
}

std::int32_t AssetHelper::GetUnlimitedAssetCutOffTime(AssetEnum assetId) {
    return UserAsset::GetUnlimitedAssetCutOffTime(assetId);
}

std::optional<std::string> AssetHelper::GetAssetName(AssetEnum assetId) {
    // Column is not used here, because its empty text for a missing row would look the same as a
    // row with an empty name.
    auto row = GetRawMeta(assetId);
    if (!row) return std::nullopt;
    return row->Name;
}

std::int32_t AssetHelper::GetUnlockLevel(AssetEnum assetId) {
    return Column(assetId, [](const ConfigServerAssetRawMeta& r) { return r.UnlockLevel; });
}

std::int32_t AssetHelper::GetGuideOpportunity(AssetEnum assetId) {
    return Column(assetId, [](const ConfigServerAssetRawMeta& r) { return r.GuideOpportunity; });
}

std::int32_t AssetHelper::GetTargetCount(AssetEnum assetId) {
    return Column(assetId, [](const ConfigServerAssetRawMeta& r) { return r.TargetCount; });
}

std::int32_t AssetHelper::GetInitialValue(AssetEnum assetId) {
    return Column(assetId, [](const ConfigServerAssetRawMeta& r) { return r.InitialValue; });
}

AssetLanguageInfo AssetHelper::GetAssetLanguageInfo(AssetEnum assetId) {
    for (const auto& [id, info] : kLanguageInfo)
        if (id == assetId) return info;
    // Reached only when the first table has no entry, so an id listed in both would take its texts
    // from there.
    for (const auto& [id, info] : kTripleItemLanguageInfo)
        if (id == assetId) return info;
    return {};
}

AssetEnum AssetHelper::GetNewUnlockProp() {
    Attributes::RootAttr* root = Durnel::RootAttr();
    // Without the state root there is no level to compare, so nothing counts as newly unlocked.
    if (!root) return AssetEnum::none;
    std::int32_t level = root->level().current_level();
    // The match is exact, so a booster is reported only while the player is on its unlock level.
    // If propeller and new_undo both unlocked at level 12, propeller would be returned, as it
    // comes earlier in kUnlockOrder.
    for (AssetEnum id : kUnlockOrder)
        if (GetUnlockLevel(id) == level) return id;
    return AssetEnum::none;
}

}  // namespace Corvane::ServerData::Helper
