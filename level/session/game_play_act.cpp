/*
 * Turns three moments of a level into acts on the act bus. Each act carries the level index and
 * type read at that moment from the level manager and the current game. The closing act adds how
 * the level ended and how many tiles of each id were eliminated.
 */
#include "level/session/game_play_act.h"

#include "level/session/game_play_events_helper.h"
#include "level/session/level_manager.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace Corvane::Home::Level {

namespace {

using PartStatus = GamePlayer::Data::IServices::Game::PartStatus;

// Without a game or level info, LevelType keeps its default. The cast relies on both enums
// numbering their types alike.
Zur::LevelBaseInfo BaseInfo() {
    Zur::LevelBaseInfo info;
    info.LevelIndex = LevelManager::Instance().GetCurrentLevelIndex();
    if (const auto* game = GamePlayEventsHelper::Game())
        if (const auto* level = game->GetLevelInfo())
            info.LevelType = static_cast<Zur::LevelType>(level->LevelType());
    return info;
}

Zur::LevelEndType EndTypeOf(PartStatus status) {
    switch (status) {
        case PartStatus::Success:
            return Zur::LevelEndType::Pass;
        case PartStatus::Failed:
        case PartStatus::Disaster:
            return Zur::LevelEndType::Fail;
        // Covers leaving in mid-play, and also the OnGoing that PartStatusNow gives when there is
        // no game.
        default:
            return Zur::LevelEndType::Quit;
    }
}

}  // namespace

void GamePlayAct::OnEnter() {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ZurActTileLevelEnter{BaseInfo()});
}

void GamePlayAct::OnFirstClick() {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(Zur::ZurActTileLevelBegin{BaseInfo()});
}

void GamePlayAct::OnWillExit() {
    const PartStatus status = GamePlayEventsHelper::PartStatusNow();
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    Zur::ZurActTileLevelEnd act;
    act.BaseInfo = BaseInfo();
    act.EndType = EndTypeOf(status);
    if (const auto* bag = GamePlayEventsHelper::Bag())
        for (const auto& [tileId, count] : bag->GetEliminatedTilesCount())
            act.EliminatedTilesInfo[tileId] += count;
    bus->Act(std::move(act));
}

}  // namespace Corvane::Home::Level
