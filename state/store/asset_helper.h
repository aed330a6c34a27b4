#pragma once
// Lookups of the server asset table ("config_server_asset") and of what the player owns.
// A lookup of an id without a table row answers none or 0 and logs
// "asset not found with id : <id>" (module "Durnel", "P0") once per lookup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "state/config/server_tables.h"
#include "state/store/asset2.h"
#include "state/store/asset_enum.h"

namespace Corvane::ServerData::Helper {

// Text ids of an asset's display name and description in the localised text table.
struct AssetLanguageInfo {
    std::int32_t NameLanguageId = 0;
    std::int32_t DesLanguageId = 0;

    friend bool operator==(const AssetLanguageInfo&, const AssetLanguageInfo&) = default;
};

class AssetHelper {
public:
    AssetHelper() = delete;

    // The asset's row, or null (logged "asset not found with id : N" the first time for each id).
    static std::shared_ptr<const Config::ConfigServerAssetRawMeta> GetRawMeta(Actions::AssetEnum assetId);
    // A new amount from the row (Type and AssetId from the table); none without a row.
    static std::optional<Model::Asset2> GetAsset(Actions::AssetEnum assetId, std::int32_t count);
    static std::optional<Model::Asset2> GetAssetById(Actions::AssetEnum assetId);
    static bool IsCoin(const Model::Asset2& asset) { return asset.AssetId == Actions::AssetEnum::coin; }

    // What the player owns (UserAsset).
    static std::int32_t GetPropLeftCount(Actions::AssetEnum assetId);
    static std::int32_t GetUnlimitedAssetRemainingTime(Actions::AssetEnum assetId);
    static std::int32_t GetUnlimitedAssetCutOffTime(Actions::AssetEnum assetId);

    // Row columns; none or 0 without a row.
    static std::optional<std::string> GetAssetName(Actions::AssetEnum assetId);
    static std::int32_t GetUnlockLevel(Actions::AssetEnum assetId);
    static std::int32_t GetGuideOpportunity(Actions::AssetEnum assetId);
    static std::int32_t GetTargetCount(Actions::AssetEnum assetId);
    static std::int32_t GetInitialValue(Actions::AssetEnum assetId);

    // The fixed text ids of the boosters; 0 and 0 for any other asset.
    static AssetLanguageInfo GetAssetLanguageInfo(Actions::AssetEnum assetId);
    // The first of undo, propeller, magneto, extra_space, new_undo, new_crane, new_magnet and
    // new_shuffle whose unlock level is the current level; none when there is no such booster.
    static Actions::AssetEnum GetNewUnlockProp();
};

}  // namespace Corvane::ServerData::Helper
