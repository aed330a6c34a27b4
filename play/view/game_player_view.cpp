/*
 * Runs a level on the play screen from entry to leaving: it wires and lays out the child views,
 * turns taps and booster uses into calls on the game model, and replays the actions these return.
 * When the replay of a tap, booster or revive ends, one shared end check reads the part's status
 * and goes on to the next part or to a win or loss popup; a paid revive leads back into play. A
 * count of running replays keeps a win from cutting animations short, and a finished flag keeps
 * the level from ending twice. The game must be set in CurrentGame before Init. Callbacks that can
 * outlive the view hold a weak handle to it and test it first.
 */
#include "play/view/game_player_view.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "ads/tile_ad_util.h"
#include "board/core/i_bag_service.h"
#include "board/core/i_stage_service.h"
#include "board/core/i_tile_service.h"
#include "board/game/revive_service.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/resources_util.h"
#include "engine/exception_text.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "engine/waits.h"
#include "home/popup_stack/flow/flow_action.h"
#include "home/popup_stack/home_services.h"
#include "level/progress/mgr/loading_helper.h"
#include "level/session/game_play_events_helper.h"
#include "level/session/in_game_service.h"
#include "level/session/level_end_popups.h"
#include "level/session/level_manager.h"
#include "play/board_view/layout_helper.h"
#include "play/effects/replay_effect_views.h"
#include "play/guides/warning_tips.h"
#include "play/top/top_view.h"
#include "play/view/current_game.h"
#include "play/view/debug_tool_helper.h"
#include "play/view/game_player_view_helper.h"
#include "play/view/out_of_space_helper.h"
#include "play/view/play_popups.h"
#include "play/view/play_start_flow.h"
#include "remote_config/key_data/key_data_report.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/asset_helper.h"
#include "state/store/durnel.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::GamePlayer::View {

namespace {

using Data::ActionModels::TileActionList;
using Data::IServices::Dori::IBagViewService;
using Data::IServices::Dori::IStageViewService;
using Data::IServices::Dori::ITileViewService;
using Data::IServices::Revive::IReviveViewService;
using Infrastructure::Flow::AutoReleaseFlowAction;
using Infrastructure::Flow::FlowAction;
using Infrastructure::Layout::FullScreenClickMask;
using AssetEnum = ServerData::Actions::AssetEnum;
using Corvane::Ads::TileAdUtil;

// Seconds after entry until the banner shows; 0 none from the play screen, -1 once the board is up.
constexpr const char* BannerShowDelayKey = "banner_show_delay";
// Being below zero, this value fails Init's test for a delay above 0 and is picked up in
// CheckerBoardViewInitFinish instead.
constexpr int BannerWhenBoardAppears = -1;

// The delayed banner is keyed by this action, so leaving can cancel exactly that call.
const QxFramework::CoroutineUtil::Action& ShowBannerAction() {
    // Being static, the same action object serves both the scheduling in Init and the cancel in
    // UnloadSceneThenTryAgain.
    static const QxFramework::CoroutineUtil::Action action(&TileAdUtil::ShowBanner);
    return action;
}

// Throws std::logic_error before the first level. Code that may run without a game has to use
// CurrentGame::Find, as GetLevelPlayData does.
Data::Managers::GameManager& Game() {
    return CurrentGame::Get();
}

void ShowMask() {
    if (auto* mask = FullScreenClickMask::Instance()) mask->Show();
}

void HideMask() {
    if (auto* mask = FullScreenClickMask::Instance()) mask->Hide();
}

// The old and the new asset of a booster share one sound. Null means no sound for it here, which
// is the case for extra_space, and the caller tests for it.
const char* PropSoundKey(AssetEnum prop) {
    switch (prop) {
        case AssetEnum::undo:
        case AssetEnum::new_undo:
            return "prop_undo";
        case AssetEnum::magneto:
        case AssetEnum::new_magnet:
            return "prop_magnet";
        case AssetEnum::propeller:
        case AssetEnum::new_crane:
            return "prop_propeller";
        case AssetEnum::shuffle:
        case AssetEnum::new_shuffle:
            return "prop_shuffle";
        default:
            return nullptr;
    }
}

// The coin revives whose price rises with each one bought in a level.
bool IsGradientPriceRevive(AssetEnum asset) {
    // Decides whether a bought revive raises _reviveNumber, which the next out-of-space offer
    // receives; other revives leave that number as it is.
    switch (asset) {
        case AssetEnum::bag_spring:
        case AssetEnum::bag_spring_1:
        case AssetEnum::bag_spring_2:
        case AssetEnum::bag_spring_3:
        case AssetEnum::bag_spring_4:
            return true;
        default:
            return false;
    }
}

// Whatever is not a success becomes a failure, Disaster included. OnGoing would too, which is why
// UpdateDurnel returns before it gets here.
Home::Level::PartStatus SessionStatus(Data::IServices::Game::PartStatus status) {
    return status == Data::IServices::Game::PartStatus::Success ? Home::Level::PartStatus::Success
                                                                : Home::Level::PartStatus::Failed;
}

// A flow step that runs `start` with its own completion; an empty start completes at once.
std::shared_ptr<AutoReleaseFlowAction> Step(const char* name, PlayStartFlow::Step start, bool blocks,
                                            float atMost) {
    auto step = AutoReleaseFlowAction::Get([start = std::move(start)](FlowAction& self) {
        // The completion holds the step weakly: a late call after the flow has dropped the step
        // does nothing, and a callback stored by the start does not keep the step alive.
        std::weak_ptr<FlowAction> weak = self.shared_from_this();
        auto complete = [weak] {
            if (auto s = weak.lock()) s->Complete();
        };
        if (start)
            start(complete);
        else
            complete();
    });
    step->SetName(name).SetDisableInteraction(blocks);
    // 0 means that no duration is set; only a positive value reaches the flow.
    if (atMost > 0) step->SetDurationForNextAction(atMost);
    return step;
}

}  // namespace

