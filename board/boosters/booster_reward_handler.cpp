/*
 * Turns booster rewards into skill tiles and puts them on the board or into staging. A reward list
 * is first folded into one count per tile id, and the overload for counts then creates the tiles,
 * so both entry points share the same placing code. The area picks the service that does the work,
 * and the tiles it placed are reported in a single add model.
 */
#include "board/boosters/booster_reward_handler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board/data/tile_type_values.h"
#include "core/log/log_manager.h"

namespace Corvane::GamePlayer::Data::Handlers {

using ActionModels::AddTileActionModel;
using ActionModels::AddTileAnimationType;
using ActionModels::AddTileSource;
using ActionModels::TileActionList;
using Corvane::Config::AreaEnum;
using Corvane::Data::TileData;
using Corvane::Data::TileTypeValues;
using ServerData::Actions::AssetEnum;

// Both lookups are dereferenced at once and kept as references, so the services have to outlive
// this handler.
BoosterRewardHandler::BoosterRewardHandler(QxLib::Basic::Pattern::ServiceLocator& locator)
    : _tileDataService(*locator.LocateService<IServices::Dori::ITileDataService>()),
      _stageDataService(*locator.LocateService<IServices::Dori::IStageDataService>()) {}

// The unlimited variant of a booster gives the same tile as the plain one. The 0 of the default
// case is what the reward loop tests to skip an asset.
std::int32_t BoosterRewardHandler::GetAssociatedTileId(AssetEnum assetId) {
    switch (assetId) {
        case AssetEnum::magic_hat:
        case AssetEnum::unlimited_magic_hat:
            return TileTypeValues::MagicTileId;
        case AssetEnum::super_magneto:
        case AssetEnum::unlimited_super_magneto:
            return TileTypeValues::MagnetoTile;
        default:
            return 0;
    }
}

TileActionList BoosterRewardHandler::DoIssueTileRewards(
    const std::vector<ServerData::Model::Reward2>& rewards, AreaEnum addToArea) {
    TileCountMap counts;
    for (const auto& reward : rewards) {
        for (const auto& item : reward.Content) {
            const std::int32_t tileId = GetAssociatedTileId(item.AssetId);
            if (tileId == 0) {
                Basic::Log::LogManager::LogFatal(
                    "unrecognized assetId: " + std::to_string(static_cast<std::int32_t>(item.AssetId)),
                    nullptr, "AssetShow", "P1");
                // An unknown asset costs only its own entry; the rest of the reward list is still
                // counted.
                continue;
            }
            // Summed without overflow: an absurd reward text must not wrap into a negative count.
            const std::int64_t sum = std::int64_t{CountOf(counts, tileId)} + item.Value;
            const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            // Passes the difference to the clamped sum, not item.Value. With 2147483640 counted
            // and 100 more to come, the sum is clamped to 2147483647 and 7 is added.
            AddCount(counts, tileId, clamped - CountOf(counts, tileId));
        }
    }
    return DoIssueTileRewards(counts, addToArea);
}

TileActionList BoosterRewardHandler::DoIssueTileRewards(const TileCountMap& tileCountMap,
                                                        AreaEnum addToArea) {
    auto model = std::make_shared<AddTileActionModel>();
    model->Source = AddTileSource::WinningStreak;
    model->AddToArea = addToArea;
    model->AnimationType = AddTileAnimationType::WinningStreak;
    // An area other than these two places nothing, and the model goes back without tiles.
    if (addToArea == AreaEnum::StageArea) {
        for (const auto& [tileId, count] : tileCountMap) {
            // A count of zero or below runs no round, so it adds no tile to staging.
            for (std::int32_t i = 0; i < count; ++i) {
                auto tile =
                    std::make_shared<TileData>(0, 0, 0, tileId, _tileDataService.GetLevelPlayData().Models());
                // Only tiles the staging service accepted enter the model, which keeps it in step
                // with what staging holds.
                if (_stageDataService.AddTile(tile, -1)) model->AddedTiles.push_back(tile);
            }
        }
    } else if (addToArea == AreaEnum::CoreArea) {
        AddTilesResult added = _tileDataService.AddTilesToLevelPlayDataOnHighlightTiles(tileCountMap);
        model->AddedTiles = std::move(added.AddedTiles);
        model->UpdatedTiles = std::move(added.UpdatedTiles);
    }
    return {model};
}

std::shared_ptr<IBoosterRewardHandler> MakeBoosterRewardHandler(
    QxLib::Basic::Pattern::ServiceLocator& locator) {
    return std::make_shared<BoosterRewardHandler>(locator);
}

}  // namespace Corvane::GamePlayer::Data::Handlers
