#pragma once
// The pre-level boosters and the win-streak boosters issued as skill tiles when a level's play
// begins. Each unit is spent through "use_prop" first; a unit whose spend is refused is not
// issued. Issued once per level: on its first part only. Main thread only.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "board/boosters/booster_reward_service.h"
#include "board/core/action_models.h"
#include "core/pattern/singleton.h"
#include "state/rules/reward2.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::Managers {
class GameManager;
}

namespace Corvane::Home::PreGame::Data {

class BoosterReporter {
public:
    static constexpr const char* SourcePreGame = "pregame_popup";
    static constexpr const char* SourceWinning = "winning_streak";
    static constexpr const char* ActionUseProp = "use_prop";
    static constexpr const char* ActionGainReward = "gain_reward_and_report";

    // The booster-use report of one unit.
    using PropUseReport = std::function<void(ServerData::Actions::AssetEnum)>;

    explicit BoosterReporter(PropUseReport propUse = {}) : _propUse(std::move(propUse)) {}

    // Reports and spends every unit; answers the units whose spend went through.
    ServerData::Model::Reward2 ReportPreGameInfo(const ServerData::Model::Reward2& reward) const;
    // Reports, grants and spends every unit at once; answers the units that went through.
    ServerData::Model::Reward2 ReportWinningStreakInfo(const ServerData::Model::Reward2& reward) const;
    // Both, the pre-level reward first; only the rewards with units left.
    std::vector<ServerData::Model::Reward2> UseAndReport(
        const std::optional<ServerData::Model::Reward2>& preGame,
        const std::optional<ServerData::Model::Reward2>& winning) const;

private:
    void ReportUse(ServerData::Actions::AssetEnum id) const;

    PropUseReport _propUse;
};

class BoosterManager : public QxLib::Basic::Pattern::Singleton<BoosterManager> {
public:
    using TileActionList = GamePlayer::Data::ActionModels::TileActionList;

    BoosterManager() = default;

    // One unit of each picked pre-level booster, in the popup's order.
    ServerData::Model::Reward2 GetPreGameReward() const;
    std::optional<ServerData::Model::Reward2> GetWinningStreakReward() const;

    // The tiles of the level's boosters on the game's first part; none on a later part or when
    // nothing is issued.
    std::optional<TileActionList> DoIssueRewards(GamePlayer::Data::Managers::GameManager& game);
    std::optional<TileActionList> DoIssueRewards(std::int32_t partIndex,
                                                 GamePlayer::Data::Handlers::IBoosterRewardHandler& handler,
                                                 BoosterReporter::PropUseReport propUse);

private:
    BoosterReporter _reporter;
};

}  // namespace Corvane::Home::PreGame::Data