// Returned by reference so that the way home can be assigned from outside. It starts empty, and
// UnloadSceneThenTryAgain tests it before the call.
std::function<void()>& GamePlayerView::BackToHomeScene() {
    static std::function<void()> back;
    return back;
}

GamePlayerView::GamePlayerView() = default;

// The view can be destroyed without going through UnloadSceneThenTryAgain, so the clean-up is
// repeated here and has to bear running a second time. The report is wrapped because an exception
// leaving a destructor ends the program.
GamePlayerView::~GamePlayerView() {
    if (_pageDuration) {
        try {
            ::Infrastructure::KeyData::KeyDataReport::OnLevelScreenClosed(*_pageDuration);
        } catch (...) {
            engine::Debug::LogError("play-time milestones not reported: " +
                                    engine::ExceptionMessage(std::current_exception()));
        }
    }
    ReleaseGamePlayPlugins();
    DebugToolHelper::ClearGamePlayerView(this);
    // If the view dies before the board has reported that it is ready, nobody else would lower the
    // mask that RefreshPartUI raised.
    if (_maskShown) HideMask();
    if (_checkerBoardViewInitFinishFlowExecutor) _checkerBoardViewInitFinishFlowExecutor->Reset();
}

// The order matters. InitServices fills the table whose address InitUI and RefreshPartUI hand to
// the child views, AutoLayout sizes the board before RefreshPartUI puts tiles on it, and the
// plugins must exist by then because RefreshPartUI tells them OnEnter.
void GamePlayerView::Init() {
    // A second Init on the same view keeps the running clock, so the time reported by the
    // destructor counts from the first one.
    if (!_pageDuration) {
        _pageDuration = std::make_unique<::Infrastructure::KeyLog::PageDuration>(CorvanePageDuration);
        _pageDuration->Start();
    }
    GamePlayerViewHelper::SetTimeout(false);
    ServerData::Requests::Request::SetFreeRecover(
        Config::ClientConfig::GameBoolValue("free_bag_spring_level_switch", false));
    GamePlayerViewHelper::ClearBoughtBagSpringAdCount();
    _isFinished = false;
    _reviveNumber = 0;
    if (const auto& make = IUserActionRecorder::MakeForPlayScreen()) _userActionRecorder = make();
    Home::Level::LevelManager::Instance().RecordPlayCount();
    // Takes the former plugins' listeners off before the pointer is replaced; otherwise they would
    // stay registered beside the new ones.
    ReleaseGamePlayPlugins();
    _gamePlayPlugins = std::make_shared<Home::Level::GamePlayPlugins>();
    InitServices();
    AutoLayout();
    InitUI();
    _actionHandler = std::make_unique<ActionHandlers::ActionHandler>();
    ActionHandlers::IReplayEffects::SetInstance(std::make_shared<CorePlay::Effects::ReplayEffectViews>());
    // Made before the first board appears: its appearance starts the bot.
    _levelBotRunnerWithView.reset();
    // The runner is handed _service, so it can be made only after InitServices has rebuilt the
    // table. With no factory plugged in there is no bot, and later uses test for that.
    if (const auto& make = ILevelBotRunner::MakeForPlayScreen()) _levelBotRunnerWithView = make(_service);
    RefreshPartUI();
    UpdateBg();
    Corvane::Loading::LoadingHelper::OnLoadingFinish();
    GamePlayerViewHelper::CleanFirstDeadEndLevelProgress();
    // A value of 5 asks for the banner five seconds from now; 0 and -1 start no timer.
    if (const int delay = Config::ClientConfig::GameIntValue(BannerShowDelayKey, 0); delay > 0)
        QxFramework::CoroutineUtil::DispatchAfter(static_cast<float>(delay), ShowBannerAction());
    Home::Level::ILevelEndPopups::LevelFailedPopupIsClickedTryAgain() = false;
    Home::Level::ILevelEndPopups::FailPopupByProtagonistIsClickedTryAgain() = false;
    DebugToolHelper::SetGamePlayerView(this);
    Basic::EventBus::EventBus::Trigger(LevelBegin);
    // Comes after RefreshPartUI has called OnEnter, so the plugins get no level-end or background
    // notice before they have been entered.
    RegisterGamePlayPlugins();
}

void GamePlayerView::RegisterGamePlayPlugins() {
    // The listeners hold the plugins weakly, so a notice that arrives after the plugins are gone
    // finds nothing and does no harm.
    std::weak_ptr<Home::Level::GamePlayPlugins> plugins = _gamePlayPlugins;
    // Kept in a member because OffLevelEnd is given the same callback to take it off again.
    _pluginsOnLevelEnd = [plugins] {
        if (auto p = plugins.lock()) p->OnWillExit();
    };
    Home::Level::IInGameService::OnLevelEnd(_pluginsOnLevelEnd);
    // The lifecycle reports on its own thread; the plugins keep their clock safe there.
    _backgroundToken = engine::Lifecycle::AddToBackgroundListener([plugins](bool) {
        if (auto p = plugins.lock()) p->ToBackground();
    });
    _foregroundToken = engine::Lifecycle::AddToForegroundListener([plugins](bool) {
        if (auto p = plugins.lock()) p->ToForeground();
    });
}

