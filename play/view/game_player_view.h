#pragma once
// The root behaviour of the play scene. It builds the registry through which the views and the
// replay handlers find each other, lays the screen out, shows each part of the level, runs the
// start flow once a board has appeared, and turns taps and booster presses into calls of the game
// whose answers it hands to the action replay. Once a replay has ended it decides between going
// on, the next part and the end of the level.
//
//   CurrentGame::Set(game);          // game->InitGame(level) done
//   view->Init();
//
// Main thread only. Replays of consecutive taps overlap: a tap is taken as soon as the one
// before has started its replay.
#include <cstdint>
#include <functional>
#include <memory>

#include "board/core/part_status.h"
#include "core/delegate.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/flow/flow_executor.h"
#include "level/session/game_play_plugins.h"
#include "play/bars/bag_controller.h"
#include "play/bars/bottom_view.h"
#include "play/bars/staging_view.h"
#include "play/board_view/checker_board_view.h"
#include "play/effects/background_view.h"
#include "play/guides/prop_use_guide.h"
#include "play/replay/action_handler.h"
#include "play/view/game_view_service.h"
#include "play/view/i_game_player_view_debug.h"
#include "play/view/i_level_bot_runner.h"
#include "play/view/i_prop_click.h"
#include "play/view/i_tile_click.h"
#include "play/view/i_user_action_recorder.h"
#include "remote_config/key_data/page_duration.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {
class TopView;
}

