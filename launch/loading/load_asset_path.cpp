/*
 * Finds the sprite names and the resource folder of an asset. Main and shop names are asked of the
 * registered providers first and then of a fixed table. The folder comes from the client's asset
 * table, which is read on the first request and kept. GetAssetSpriteName builds on that folder,
 * and the providers and folders share one state for the whole process.
 */
#include "launch/loading/load_asset_path.h"

#include <map>
#include <optional>
#include <utility>

#include "core/log/log_manager.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"

namespace Corvane::Assets {

using ServerData::Actions::AssetEnum;

namespace {

struct State {
    std::vector<std::shared_ptr<ILoadAssetEnumSpritePathProvider>> providers;
    // Unset until the first folder lookup; set but empty once a read has given no rows.
    std::optional<std::map<std::int32_t, std::string>> folders;
};

// Built on first use, so a provider added while another file's statics are being initialised finds
// it ready.
State& TheState() {
    static State state;
    return state;
}

// Several ids can share a picture: undo and new_undo both give PropUndoSprite. An id without a
// case gives an empty string, and nothing is logged.
std::string MainSprite(AssetEnum id) {
    switch (id) {
        case AssetEnum::coin:
            return LoadAssetPath::RewardCoinSprite;
        case AssetEnum::unlimited_life:
            return LoadAssetPath::RewardLifeSprite;
        case AssetEnum::undo:
        case AssetEnum::new_undo:
            return LoadAssetPath::PropUndoSprite;
        case AssetEnum::magneto:
        case AssetEnum::new_magnet:
            return LoadAssetPath::PropMagnetoSprite;
        case AssetEnum::spring:
            return LoadAssetPath::PropSpringSprite;
        case AssetEnum::propeller:
        case AssetEnum::new_crane:
            return LoadAssetPath::PropPropellerSprite;
        case AssetEnum::extra_space:
        case AssetEnum::unlimited_extra_space:
            return LoadAssetPath::RewardExtraSpaceSprite;
        case AssetEnum::shuffle:
        case AssetEnum::new_shuffle:
            return LoadAssetPath::PropShuffle;
        case AssetEnum::props_carvinal:
            return LoadAssetPath::ZodidAzodadev;
        case AssetEnum::extra_space_booster:
        case AssetEnum::unlimited_extra_space_booster:
            return LoadAssetPath::RewardExtraSpaceBoosterSprite;
        case AssetEnum::magic_hat:
        case AssetEnum::unlimited_magic_hat:
            return LoadAssetPath::RewardMagicHatBoosterSprite;
        case AssetEnum::super_magneto:
        case AssetEnum::unlimited_super_magneto:
            return LoadAssetPath::RewardSuperMagnetoBoosterSprite;
        case AssetEnum::double_buff:
            return "icon_prop_double_big";
        case AssetEnum::treasure_box:
            return LoadAssetPath::TreasureSmallCoinSprite;
        case AssetEnum::story_box:
            return LoadAssetPath::StorySmallCoinSprite;
        case AssetEnum::card_blue_star:
            return LoadAssetPath::CardBlueStarSprite;
        case AssetEnum::low_card_pack:
            // The card packs differ from their shop names only in the ending: "1001_big" here,
            // "1001_small" there.
            return "1001_big";
        case AssetEnum::mid_card_pack:
            return "1002_big";
        case AssetEnum::high_card_pack:
            return "1003_big";
        default:
            return {};
    }
}

// Does not name the same ids as MainSprite: coin has no shop sprite, while bag_spring has one here
// and no main sprite there.
std::string ShopSprite(AssetEnum id) {
    switch (id) {
        case AssetEnum::unlimited_life:
            return LoadAssetPath::UnLimitedLifeShopSprite;
        case AssetEnum::undo:
        case AssetEnum::new_undo:
            return LoadAssetPath::PropUndoShopSprite;
        case AssetEnum::magneto:
        case AssetEnum::new_magnet:
            return LoadAssetPath::PropMagnetoShopSprite;
        case AssetEnum::spring:
            return LoadAssetPath::PropSpringShopSprite;
        case AssetEnum::propeller:
        case AssetEnum::new_crane:
            return LoadAssetPath::PropPropellerShopSprite;
        case AssetEnum::bag_spring:
            return LoadAssetPath::PropBagSpringShopSprite;
        case AssetEnum::extra_space:
        case AssetEnum::unlimited_extra_space:
            return LoadAssetPath::RewardExtraSpaceShopSprite;
        case AssetEnum::shuffle:
        case AssetEnum::new_shuffle:
            return LoadAssetPath::PropShuffleShopSprite;
        case AssetEnum::low_card_pack:
            return "1001_small";
        case AssetEnum::mid_card_pack:
            return "1002_small";
        case AssetEnum::high_card_pack:
            return "1003_small";
        default:
            return {};
    }
}

// The first provider's non-empty answer, else the table's (empty for an id it does not name).
template <class Ask>
std::string FromProvidersOrTable(AssetEnum id, Ask ask, std::string (*table)(AssetEnum)) {
    for (const auto& provider : TheState().providers) {
        // AddSpritePathProvider takes a null pointer without a check, so it is passed over here.
        if (!provider) continue;
        // An empty answer means the provider does not name this id, and the next one is asked.
        std::string answer = ask(*provider, id);
        if (!answer.empty()) return answer;
    }
    return table(id);
}

}  // namespace

// The order of adding decides: a later provider is asked only when the earlier ones answer with
// nothing, so it cannot override them.
void LoadAssetPath::AddSpritePathProvider(std::shared_ptr<ILoadAssetEnumSpritePathProvider> provider) {
    TheState().providers.push_back(std::move(provider));
}

std::string LoadAssetPath::GetAssetMainSpriteName(AssetEnum assetEnum) {
    return FromProvidersOrTable(
        assetEnum,
        [](ILoadAssetEnumSpritePathProvider& p, AssetEnum id) { return p.GetAssetEnumMainSpriteName(id); },
        &MainSprite);
}

std::string LoadAssetPath::GetAssetShopSpriteName(AssetEnum assetEnum) {
    return FromProvidersOrTable(
        assetEnum,
        [](ILoadAssetEnumSpritePathProvider& p, AssetEnum id) { return p.GetAssetEnumShopSpriteName(id); },
        &ShopSprite);
}

std::string LoadAssetPath::GetAssetRootDir(AssetEnum assetEnum) {
    auto& folders = TheState().folders;
    if (!folders) {
        // Set before the rows are read, so that the table is asked for once even when it has none.
        folders.emplace();
        // A later row of the same id replaces an earlier one.
        if (auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientAssetShowRawMeta>())
            for (const auto& row : *rows)
                if (row) (*folders)[row->AssetId] = row->ResourceFolder;
    }
    auto it = folders->find(ServerData::Actions::ToInt(assetEnum));
    // A missing id and an empty folder both end in an empty string and differ in the logged
    // message ("not exist" or "not valid"). Nothing remembers the report, so each further call for
    // such an id logs again.
    if (it == folders->end()) {
        Basic::Log::LogManager::LogFatal("asset: " + ServerData::Actions::AssetEnumName(assetEnum) +
                                             " not exist in config_client_asset_show",
                                         nullptr, "AssetShow", "P1");
        return {};
    }
    if (it->second.empty()) {
        Basic::Log::LogManager::LogFatal("asset: " + ServerData::Actions::AssetEnumName(assetEnum) +
                                             " not valid in config_client_asset_show",
                                         nullptr, "AssetShow", "P1");
    }
    return it->second;
}

std::string LoadAssetPath::GetAssetSpriteName(AssetEnum assetEnum, const std::string& picName) {
    // This lookup does the logging when the asset has no folder.
    const std::string folder = GetAssetRootDir(assetEnum);
    // The underscore only joins two non-empty parts: "props" and "undo" give "props_undo", while
    // without a folder the result is "undo" and without a picture name it is "props".
    if (!folder.empty() && !picName.empty()) return folder + "_" + picName;
    return folder + picName;
}

// Drops the providers and the folders together, so the next folder lookup reads the table again.
void LoadAssetPath::ResetForTests() {
    TheState() = State{};
}

}  // namespace Corvane::Assets
