#pragma once
// Turns pre-level and win-streak booster rewards into skill tiles on the board or in staging.
#include <cstdint>

#include "board/boosters/booster_reward_service.h"
#include "board/services/stage_service.h"
#include "board/services/tile_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::Handlers {

class BoosterRewardHandler final : public IBoosterRewardHandler {
public:
    explicit BoosterRewardHandler(QxLib::Basic::Pattern::ServiceLocator& locator);

    ActionModels::TileActionList DoIssueTileRewards(const std::vector<ServerData::Model::Reward2>& rewards,
                                                    Config::AreaEnum addToArea) override;
    ActionModels::TileActionList DoIssueTileRewards(const TileCountMap& tileCountMap,
                                                    Config::AreaEnum addToArea) override;

    // The skill tile of a booster asset; 0 for an asset that arrives as no tile.
    static std::int32_t GetAssociatedTileId(ServerData::Actions::AssetEnum assetId);

private:
    IServices::Dori::ITileDataService& _tileDataService;
    IServices::Dori::IStageDataService& _stageDataService;
};

}  // namespace Corvane::GamePlayer::Data::Handlers
