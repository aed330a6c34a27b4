#pragma once
// Pre-level boosters and win-streak rewards arriving as skill tiles when play begins. Until they
// are built, a reward adds no tile: the answer is the one add model, with no tiles in it, that the
// play screen finishes at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/config/config_enums.h"
#include "board/services/action_models.h"
#include "board/services/tile_count_helper.h"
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

class NoOpBoosterRewardHandler final : public IBoosterRewardHandler {
public:
    ActionModels::TileActionList DoIssueTileRewards(const std::vector<ServerData::Model::Reward2>&,
                                                    Config::AreaEnum addToArea) override {
        return Empty(addToArea);
    }
    ActionModels::TileActionList DoIssueTileRewards(const TileCountMap&,
                                                    Config::AreaEnum addToArea) override {
        return Empty(addToArea);
    }

private:
    static ActionModels::TileActionList Empty(Config::AreaEnum addToArea) {
        auto model = std::make_shared<ActionModels::AddTileActionModel>();
        model->Source = ActionModels::AddTileSource::WinningStreak;
        model->AddToArea = addToArea;
        model->AnimationType = ActionModels::AddTileAnimationType::WinningStreak;
        return {model};
    }
};

inline std::shared_ptr<IBoosterRewardHandler> MakeBoosterRewardHandler(
    QxLib::Basic::Pattern::ServiceLocator&) {
    return std::make_shared<NoOpBoosterRewardHandler>();
}

}  // namespace Corvane::GamePlayer::Data::Handlers
