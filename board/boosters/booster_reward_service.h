#pragma once
// Pre-level boosters and win-streak rewards arriving as skill tiles when play begins
// (BoosterRewardHandler). The answer is always one add model; the play screen finishes one
// without tiles at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/config/config_enums.h"
#include "board/core/action_models.h"
#include "board/core/tile_count_helper.h"
#include "core/pattern/service_locator.h"
#include "state/rules/reward2.h"

namespace Corvane::GamePlayer::Data::Handlers {

class IBoosterRewardHandler {
public:
    virtual ~IBoosterRewardHandler() = default;
    virtual ActionModels::TileActionList DoIssueTileRewards(
        const std::vector<ServerData::Model::Reward2>& rewards, Config::AreaEnum addToArea) = 0;
    virtual ActionModels::TileActionList DoIssueTileRewards(const TileCountMap& tileCountMap,
                                                            Config::AreaEnum addToArea) = 0;
};

// The part's handler; the board's tile and staging services must be registered in the locator.
std::shared_ptr<IBoosterRewardHandler> MakeBoosterRewardHandler(
    QxLib::Basic::Pattern::ServiceLocator& locator);

}  // namespace Corvane::GamePlayer::Data::Handlers