// Runs from Init, on leaving and from the destructor, so it may find nothing registered. The
// callback and both tokens are cleared at the end so that a second call does not use the old ones
// again.
void GamePlayerView::ReleaseGamePlayPlugins() {
    if (_pluginsOnLevelEnd) Home::Level::IInGameService::OffLevelEnd(_pluginsOnLevelEnd);
    _pluginsOnLevelEnd = nullptr;
    engine::Lifecycle::RemoveListener(_backgroundToken);
    engine::Lifecycle::RemoveListener(_foregroundToken);
    _backgroundToken = _foregroundToken = 0;
}

void GamePlayerView::UpdateBg() {
    if (auto* background = backgroundView.Get()) background->UpdateImage();
}

void GamePlayerView::InitServices() {
    // Starts from an empty table, so an entry from an earlier Init cannot outlast the view it
    // pointed to. A child view the screen does not have is left unregistered.
    _service = GameViewService();
    _service.RegisterObj<ITileClick>(this);
    _service.RegisterObj<IPropClick>(this);
    _service.RegisterObj<IAutoTestClick>(this);
    if (auto* board = checkerBoardView.Get())
        _service.RegisterObj<CorePlay::CheckerBoard::ICheckerBoardView>(board);
    // What is registered is the tray the controller shows at this moment, not the controller
    // itself.
    if (auto* controller = bagController.Get())
        if (auto* bag = controller->GetCurrentBagView()) _service.RegisterObj<CorePlay::Bag::IBagView>(bag);
    if (auto* staging = stagingView.Get()) _service.RegisterObj<CorePlay::Staging::IStagingView>(staging);
    if (auto* bottom = bottomView.Get()) _service.RegisterObj<CorePlay::Bottom::IBottomView>(bottom);
    if (auto* top = topView.Get()) _service.RegisterObj<CorePlay::Top::ITopView>(top);
}

void GamePlayerView::AutoLayout() {
    using Infrastructure::Layout::LayoutControl;
    TileAdUtil::EnterGamePlayerView();
    // The ad layer answers a height of 0 when banners are off for play.
    const float offset = TileAdUtil::AdBannerHeight() + 0.48f * LayoutControl::GetSafeArea().Bottom;
    if (auto* top = topView.Get()) top->AutoLayout();
    if (bottomView) bottomView->AutoLayout(offset);
    if (auto* board = checkerBoardView.Get()) {
        // The board is laid out first because the layout helper takes its resulting size. The tray
        // comes later still, since its scale is asked of that same helper.
        board->AutoLayout(offset);
        CorePlay::Layout::LayoutHelper::InitWithCorePlaySize(Game().GetLevelPlayDatas(), board->GetSize());
    }
    if (auto* controller = bagController.Get())
        if (auto* bag = controller->GetCurrentBagView())
            bag->AutoLayout(
                CorePlay::Layout::LayoutHelper::GetBagScale(*Game().GetViewService<IBagViewService>()),
                offset);
    if (auto* staging = stagingView.Get()) staging->AutoLayout(offset);
}

void GamePlayerView::InitUI() {
    if (bottomView) bottomView->Init(&_service);
    if (auto* top = topView.Get()) {
        engine::Ref<GamePlayerView> self = this;
        // A level of one part passes false, one of two or more passes true. The timer's callback
        // goes through the weak handle, as the countdown may end after the view is gone.
        top->Init(Game().GetLevelsCount() > 1, [self] {
            if (self) self->OnTimeout();
        });
    }
    // Must come before the tray controller's Init below, which gets a callback only if a guide was
    // made here.
    InitGuideControl();
    if (auto* controller = bagController.Get()) {
        std::function<void()> tileAnimationFinished;
        if (_propUseGuideControl)
            tileAnimationFinished = [guide = std::weak_ptr(_propUseGuideControl)] {
                if (auto g = guide.lock()) g->OnTileAnimationFinished(nullptr);
            };
        // The callback is the only owner of the warning control, which therefore lives as long as
        // the controller keeps the callback. It watches the tray that is current now.
        auto warning = std::make_shared<Guide::WarningTipsControl>(controller->GetCurrentBagView());
        controller->Init(&_service, std::move(tileAnimationFinished), [warning] { warning->OnBagChanged(); });
    }
}

// Leaves no guide on each early return, and the places that use it test for that. A guide is made
// only when the switch is on, a booster is newly unlocked and its button is on the screen.
void GamePlayerView::InitGuideControl() {
    _propUseGuideControl.reset();
    auto& game = Game();
    // Done ahead of the early returns, so the game gets it even when no guide is shown.
    Guide::PropUseGuideHelper::PlugFreeGuidedUse(game);
    if (!Guide::PropUseGuideHelper::BoosterGuideUnlockSwitch()) return;
    const AssetEnum asset = ServerData::Helper::AssetHelper::GetNewUnlockProp();
    if (asset == AssetEnum::none) return;
    // The extra slot's button sits on the eight-slot tray; the others are on the bar.
    engine::GameObject* button = nullptr;
    if (asset == AssetEnum::extra_space) {
        if (auto* controller = bagController.Get(); controller && controller->IsBagPlus())
            if (auto* prop = controller->bagPropView.Get()) button = prop->GetGameObject();
    } else if (bottomView) {
        if (auto* prop = bottomView->GetPropView(asset)) button = prop->GetGameObject();
    }
    if (button) _propUseGuideControl = std::make_shared<Guide::PropUseGuideControl>(asset, button);
}

