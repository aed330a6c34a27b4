/*
 * Fills the shared LevelSessionLinks with callbacks that fetch the current game, board figures,
 * ads, loading time and pre-game state. Nothing is captured: each callback looks its source up
 * when it is called, so a game or singleton state that changes later is still seen. The in-game
 * service is published last, after the links are assigned.
 */
#include "launch/scene/level_session_install.h"

#include <memory>
#include <string>
#include <utility>

#include "ads/tile_ad_util.h"
#include "level/pregame/pre_game_config.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "level/pregame/winning_streak_manager.h"
#include "level/progress/mgr/level_base_mgr.h"
#include "level/progress/mgr/loading_helper.h"
#include "level/session/in_game_service.h"
#include "level/session/level_session_links.h"
#include "play/entry/game_player.h"
#include "play/view/current_game.h"
#include "play/view/game_player_view_helper.h"

namespace Corvane::Launch {

void InstallLevelSession() {
    using GamePlayer::View::CurrentGame;
    using GamePlayer::View::GamePlayerViewHelper;
    auto& links = Home::Level::LevelSessionLinks::Current();
    links.CurrentGame = [] { return CurrentGame::Find(); };
    links.StartGame = [](const Home::Level::LevelInfo& level) {
        // Factory() gives the maker and the second pair of brackets runs it. The game gets its
        // level before CurrentGame takes it over, so CurrentGame::Find() does not hand out this
        // game without a level.
        auto game = GamePlayer::Service::GamePlayer::Factory()();
        game->InitGame(level);
        CurrentGame::Set(std::move(game));
    };
    links.FirstDeadEndLevelProgress = [] { return GamePlayerViewHelper::GetFirstDeadEndLevelProgress(); };
    links.LeftTileCount = [] { return GamePlayerViewHelper::GetLeftTileCount(); };
    links.IsTimeout = [] { return GamePlayerViewHelper::GetTimeOut(); };
    links.ShowInterstitial = [](const std::string& chance) { Ads::TileAdUtil::ShowInterstitial(chance); };
    links.ShowBanner = [] { Ads::TileAdUtil::ShowBanner(); };
    links.HideBanner = [] { Ads::TileAdUtil::HideBanner(); };
    links.LoadingMilliSeconds = [] { return Loading::LoadingHelper::LoadingMilliSeconds(); };
    using Home::PreGame::Data::PreGameConfig;
    using Home::PreGame::Data::PreGamePopupManager;
    using Home::PreGame::Data::WinningStreakManager;
    links.EnterGamePlayerSource = [] { return PreGamePopupManager::Instance().GetEnterGamePlayerSource(); };
    links.UsePreGamePropCount = [] { return PreGamePopupManager::Instance().GetUsePreGamePropCount(); };
    links.PreGameSwitch = [] { return PreGameConfig::Switch(); };
    links.LevelWinningStreak = [] { return WinningStreakManager::Instance().GetLevelWinningStreak(); };
    // Only the first half of the progress pair is passed on; the second is dropped.
    links.WinStreakProgress = [] { return WinningStreakManager::Instance().GetProgress().first; };
    // A level is counted as entered only at its first part, not again at each next part.
    Home::Level::LevelMgr::LevelBaseMgr::SetCurPartIndexSource([] {
        const auto* game = CurrentGame::Find();
        // With no game in place the index is 0, so the source can be asked before a game starts.
        return game ? game->CurPartIndex() : 0;
    });
    Home::Level::IInGameService::SetInstance(std::make_shared<Home::Level::InGameService>());
}

}  // namespace Corvane::Launch