namespace Corvane::GamePlayer::View {

class GamePlayerView : public engine::Behaviour,
                       public ITileClick,
                       public IPropClick,
                       public IAutoTestClick,
                       public IGamePlayerViewDebug,
                       public IScreenshotView {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    using PartStatus = GamePlayer::Data::IServices::Game::PartStatus;

    static constexpr const char* CorePlayStartGame = "CorePlay_StartGame";
    static constexpr const char* CorePlayEndGame = "CorePlay_EndGame";
    static constexpr const char* CorvanePageDuration = "CorvanePageDuration";
    static constexpr const char* LevelBegin = "LevelBegin";
    // The end popup follows the end of the last replay by this long.
    static constexpr float EndPopupDelay = 1.0f;
    // The longest the start flow waits for a step that blocks input.
    static constexpr float BlockingStepDuration = 1.5f;
    // A screenshot's board is taken this long after its tiles are placed, and a new batch's view
    // is reported ready this long after it is handed over.
    static constexpr float ScreenshotSettleDelay = 0.5f;
    static constexpr float ScreenshotViewReadyDelay = 1.0f;

    engine::Ref<CorePlay::Background::BackgroundView> backgroundView;
    engine::Ref<CorePlay::CheckerBoard::CheckerBoardView> checkerBoardView;
    engine::Ref<CorePlay::Bag::BagController> bagController;
    engine::Ref<CorePlay::Staging::StagingView> stagingView;
    engine::Ref<CorePlay::Top::TopView> topView;
    engine::Ref<CorePlay::Bottom::BottomView> bottomView;

    // How the play screen leaves its scene (the scene actions set it; none in tests).
    static std::function<void()>& BackToHomeScene();

    GamePlayerView();
    ~GamePlayerView() override;

    // Builds the play screen for the game's level (CurrentGame).
    void Init();
    void RefreshPartUI();
    void OnTileClick(const Corvane::Data::TileDataPtr& tileData) override;
    void OnPropClick(AssetEnum propType) override;
    void OnAutoTestClick() override {}
    bool CanOpenClickProtection() const;
    void UpdateBg();

    // Runs as a routine on this view when a replay has ended.
    engine::Routine CheckIfFinished(PartStatus status);
    void ShowPopup(PartStatus status);
    void ShowSuccessPopup();
    void ShowLevelFailedPopup();
    // The out-of-space offer at a full tray: a continue revives, else the level is lost.
    void ShowOutOfSpacePopup();
    // Pays for the revive, then revives; a payment that fails offers the revive again.
    void ShowOutOfSpacePopupContinue(AssetEnum assetEnum);
    // The revive's payment, the player-state action "level_recover"; false when it was refused.
    bool PayRevive(AssetEnum assetEnum);
    void ShowOutOfSpacePopupGiveUp();
    // Frees the tray with the revive booster; play goes on when the board model accepts it.
    void TryRevive(AssetEnum assetEnum);
    void ReplayLevel() { UnloadSceneThenTryAgain(true); }
    void UnloadSceneThenTryAgain(bool tryAgain);
    // The settings button of the top bar: the in-level settings, and from there the quit.
    void SettingButtonPressed();
    // The top bar's countdown ran out: a timed level is won then.
    void OnTimeout();
    // Developer tools: leave the level, or win it at once.
    void OnBackClick() override { UnloadSceneThenTryAgain(false); }
    void OnSkipClick() override;
    // The board screenshots: lay out a board, and leave once the batch has ended.
    void SetNextScreenShotData(const Corvane::Data::LevelPlayData& levelData) override;
    void OnScreenshotEnd() override;
    // While a batch runs, hands this view to the developer tools and reports it ready.
    void OnScreenShotViewInitialized();
    // Revives bought at step prices in this level.
    int ReviveNumber() const { return _reviveNumber; }

    bool GetIsFinished() const { return _isFinished; }
    void SetIsFinished(bool isFinished) { _isFinished = isFinished; }
    CorePlay::CheckerBoard::CheckerBoardView* GetCheckerBoardView() const override {
        return checkerBoardView.Get();
    }
    CorePlay::Staging::StagingView* GetStagingView() const override { return stagingView.Get(); }
    GameViewService* GetGameViewService() override { return &_service; }
    const Corvane::Data::LevelPlayData* GetLevelPlayData() const override;
    // Replays whose end has not come yet.
    int RunningReplays() const { return _runningReplays; }
    ILevelBotRunner* GetLevelBotRunner() const { return _levelBotRunnerWithView.get(); }

private:
    void InitServices();
    void AutoLayout();
    void InitUI();
    void InitGuideControl();
    void CheckerBoardViewInitFinish();
    void HandleHighPressureStatus();
    // Starts the replay of `actions`; `allDone` runs once it has ended, a rejected one included.
    void Replay(const GamePlayer::Data::ActionModels::TileActionList& actions, std::function<void()> allDone);
    void AfterInput();
    void UpdateDurnel(PartStatus status, std::int32_t coin);
    // The plugins' leave step as a level-end callback, and their clock's background hooks.
    void RegisterGamePlayPlugins();
    void ReleaseGamePlayPlugins();
    std::int32_t CollectedCoin() const;

    GameViewService _service;
    std::unique_ptr<ActionHandlers::ActionHandler> _actionHandler;
    std::unique_ptr<ILevelBotRunner> _levelBotRunnerWithView;
    std::unique_ptr<IUserActionRecorder> _userActionRecorder;
    // The time on this screen, for the play-time milestones.
    std::unique_ptr<::Infrastructure::KeyLog::PageDuration> _pageDuration;
    // Shared with the lifecycle hooks, which may outlive the view by a report.
    std::shared_ptr<Home::Level::GamePlayPlugins> _gamePlayPlugins;
    core::Delegate<void()> _pluginsOnLevelEnd;
    std::size_t _backgroundToken = 0;
    std::size_t _foregroundToken = 0;
    // Only at the level where a booster unlocks, with a button for it.
    std::shared_ptr<Guide::PropUseGuideControl> _propUseGuideControl;
    std::unique_ptr<Infrastructure::Flow::FlowExecutor> _checkerBoardViewInitFinishFlowExecutor;
    bool _isTileClickDisabled = false;
    bool _isPropClickDisabled = false;
    bool _tileFirstClickFinished = false;
    bool _isFinished = false;
    // The click mask is shown by this view from a part's start until its board has appeared.
    bool _maskShown = false;
    int _reviveNumber = 0;
    int _runningReplays = 0;
};

// Files the play view for scene assets.
void RegisterGamePlayerViewComponent();

}  // namespace Corvane::GamePlayer::View