// Runs from Init for the first part and from CheckIfFinished for each later one. The model's
// services are asked for again each time, so the views are tied to the part that is now current.
void GamePlayerView::RefreshPartUI() {
    auto& game = Game();
    const std::int32_t partIndex = game.CurPartIndex();
    if (auto* staging = stagingView.Get()) staging->Init(&_service, game.GetViewService<IStageViewService>());
    if (auto* controller = bagController.Get())
        if (auto* bag = controller->GetCurrentBagView()) {
            bag->SetBagViewService(game.GetViewService<IBagViewService>());
            // A later part starts with its own tray: what the finished part left there goes.
            if (partIndex > 0) bag->SyncAndResetTiles();
        }
    // Reset for each part, so the plugins hear of a first tap once per part and not once per
    // level.
    _tileFirstClickFinished = false;
    // The flag pairs one Show with one Hide. The mask keeps input off the board until the board's
    // callback lowers it, and a second refresh in between does not raise it again.
    if (!_maskShown) {
        ShowMask();
        _maskShown = true;
    }
    if (auto* board = checkerBoardView.Get()) {
        engine::Ref<GamePlayerView> self = this;
        // The board calls back once its tiles are in place. Only then is the mask lowered and the
        // start flow run, so the order inside the callback matters too: the flow has its own use
        // for the mask.
        board->Init(&_service, *game.GetViewService<ITileViewService>(), partIndex == 0, [self] {
            if (!self) return;
            if (self->_maskShown) {
                HideMask();
                self->_maskShown = false;
            }
            self->CheckerBoardViewInitFinish();
        });
    }
    if (partIndex > 0)
        if (auto* top = topView.Get()) top->PlayNextPartAnimation(false);
    if (_gamePlayPlugins) _gamePlayPlugins->OnEnter();
    // Sent for the first part only, while the plugins' OnEnter above comes with every part.
    if (partIndex == 0) ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameCoreplayBegin, {});
}

// Runs each time a part's board is ready. It queues the start steps in their order of play, and a
// step holds up the queue until it completes, so every path through a step below ends in a call to
// its completion. The executor is kept from part to part.
void GamePlayerView::CheckerBoardViewInitFinish() {
    if (!_checkerBoardViewInitFinishFlowExecutor) {
        _checkerBoardViewInitFinishFlowExecutor = std::make_unique<Infrastructure::Flow::FlowExecutor>();
        _checkerBoardViewInitFinishFlowExecutor->SetLogTag("CorePlay");
    }
    Basic::EventBus::EventBus::Trigger(CorePlayStartGame);
    if (Config::ClientConfig::GameIntValue(BannerShowDelayKey, 0) == BannerWhenBoardAppears)
        TileAdUtil::ShowBanner();
    Home::Level::IInGameService::Instance().ShowBumperDuelArtGameMainTips(GetTransform());
    if (_levelBotRunnerWithView) _levelBotRunnerWithView->StartSimulate();
    auto& executor = *_checkerBoardViewInitFinishFlowExecutor;
    // The first function lets input through and the second blocks it; the executor gets both for
    // the steps that disable interaction.
    executor.SetInteractionAction(HideMask, ShowMask);
    executor.Reset();
    const PlayStartFlow& flow = PlayStartFlow::Current();
    engine::Ref<GamePlayerView> self = this;

    executor.AppendFlow(Step("level tips", flow.levelTips, false, 0));
    // Without a guide the step completes at once; with one, the completion passes to the guide,
    // which then decides when the queue moves on.
    auto guide = [self](PlayStartFlow::Complete complete) {
        if (self && self->_propUseGuideControl)
            self->_propUseGuideControl->OnTileAnimationFinished(std::move(complete));
        else
            complete();
    };
    executor.AppendFlow(Step("booster guide", guide, false, 0));
    // The rewards are asked for when the step runs, not when it is queued. No actions, or a view
    // that is gone, completes the step at once; otherwise it completes when their replay ends.
    // This replay does no end check.
    auto rewards = [self, rewards = flow.preLevelRewards](PlayStartFlow::Complete complete) {
        auto actions = rewards ? rewards() : std::nullopt;
        if (!actions || !self) {
            complete();
            return;
        }
        self->Replay(*actions, std::move(complete));
    };
    executor.AppendFlow(Step("pre-level rewards", rewards, true, BlockingStepDuration));
    executor.AppendFlow(Step("new story item", flow.newStoryItem, flow.newStoryItemBlocksInput, 0));
    executor.AppendFlow(Step("level star", flow.levelStar, false, 0));
    auto unlimited = [self, use = flow.autoUseUnlimitedProp](PlayStartFlow::Complete complete) {
        // This step blocks input, so the mask is lowered by hand when no star or help offer is to
        // follow, and the player can tap while the extra slot is being used.
        if (self && self->CanOpenClickProtection()) HideMask();
        // A use plugged into the flow comes before the tray controller's own. With neither, the
        // step just completes.
        if (use)
            use(std::move(complete));
        else if (self && self->bagController)
            self->bagController->AutoUseInGameUnlimitedProp(std::move(complete));
        else
            complete();
    };
    executor.AppendFlow(Step("unlimited extra slot", unlimited, true, BlockingStepDuration));
    auto letHelp = [self, offer = flow.letHelp](PlayStartFlow::Complete complete) {
        if (!offer) {
            complete();
            return;
        }
        offer([self, complete](std::exception_ptr error, const std::string& rewardStr,
                               const std::string& source) {
            // An error or an empty reward gives nothing, but the completion below still runs. A
            // reward is booked first and the extra slot is then used through the ordinary booster
            // path, with its guards and its end check.
            if (!error && !rewardStr.empty()) {
                Logic::List args{Logic::Object(rewardStr), Logic::Object(source)};
                Infrastructure::Durnel::Durnel::DoAction("gain_reward_and_report", &args);
                if (self) self->OnPropClick(AssetEnum::extra_space);
                if (source == "reward_retry_extra_space")
                    Infrastructure::Durnel::Durnel::DoAction("reward_ad_try_again_extra_space");
            }
            complete();
        });
    };
    executor.AppendFlow(Step("let help", letHelp, false, BlockingStepDuration));
    // Comes after the last step has been appended.
    executor.Resume();
}

