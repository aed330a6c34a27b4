#pragma once
// The sprite of each asset kind (coins, lives, boosters, boxes, card packs) and the folder of
// its art. Providers added by features are asked first, in order; the built-in table answers
// for the rest.
//
//   auto sprite = LoadAssetPath::GetAssetMainSpriteName(AssetEnum::coin);  // "reward_box_coin"
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "state/store/asset_enum.h"

namespace Corvane::Assets {

class ILoadAssetEnumSpritePathProvider {
public:
    virtual ~ILoadAssetEnumSpritePathProvider() = default;
    // Empty for an asset the provider does not name.
    virtual std::string GetAssetEnumMainSpriteName(ServerData::Actions::AssetEnum assetEnum) = 0;
    virtual std::string GetAssetEnumShopSpriteName(ServerData::Actions::AssetEnum assetEnum) = 0;
};

class LoadAssetPath {
public:
    static constexpr const char* RewardCoinSprite = "reward_box_coin";
    static constexpr const char* RewardLifeSprite = "reward_box_live";
    static constexpr const char* PropUndoSprite = "undo_prop";
    static constexpr const char* PropMagnetoSprite = "magnet_prop";
    static constexpr const char* PropSpringSprite = "glove_prop";
    static constexpr const char* PropPropellerSprite = "crane_prop";
    static constexpr const char* RewardExtraSpaceSprite = "extraspace_prop";
    static constexpr const char* PropShuffle = "icon_shuffle_big";
    static constexpr const char* ZodidAzodadev = "props_carnival";
    static constexpr const char* RewardExtraSpaceBoosterSprite = "extraspace_booster_prop";
    static constexpr const char* RewardMagicHatBoosterSprite = "magic_hat_booster";
    static constexpr const char* RewardSuperMagnetoBoosterSprite = "super_magneto_booster";
    static constexpr const char* TreasureSmallCoinSprite = "treasure_box_reward_box_small";
    static constexpr const char* StorySmallCoinSprite = "story_box_reward_box_small";
    static constexpr const char* CardBlueStarSprite = "card_blue_star";
    static constexpr const char* UnLimitedLifeShopSprite = "heart_limitless_shop";
    static constexpr const char* PropUndoShopSprite = "undo_prop_shop";
    static constexpr const char* PropMagnetoShopSprite = "magnet_prop_shop";
    static constexpr const char* PropSpringShopSprite = "glove_prop_shop";
    static constexpr const char* PropPropellerShopSprite = "crane_prop_shop";
    static constexpr const char* PropBagSpringShopSprite = "bag_spring_moves_icon_shop";
    static constexpr const char* RewardExtraSpaceShopSprite = "extraspace_prop_shop";
    static constexpr const char* UnLimitedExtraSpaceShopSprite = "extraspace_prop_shop";
    static constexpr const char* PropShuffleShopSprite = "icon_shuffle_small";

    // The play screen's view assets, by catalog address.
    static inline const std::string PrefabFolder =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/";
    static inline const std::string BlockerHammerPrefab =
        PrefabFolder + "Dori/TileAsset/Blocker/Hammer/Hammer.prefab";
    static inline const std::string BlockerGlassBoxPrefab =
        PrefabFolder + "Dori/TileAsset/Blocker/GlassBox/GlassBox.prefab";
    static inline const std::string PropMagnetPrefab = PrefabFolder + "Prop/Magnet/magnet_Prefab.prefab";
    static inline const std::string PropMagnetTilePrefab =
        PrefabFolder + "Prop/Magnet/magnet_tile_prefab.prefab";
    static inline const std::string TileTipsPrefab = PrefabFolder + "Dori/TileTips.prefab";
    static inline const std::string TileViewParticlePrefab = PrefabFolder + "Dori/TileViewParticle.prefab";
    static inline const std::string TileViewPrefab = PrefabFolder + "Dori/TileView.prefab";
    static inline const std::string SkillPropellerPrefab = PropMagnetPrefab;

    LoadAssetPath() = delete;

    static void AddSpritePathProvider(std::shared_ptr<ILoadAssetEnumSpritePathProvider> provider);
    // Empty for an asset that neither a provider nor the table names.
    static std::string GetAssetMainSpriteName(ServerData::Actions::AssetEnum assetEnum);
    static std::string GetAssetShopSpriteName(ServerData::Actions::AssetEnum assetEnum);
    // The asset's folder from "config_client_asset_show"; a missing or empty row is logged.
    static std::string GetAssetRootDir(ServerData::Actions::AssetEnum assetEnum);
    // The folder and the picture name joined by "_" when both are there.
    static std::string GetAssetSpriteName(ServerData::Actions::AssetEnum assetEnum,
                                          const std::string& picName);

    // Tests only: no providers, and the folder index read again on next use.
    static void ResetForTests();
};

}  // namespace Corvane::Assets
