#pragma once
// What every level event shares: the common fields of the level part being played, the counts
// of the boosters left, the level progress and what is left in the towers. Main thread only.
#include <cstdint>
#include <map>

#include "board/core/i_bag_service.h"
#include "board/core/i_prop_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "board/core/part_status.h"
#include "board/game/game_manager.h"
#include "board/game/revive_service.h"
#include "core/logic/object.h"
#include "state/store/asset_enum.h"

namespace Corvane::Home::Level {

class GamePlayEventsHelper {
public:
    using GameManager = ::Corvane::GamePlayer::Data::Managers::GameManager;
    using AssetEnum = ServerData::Actions::AssetEnum;

    GamePlayEventsHelper() = delete;

    // The common fields of the current part, in order; empty without a part.
    static Logic::Dictionary GetEsLevelCommonFields();
    // "<asset>_num" of each in-level booster, in order: the count left when it is unlocked.
    static void AddPropNums(Logic::Dictionary& map);
    static void AddPropNum(Logic::Dictionary& map, AssetEnum assetId, bool customSwitch);
    // Percent of the part's normal tiles gone from the board, staging columns and tray.
    static std::int32_t GetLevelProgress();
    static std::int32_t GetLeftNormalTileCount(const Corvane::Data::LevelPlayData& levelPlayData);
    // Percent of the part's normal tiles still in a tower.
    static std::int32_t GetSurplusTileRatioInTower();
    static std::int32_t GetSurplusTileCountInTower(const Corvane::Data::LevelPlayData& levelPlayData);

    // The game on the play screen and its services; null when there is none.
    static GameManager* Game();
    static ::Corvane::GamePlayer::Data::IServices::Dori::IBagViewService* Bag();
    static ::Corvane::GamePlayer::Data::IServices::Dori::ITileViewService* Tiles();
    static ::Corvane::GamePlayer::Data::IServices::Dori::IStageViewService* Stage();
    static ::Corvane::GamePlayer::Data::IServices::Prop::IPropViewService* Props();
    static ::Corvane::GamePlayer::Data::IServices::Revive::IReviveViewService* Revive();
    // OnGoing without a game.
    static ::Corvane::GamePlayer::Data::IServices::Game::PartStatus PartStatusNow();
};

}  // namespace Corvane::Home::Level