// True only when the waiting switch is off and neither the level star nor the help offer can show.
// A predicate that is not set counts as "cannot show": with both unset, the switch alone decides.
bool GamePlayerView::CanOpenClickProtection() const {
    const PlayStartFlow& flow = PlayStartFlow::Current();
    return !Config::ClientConfig::GameBoolValue("prop_ingame_extraspace_unlimited_show_wait", false) &&
           !(flow.canShowLevelStar && flow.canShowLevelStar()) &&
           !(flow.canShowLetHelp && flow.canShowLetHelp());
}

// The flag stops a second tap only while the model handles this one. It is lifted before the
// replay has to be over, so quick taps can have several replays running at once, which
// _runningReplays counts.
void GamePlayerView::OnTileClick(const Corvane::Data::TileDataPtr& tileData) {
    auto& game = Game();
    if (_isTileClickDisabled || game.GetPartStatus() != PartStatus::OnGoing) return;
    _isTileClickDisabled = true;
    if (!_tileFirstClickFinished) {
        _tileFirstClickFinished = true;
        if (_gamePlayPlugins) _gamePlayPlugins->OnFirstClick();
    }
    if (auto* top = topView.Get()) top->StartGame();
    Data::Handlers::ClickTileResult result;
    try {
        result = game.OnClickTile(tileData);
    } catch (...) {
        // Lifted on the failing path as well, or the board would take no more taps.
        _isTileClickDisabled = false;
        Basic::Log::LogManager::LogFatal("tile click failed", std::current_exception(), "CorvaneView", "P1");
        return;
    }
    if (_userActionRecorder) _userActionRecorder->OnClickTileFinished(result.Actions);
    HandleHighPressureStatus();
    if (_gamePlayPlugins && game.IsBagFull()) _gamePlayPlugins->OnBagFull();
    engine::Ref<GamePlayerView> self = this;
    // The actions are copied into the callback because the result is a local and the replay may
    // end later. The status is read when the replay ends, not now, since later taps may have
    // changed it by then.
    Replay(result.Actions, [self, actions = result.Actions] {
        if (!self) return;
        if (self->_levelBotRunnerWithView) self->_levelBotRunnerWithView->OnClickTileFinished(actions);
        self->StartRoutine(self->CheckIfFinished(CurrentGame::Get().GetPartStatus()));
    });
    _isTileClickDisabled = false;
    AfterInput();
}

// Unlike a tile tap, a booster keeps its flag until its replay has ended, so a second booster in
// the meantime is ignored. Each early return has to lift the flag itself.
void GamePlayerView::OnPropClick(AssetEnum propType) {
    if (_isPropClickDisabled) return;
    _isPropClickDisabled = true;
    if (const char* key = PropSoundKey(propType))
        Infrastructure::Audio::AudioManager::Instance().PlayWithKey(key, false);
    auto& game = Game();
    if (game.GetPartStatus() != PartStatus::OnGoing) {
        _isPropClickDisabled = false;
        return;
    }
    Data::Handlers::PropClickResult result;
    try {
        result = game.OnPropClick(propType);
    } catch (...) {
        _isPropClickDisabled = false;
        Basic::Log::LogManager::LogFatal("booster use failed", std::current_exception(), "CorvaneView", "P1");
        return;
    }
    if (_userActionRecorder) _userActionRecorder->OnUsePropFinished(propType, result.Actions);
    if (_gamePlayPlugins && game.IsBagFull()) _gamePlayPlugins->OnBagFull();
    engine::Ref<GamePlayerView> self = this;
    Replay(result.Actions, [self, propType, actions = result.Actions] {
        if (!self) return;
        self->StartRoutine(self->CheckIfFinished(CurrentGame::Get().GetPartStatus()));
        if (self->_levelBotRunnerWithView)
            self->_levelBotRunnerWithView->OnUsePropFinished(propType, actions);
        self->_isPropClickDisabled = false;
    });
    // A booster that changed nothing does not start the game's clock; a tile tap starts it even
    // before the model is asked.
    if (!result.Actions.empty())
        if (auto* top = topView.Get()) top->StartGame();
    if (_propUseGuideControl) _propUseGuideControl->OnClickProp(propType);
    AfterInput();
}

// Called after every accepted tile tap. The plugins are told of the pressure whether or not a
// match is left, but the level's progress is noted as a dead end only when none is.
void GamePlayerView::HandleHighPressureStatus() {
    auto* bag = Game().GetViewService<IBagViewService>();
    if (!bag || !GamePlayerViewHelper::IsHighPressureStatus(*bag)) return;
    // A tray that a tap can still save is no dead end.
    const bool haveSolution = GamePlayerViewHelper::HasMatchingTiles();
    if (_gamePlayPlugins) _gamePlayPlugins->OnHighPressure(haveSolution);
    if (haveSolution) return;
    GamePlayerViewHelper::SetFirstDeadEndLevelProgress(Home::Level::GamePlayEventsHelper::GetLevelProgress());
}

