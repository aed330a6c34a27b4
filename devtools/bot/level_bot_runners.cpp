/*
 * Drives a bot run in two ways over the same parts: a creator chooses the action, a handler
 * carries it out and a recorder keeps it. Off screen, StartRun loops until the game reports an end
 * or Stop is called, and the result of each action is known at once. On screen, TriggerClick
 * schedules Step, the play screen reports the result later through the On...Finished hooks, and
 * those hooks schedule the next step. Both count steps that change nothing and write the run
 * before releasing the recorder.
 */
#include "devtools/bot/level_bot_runners.h"

#include "core/platform/coroutine_util.h"
#include "play/view/current_game.h"
#include "play/view/i_prop_click.h"
#include "play/view/i_tile_click.h"

namespace Corvane::LevelBot {
namespace {

using GamePlayer::Data::IServices::Game::PartStatus;

}  // namespace

// Whatever is not a tile click is turned into a booster type and pressed. A click without a tile
// is logged and dropped, so neither hook is called for it.
void AbstractLevelBotUserActionHandler::HandleUserAction(const UserActionModel& userActionModel) {
    if (userActionModel.UserActionType == UserActionType::ClickTile) {
        if (userActionModel.TargetTiles.empty() || !userActionModel.TargetTiles.front()) {
            LevelBotUtils::LogFatal("click tile null");
            return;
        }
        OnClickTile(userActionModel.TargetTiles.front());
        return;
    }
    OnUseProp(GetPropTypeFromUserActionType(userActionModel.UserActionType));
}

// The game answers within the call, so the step is recorded right here. An empty action list means
// the tap changed nothing, which the runner reads through LastStepChangedBoard.
void LevelBotUserActionHandlerWithoutView::OnClickTile(const Data::TileDataPtr& tileData) {
    const auto result = game_.OnClickTile(tileData);
    lastStepChanged_ = !result.Actions.empty();
    levelBotUserActionRecorder_.RecordUserAction(UserActionType::ClickTile,
                                                 GetTileDatasFromResActions(result.Actions));
}

void LevelBotUserActionHandlerWithoutView::OnUseProp(ServerData::Actions::AssetEnum propType) {
    const auto result = game_.OnPropClick(propType);
    lastStepChanged_ = !result.Actions.empty();
    levelBotUserActionRecorder_.OnUsePropFinished(propType, result.Actions);
}

// Only passes the tap to the play screen. Its actions come back later through the runner's
// OnClickTileFinished, which does the recording.
void LevelBotUserActionHandlerWithView::OnClickTile(const Data::TileDataPtr& tileData) {
    if (auto* sink = gameViewService_.GetObj<GamePlayer::View::ITileClick>()) sink->OnTileClick(tileData);
}

void LevelBotUserActionHandlerWithView::OnUseProp(ServerData::Actions::AssetEnum propType) {
    if (auto* sink = gameViewService_.GetObj<GamePlayer::View::IPropClick>()) sink->OnPropClick(propType);
}

// The handler keeps a reference to the recorder, so the recorder member has to stay declared
// before it: members are built in that order and destroyed in reverse.
LevelBotRunnerWithoutView::LevelBotRunnerWithoutView(GamePlayer::Data::Managers::GameManager& game,
                                                     const CreatorFactory& creator)
    : game_(game),
      // The recorder counts the run first: the strategy's random filter is seeded from that count.
      levelBotUserActionRecorder_(std::make_unique<LevelBotUserActionRecorder>(game)),
      userActionCreator_(creator ? creator(game)
                                 : std::make_unique<LevelBotStrategicUserActionCreator>(game)),
      levelBotUserActionHandler_(
          std::make_unique<LevelBotUserActionHandlerWithoutView>(game, *levelBotUserActionRecorder_)) {}

// A win ends the run only when no part follows; a won part with another after it keeps the loop
// going. Failed and Disaster end it at once.
bool LevelBotRunnerWithoutView::IsFinished() const {
    const PartStatus status = game_.GetPartStatus();
    if (status == PartStatus::Success) return !game_.HasNextPart();
    return status == PartStatus::Failed || status == PartStatus::Disaster;
}

// The run is written exactly once on either way out, but finishCb is called only when no step
// threw.
void LevelBotRunnerWithoutView::StartRun(const std::function<void()>& finishCb) {
    LevelBotBagExpansionOneHelper{}.ExpandOneInBagIfNeed(*levelBotUserActionHandler_);
    try {
        while (!IsFinished() && !errorExit_) SimulateClickTile();
    } catch (...) {
        // The stop is kept with the run's steps before the error goes on to the caller.
        Stop(LevelBotRunEnd::Threw);
        EndRun();
        throw;
    }
    EndRun();
    if (finishCb) finishCb();
}

// The final status is cast straight to LevelBotRunEnd, so the two enums must keep equal values for
// the statuses that end a run. A stop by error uses its own reason instead. WriteRun has to come
// before Release.
void LevelBotRunnerWithoutView::EndRun() {
    result_.ErrorExit = errorExit_;
    result_.Status = game_.GetPartStatus();
    result_.UsedProps = usePropCount_;
    result_.End = errorExit_ ? stopReason_ : static_cast<LevelBotRunEnd>(game_.GetPartStatus());
    levelBotUserActionRecorder_->WriteRun(result_.End);
    levelBotUserActionRecorder_->Release();
}

// The first reason stays: if the press that exceeded the magnet limit then throws, the run is
// still kept as TooManyMagnets and not as Threw.
void LevelBotRunnerWithoutView::Stop(LevelBotRunEnd why) {
    if (errorExit_) return;
    errorExit_ = true;
    stopReason_ = why;
}

// Plays one step. When the creator has no action the run stops before the step is counted, so
// Steps holds only actions handed to the handler.
void LevelBotRunnerWithoutView::SimulateClickTile() {
    auto action = userActionCreator_->CreateUserAction();
    if (!action) {
        LogError("tile null");
        Stop(LevelBotRunEnd::NoAction);
        return;
    }
    // Only magnets count towards the limit. Presses 1 to 30 pass; the 31st stops the run but is
    // still played and counted below, so UsedProps can read 31.
    if (action->UserActionType == UserActionType::PropMagnet) {
        ++usePropCount_;
        if (usePropCount_ > MaxUsePropCount) {
            LogError("UseProp too much");
            Stop(LevelBotRunEnd::TooManyMagnets);
        }
    }
    ++result_.Steps;
    levelBotUserActionHandler_->HandleUserAction(*action);
    // One step that changes the board sets the count back to 0, so 49 idle steps, a change and 49
    // more do not stop the run, while 50 in a row do.
    idleSteps_ = levelBotUserActionHandler_->LastStepChangedBoard() ? 0 : idleSteps_ + 1;
    if (idleSteps_ >= MaxIdleStepCount && !errorExit_) {
        LogError("steps change nothing");
        Stop(LevelBotRunEnd::NoChange);
    }
}

// Names the variant in the text, as in "run error T1-7|42|0|3 tile null"; without a board a lone
// dash takes its place.
void LevelBotRunnerWithoutView::LogError(std::string_view msg) const {
    std::string text = "run error ";
    if (const auto* board = CurrentBoard(game_)) {
        text += board->TemplateId();
        text += '-';
        text += board->ReportInfo().DupPara;
    } else {
        text += '-';
    }
    text += ' ';
    text += msg;
    LevelBotUtils::LogFatal(text);
}

// A scheduled step holds a bare pointer to this runner, so it must be cancelled before the object
// goes.
LevelBotRunnerWithView::~LevelBotRunnerWithView() {
    if (botEnable_) QxFramework::CoroutineUtil::CancelDispatch({this, &LevelBotRunnerWithView::Step});
}

std::unique_ptr<IUserActionCreator> LevelBotRunnerWithView::GetUserActionCreator(
    LevelBotPlayerMode mode, GamePlayer::Data::Managers::GameManager& game) {
    switch (mode) {
        case LevelBotPlayerMode::AutoRun:
            return std::make_unique<LevelBotStrategicUserActionCreator>(game);
        case LevelBotPlayerMode::LocalHistoryRun:
            return std::make_unique<LevelBotHistoricUserActionCreator>(game);
        case LevelBotPlayerMode::ServerHistoryRun:
            return std::make_unique<LevelBotRemoteUserActionCreator>(game);
        case LevelBotPlayerMode::None:
            break;
    }
    return nullptr;
}

// Without a game or with mode None it returns before touching any state. Otherwise it replaces the
// parts and clears the end flag and idle count, so a finished runner can play again; the first
// step waits for StartSimulate.
bool LevelBotRunnerWithView::Enable(LevelBotPlayerMode mode) {
    auto* game = GamePlayer::View::CurrentGame::Find();
    if (!game || mode == LevelBotPlayerMode::None) return false;
    game_ = game;
    // The recorder counts the run first: the strategy's random filter is seeded from that count.
    levelBotUserActionRecorder_ = std::make_unique<LevelBotUserActionRecorder>(*game_);
    userActionCreator_ = GetUserActionCreator(mode, *game_);
    levelBotUserActionHandler_ = std::make_unique<LevelBotUserActionHandlerWithView>(gameViewService_);
    LevelBotConfig::SetLevelBotMode(mode);
    botEnable_ = userActionCreator_ != nullptr;
    finished_ = false;
    idleSteps_ = 0;
    return botEnable_;
}

void LevelBotRunnerWithView::StartSimulate() {
    if (!botEnable_) return;
    LevelBotBagExpansionOneHelper{}.ExpandOneInBagIfNeed(*levelBotUserActionHandler_);
    TriggerClick(0.2f);
}

// Each on-screen step is scheduled here, so this is also where the end of the level is noticed and
// the run written. After that finished_ turns later calls and hooks into no-ops.
void LevelBotRunnerWithView::TriggerClick(float delay) {
    if (!botEnable_ || finished_ || !game_) return;
    const PartStatus status = game_->GetPartStatus();
    const bool finished = (status == PartStatus::Success && !game_->HasNextPart()) ||
                          status == PartStatus::Failed || status == PartStatus::Disaster;
    if (finished) {
        finished_ = true;
        levelBotUserActionRecorder_->WriteRun(static_cast<LevelBotRunEnd>(status));
        levelBotUserActionRecorder_->Release();
        LevelBotConfig::SetLevelBotMode(LevelBotPlayerMode::None);
        return;
    }
    // A tap's end and a booster's end coming together schedule one step.
    QxFramework::CoroutineUtil::DispatchAfter(delay, {this, &LevelBotRunnerWithView::Step});
}

// Checks the flags again because it fires after a delay, in which the run may have ended. It
// schedules nothing itself: the hook that reports the result does.
void LevelBotRunnerWithView::Step() {
    if (!botEnable_ || finished_ || !userActionCreator_) return;
    if (auto action = userActionCreator_->CreateUserAction())
        levelBotUserActionHandler_->HandleUserAction(*action);
    else
        Stop(LevelBotRunEnd::NoAction);
}

// With finished_ set, the TriggerClick that follows CountIdle in the hooks returns at once, so the
// run is not written twice.
void LevelBotRunnerWithView::Stop(LevelBotRunEnd why) {
    finished_ = true;
    levelBotUserActionRecorder_->WriteRun(why);
    levelBotUserActionRecorder_->Release();
    LevelBotConfig::SetLevelBotMode(LevelBotPlayerMode::None);
}

void LevelBotRunnerWithView::CountIdle(const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    idleSteps_ = actionModels.empty() ? idleSteps_ + 1 : 0;
    if (idleSteps_ < MaxIdleStepCount) return;
    // A refused booster would be pressed again every half second for ever.
    LevelBotUtils::LogFatal("run error steps change nothing");
    Stop(LevelBotRunEnd::NoChange);
}

void LevelBotRunnerWithView::OnClickTileFinished(
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    if (!botEnable_ || finished_) return;
    // Recorded before CountIdle, which may stop the run and release the recorder.
    levelBotUserActionRecorder_->OnClickTileFinished(actionModels);
    CountIdle(actionModels);
    TriggerClick(0.5f);
}

void LevelBotRunnerWithView::OnUsePropFinished(
    ServerData::Actions::AssetEnum propType,
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    if (!botEnable_ || finished_) return;
    levelBotUserActionRecorder_->OnUsePropFinished(propType, actionModels);
    CountIdle(actionModels);
    TriggerClick(0.5f);
}

// A revive neither raises nor clears the idle count, and the next step follows after 0.3 seconds
// instead of 0.5.
void LevelBotRunnerWithView::OnReviveFinished(
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    if (!botEnable_ || finished_) return;
    levelBotUserActionRecorder_->OnReviveFinished(actionModels);
    TriggerClick(0.3f);
}

// The runner keeps a reference to the service it is given, so the service must outlive it.
void RegisterPlayScreenBotRunner() {
    GamePlayer::View::ILevelBotRunner::MakeForPlayScreen() =
        [](const GamePlayer::View::GameViewService& service) {
            return std::make_unique<LevelBotRunnerWithView>(service);
        };
}

}  // namespace Corvane::LevelBot