void GamePlayerView::AfterInput() {
    if (bottomView) bottomView->UpdateView();
}

// The count goes up before the handler starts, as a replay may end at once, and down before
// allDone runs. With two taps overlapping it stands at 2: the first to end sees 1 left in its end
// check, the last sees 0 and may finish the part. allDone runs even when the view is gone, so a
// waiting flow step is still completed.
void GamePlayerView::Replay(const TileActionList& actions, std::function<void()> allDone) {
    ++_runningReplays;
    engine::Ref<GamePlayerView> self = this;
    auto done = [self, allDone = std::move(allDone)] {
        if (self) --self->_runningReplays;
        if (allDone) allDone();
    };
    // Init makes the handler; this covers a replay that comes without one.
    if (!_actionHandler) _actionHandler = std::make_unique<ActionHandlers::ActionHandler>();
    _actionHandler->HandleActions(actions, _service, std::move(done));
}

engine::Routine GamePlayerView::CheckIfFinished(PartStatus status) {
    if (status == PartStatus::OnGoing) co_return;
    auto& game = Game();
    // A later replay still showing the part's last moves gets the final word, so the next part
    // or the end never cuts an animation short; the last replay's own end check decides.
    const bool lastReplay = _runningReplays == 0;
    if (status == PartStatus::Success && game.HasNextPart()) {
        if (!lastReplay) co_return;
        // The finished part is reported and the plugins are told of its end while the model still
        // stands on it. GotoNextPart then changes the current part, and RefreshPartUI sends the
        // matching OnEnter.
        if (_userActionRecorder) _userActionRecorder->ReportUserRecord();
        if (_gamePlayPlugins) _gamePlayPlugins->OnWillExit();
        game.GotoNextPart();
        // The finished part's views leave the screen before the next part's are made.
        GamePlayerViewHelper::ClearTileViews();
        RefreshPartUI();
        co_return;
    }
    // Several replays may end after the level is decided; the first to get past here ends it and
    // the rest stop. A loss does not wait for the last replay as a win does.
    if (_isFinished) co_return;
    TileAdUtil::ShowInterstitial("interstitial_level_finished");
    if (game.IsOnlySuccess()) GamePlayerViewHelper::SetIsAllAnimationFinished(true);
    // A won level has had its guided free use, if any.
    if (status == PartStatus::Success) {
        Popup::OutOfSpace::OutOfSpaceHelper::ClearOutOfSpaceShowTimes();
        Guide::PropUseGuideHelper::SetHaveClaimedUnlockPropReward(false);
    }
    // The win stands on the model's status: when no replay is left, no match animation is
    // still to come, whether or not one ran for the last group.
    if (status == PartStatus::Success && !GamePlayerViewHelper::IsAllAnimationFinished() && !lastReplay)
        co_return;
    // Set back so that a later end check does not inherit it. The finished flag goes up before the
    // wait below, since other replays may end during that pause and would otherwise open a second
    // popup.
    GamePlayerViewHelper::SetIsAllAnimationFinished(false);
    _isFinished = true;
    co_yield engine::WaitSeconds(EndPopupDelay);
    ShowPopup(status);
}

// Disaster is booked as a failure at once, with no offer to go on. Failed books nothing yet,
// because a revive may still save the level; giving up the offer books it.
void GamePlayerView::ShowPopup(PartStatus status) {
    Basic::EventBus::EventBus::Trigger(CorePlayEndGame);
    switch (status) {
        case PartStatus::Disaster:
            UpdateDurnel(PartStatus::Failed, 0);
            ShowLevelFailedPopup();
            break;
        case PartStatus::Failed:
            ShowOutOfSpacePopup();
            break;
        case PartStatus::Success:
            ShowSuccessPopup();
            break;
        default:
            break;
    }
}

// Books the level's end with the session. Losses pass 0 coins, and only the win passes what was
// collected.
void GamePlayerView::UpdateDurnel(PartStatus status, std::int32_t coin) {
    if (status == PartStatus::OnGoing) return;
    try {
        if (_userActionRecorder) _userActionRecorder->ReportUserRecord();
    } catch (...) {
        // A broken replay record must not keep the level from being booked.
        Basic::Log::LogManager::LogFatal("the replay record was not reported", std::current_exception(),
                                         "CorvaneView", "P1");
    }
    Home::Level::IInGameService::Instance().LevelEnd(SessionStatus(status), coin);
}

// The top bar's count comes first, then the level's statistics when there is no bar, then 0 when
// there are none either.
std::int32_t GamePlayerView::CollectedCoin() const {
    if (auto* top = topView.Get()) return top->GetCoin();
    auto* statistics = Game().LevelStatistics();
    return statistics ? statistics->CoinCollectCount : 0;
}

// The coins are read and the win is booked before the bar starts to hide, so the booking does not
// hang on a tween or a popup. The popup opens when the bar's tween has ended, or at once without a
// bar; the other views hide alongside without being waited for.
void GamePlayerView::ShowSuccessPopup() {
    const std::int32_t coin = CollectedCoin();
    UpdateDurnel(PartStatus::Success, coin);
    engine::Ref<GamePlayerView> self = this;
    auto finishPop = [self, coin] {
        Home::Level::IInGameService::Instance().ShowFinishPop(
            coin, {},
            [self] {
                if (self) self->ReplayLevel();
            },
            [self] {
                if (self) self->UnloadSceneThenTryAgain(false);
            });
    };
    if (auto* top = topView.Get())
        top->PlayHideAnimation(finishPop);
    else
        finishPop();
    if (bottomView) bottomView->PlayHideAnimation();
    if (auto* controller = bagController.Get()) controller->PlayHideAnimation();
}

void GamePlayerView::ShowLevelFailedPopup() {
    engine::Ref<GamePlayerView> self = this;
    Home::Level::IInGameService::Instance().ShowLevelFailedPopup(
        [self] {
            if (self) self->ReplayLevel();
        },
        [self] {
            if (self) self->UnloadSceneThenTryAgain(false);
        },
        "no_more_space");
}

// Opens the offer, and opens it again when a continue could not be paid for, so it may run several
// times for one loss. Nothing is booked until the player gives up.
void GamePlayerView::ShowOutOfSpacePopup() {
    Home::Level::IInGameService::Instance().ClickExitLevelGameCalculate();
    auto param = std::make_shared<PopupOutOfSpaceParam>();
    param->ReviveNumber = _reviveNumber;
    engine::Ref<GamePlayerView> self = this;
    // The parameter owns PayRevive, so a strong pointer inside that function would make it keep
    // itself alive.
    std::weak_ptr<PopupOutOfSpaceParam> weakParam = param;
    param->PayRevive = [self, weakParam](std::int32_t asset) {
        if (!self || !self->PayRevive(static_cast<AssetEnum>(asset))) return false;
        // Remembers a payment made while the popup was open, so that closing it does not charge
        // for the same revive again.
        if (auto p = weakParam.lock()) p->IsPaid = true;
        return true;
    };
    IPlayPopups::Instance().ShowOutOfSpacePopup(param, [self, param] {
        param->PayRevive = nullptr;
        if (!self) return;
        if (!param->IsClickedContinue) {
            self->ShowOutOfSpacePopupGiveUp();
            return;
        }
        const auto asset = static_cast<AssetEnum>(param->AssetEnum);
        // Left to right: a revive already paid for skips the payment, and any other is paid for
        // now.
        if (!param->IsPaid && !self->PayRevive(asset)) {
            // The offer closed on a continue it could not pay: it comes again.
            self->ShowOutOfSpacePopup();
            return;
        }
        // Counted only with the switch on and for the listed assets: the first offer passes 0, and
        // after one such purchase the next offer passes 1.
        if (IsGradientPriceRevive(asset) &&
            Config::ClientConfig::GameBoolValue("bag_spring_gradient_price_switch", false))
            ++self->_reviveNumber;
        self->TryRevive(asset);
    });
}

// False when the store refuses the action; the callers then show the offer again or report the
// failure to the popup.
bool GamePlayerView::PayRevive(AssetEnum assetEnum) {
    const Logic::List args{Logic::Object::Make<AssetEnum>(assetEnum)};
    // The store logs why an action was refused and sets back what it changed.
    return ServerData::Actions::ActionCollection::TryDoAction("level_recover", args);
}

void GamePlayerView::ShowOutOfSpacePopupContinue(AssetEnum assetEnum) {
    if (PayRevive(assetEnum))
        TryRevive(assetEnum);
    else
        ShowOutOfSpacePopup();
}

// Expects the revive to be paid for. It replays the revive like any booster use, and the level
// goes on from there.
void GamePlayerView::TryRevive(AssetEnum assetEnum) {
    Data::IServices::Revive::ReviveResult result;
    try {
        result = Game().GetViewService<IReviveViewService>()->TryRevive(assetEnum);
    } catch (...) {
        // A revive the board model could not run leaves the tray full: the level is lost.
        Basic::Log::LogManager::LogFatal("revive failed", std::current_exception(), "CorvaneView", "P1");
        ShowOutOfSpacePopupGiveUp();
        return;
    }
    if (!result.Success) {
        _isFinished = true;
        return;
    }
    // Lowered before the replay starts, because the end check that follows would otherwise stop at
    // the finished flag and the level could not end a second time.
    _isFinished = false;
    if (_userActionRecorder) _userActionRecorder->OnUsePropFinished(result.ReviveProp, result.ActionModels);
    engine::Ref<GamePlayerView> self = this;
    Replay(result.ActionModels, [self, prop = result.ReviveProp, actions = result.ActionModels] {
        if (!self) return;
        if (self->_levelBotRunnerWithView) self->_levelBotRunnerWithView->OnUsePropFinished(prop, actions);
        // The unlimited extra slot is set off before the end check, in the same order of choice as
        // in the start flow.
        if (const auto& use = PlayStartFlow::Current().autoUseUnlimitedProp)
            use([] {});
        else if (self->bagController)
            self->bagController->AutoUseInGameUnlimitedProp(nullptr);
        // A revive that leaves the tray full ends the level again rather than leaving it stuck.
        self->StartRoutine(self->CheckIfFinished(CurrentGame::Get().GetPartStatus()));
    });
    AfterInput();
}

// The point where a plain loss is booked, once no revive is to follow.
void GamePlayerView::ShowOutOfSpacePopupGiveUp() {
    UpdateDurnel(PartStatus::Failed, 0);
    ShowLevelFailedPopup();
}

// Does nothing for a won or failed part, whose own ending is already under way. Closing the
// settings without choosing to quit just lets the level go on.
void GamePlayerView::SettingButtonPressed() {
    const auto status = Game().GetPartStatus();
    if (status == PartStatus::Success || status == PartStatus::Failed) return;
    auto param = std::make_shared<CorePlaySettingsPopupParam>();
    engine::Ref<GamePlayerView> self = this;
    IPlayPopups::Instance().ShowCorePlaySettingsPopup(param, [self, param] {
        if (!self || !param->ShouldQuit) return;
        Home::Level::IInGameService::Instance().ShowQuitLevelPopup(
            [self] {
                if (self) self->ReplayLevel();
            },
            [self] {
                if (self) self->UnloadSceneThenTryAgain(false);
            },
            nullptr);
    });
}

// Running out of time counts as a win, so the status is forced and the usual end check runs. If it
// stops because replays are still running, the last of them brings the check round again.
void GamePlayerView::OnTimeout() {
    GamePlayerViewHelper::SetTimeout(true);
    auto& game = Game();
    game.ForceSetPartStatusSuccess();
    StartRoutine(CheckIfFinished(game.GetPartStatus()));
}

// Skips the part as a win with all golden tiles counted. Setting the animation flag lets the end
// check pass on the last part without waiting for running replays.
void GamePlayerView::OnSkipClick() {
    auto& game = Game();
    if (auto* statistics = game.LevelStatistics())
        statistics->GoldenTileCollect = statistics->GoldenTileTotal;
    GamePlayerViewHelper::SetIsAllAnimationFinished(true);
    game.ForceSetPartStatusSuccess();
    StartRoutine(CheckIfFinished(PartStatus::Success));
}

void GamePlayerView::UnloadSceneThenTryAgain(bool tryAgain) {
    // The pending banner is cancelled before the visible one is hidden, or it could still come up
    // after the player has left.
    QxFramework::CoroutineUtil::CancelDispatch(ShowBannerAction());
    TileAdUtil::HideBanner();
    ReleaseGamePlayPlugins();
    DebugToolHelper::ClearGamePlayerView(this);
    // The replay handler is released before the tile views go, so it is not left working on views
    // that have been cleared. The top bar is then let go and its reference emptied, so later tests
    // find none.
    if (_actionHandler) _actionHandler->Release();
    GamePlayerViewHelper::ClearTileViews();
    if (auto* top = topView.Get()) top->Release();
    topView = nullptr;
    if (auto& back = BackToHomeScene()) back();
    QxFramework::ResourcesUtil::UnloadUnusedAsset();
    Basic::EventBus::EventBus::Trigger(CorePlayEndGame);
    // Sent last, after the way home has been called, so that the request for the next level comes
    // once the play screen has been given up.
    if (tryAgain) {
        Basic::EventBus::GenericEventParam<Home::PreGamePopupSource> param(
            Home::PreGamePopupSource::Level_failed);
        Basic::EventBus::EventBus::Trigger(Home::HomeViewShowNextLevelEvent, param);
    }
}

void GamePlayerView::SetNextScreenShotData(const Corvane::Data::LevelPlayData& levelData) {
    GamePlayerViewHelper::ClearTileViews();
    auto* board = checkerBoardView.Get();
    if (!board) return;
    const Corvane::Data::LevelPlayData* data = &levelData;
    // The board gets a bare pointer to this list, so the callback carries the shared pointer to
    // keep the list alive until the tiles are up.
    auto tiles = std::make_shared<Corvane::Data::TileDataList>(levelData.TileDatas());
    engine::Ref<GamePlayerView> self = this;
    board->AddTileView(tiles.get(), true, false, [self, data, tiles] {
        // Waits for the tiles to settle before the board is reported as ready, and tests the
        // handle again because the view may go in that time.
        QxFramework::CoroutineUtil::DispatchAfter(ScreenshotSettleDelay, [self, data] {
            if (self) IScreenshotManager::Instance().OnScreenShotDataReady(*data);
        });
    });
}

void GamePlayerView::OnScreenShotViewInitialized() {
    if (!IScreenshotManager::Instance().NeedLevelScreenShot()) return;
    DebugToolHelper::SetGamePlayerView(this);
    engine::Ref<GamePlayerView> self = this;
    QxFramework::CoroutineUtil::DispatchAfter(ScreenshotViewReadyDelay, [self] {
        if (self) IScreenshotManager::Instance().OnScreenShotViewInitialized(self.Get());
    });
}

void GamePlayerView::OnScreenshotEnd() {
    OnScreenShotViewInitialized();
    OnBackClick();
}

// Uses Find and not Get, so the tools may ask before the first level and receive null instead of
// an exception. The result points into the tile service's own data and is not a copy.
const Corvane::Data::LevelPlayData* GamePlayerView::GetLevelPlayData() const {
    auto* game = CurrentGame::Find();
    if (!game) return nullptr;
    auto* tiles = game->GetViewService<ITileViewService>();
    return tiles ? &tiles->GetLevelPlayData() : nullptr;
}

// Has to run before a view asset naming GamePlayerView is loaded. The methods above test these
// references before using them, so a screen may do without one of the parts.
void RegisterGamePlayerViewComponent() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<GamePlayerView>(
        "GamePlayerView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<GamePlayerView&>(c);
            view.backgroundView = f.RefAs<CorePlay::Background::BackgroundView>("backgroundView");
            view.checkerBoardView = f.RefAs<CorePlay::CheckerBoard::CheckerBoardView>("checkerBoardView");
            view.bagController = f.RefAs<CorePlay::Bag::BagController>("bagController");
            view.stagingView = f.RefAs<CorePlay::Staging::StagingView>("stagingView");
            view.topView = f.RefAs<CorePlay::Top::TopView>("topView");
            view.bottomView = f.RefAs<CorePlay::Bottom::BottomView>("bottomView");
        });
}

}  // namespace Corvane::GamePlayer::View
