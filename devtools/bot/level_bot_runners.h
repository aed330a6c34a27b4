#pragma once
// The bot's runners and action handlers: a runner asks its creator for an action, hands it to a
// handler (a tap or booster press), records the step and repeats until the level part ends or an
// error stops it; at the end it writes the run to UserActionMeta. The off-screen runner plays the
// board model alone, in one call; the on-screen one goes through the play screen's tap and booster
// entries with short pauses; the play screen makes one for every level it shows, disabled (every
// hook returns at once) until something enables it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/core/part_status.h"
#include "board/game/game_manager.h"
#include "devtools/bot/level_bot_config.h"
#include "devtools/bot/user_action.h"
#include "devtools/bot/user_action_creators.h"
#include "devtools/bot/user_action_recorder.h"
#include "play/view/game_view_service.h"
#include "play/view/i_level_bot_runner.h"

namespace Corvane::LevelBot {

class ILevelBotUserActionHandler {
public:
    virtual ~ILevelBotUserActionHandler() = default;
    virtual void HandleUserAction(const UserActionModel& userActionModel) = 0;
};

class AbstractLevelBotUserActionHandler : public ILevelBotUserActionHandler {
public:
    void HandleUserAction(const UserActionModel& userActionModel) override;

protected:
    virtual void OnClickTile(const Data::TileDataPtr& tileData) = 0;
    virtual void OnUseProp(ServerData::Actions::AssetEnum propType) = 0;
};

class LevelBotUserActionHandlerWithoutView final : public AbstractLevelBotUserActionHandler {
public:
    LevelBotUserActionHandlerWithoutView(GamePlayer::Data::Managers::GameManager& game,
                                         LevelBotUserActionRecorder& recorder)
        : game_(game), levelBotUserActionRecorder_(recorder) {}

    // Whether the last step's pass answered any action (a refused tap answers none).
    bool LastStepChangedBoard() const { return lastStepChanged_; }

protected:
    void OnClickTile(const Data::TileDataPtr& tileData) override;
    void OnUseProp(ServerData::Actions::AssetEnum propType) override;

private:
    GamePlayer::Data::Managers::GameManager& game_;
    LevelBotUserActionRecorder& levelBotUserActionRecorder_;
    bool lastStepChanged_ = true;
};

class LevelBotUserActionHandlerWithView final : public AbstractLevelBotUserActionHandler {
public:
    explicit LevelBotUserActionHandlerWithView(const GamePlayer::View::GameViewService& gameViewService)
        : gameViewService_(gameViewService) {}

protected:
    void OnClickTile(const Data::TileDataPtr& tileData) override;
    void OnUseProp(ServerData::Actions::AssetEnum propType) override;

private:
    const GamePlayer::View::GameViewService& gameViewService_;
};

// How a finished run ended.
struct LevelBotRunResult {
    bool ErrorExit = false;
    GamePlayer::Data::IServices::Game::PartStatus Status =
        GamePlayer::Data::IServices::Game::PartStatus::OnGoing;
    std::int32_t Steps = 0;
    std::int32_t UsedProps = 0;
    LevelBotRunEnd End = LevelBotRunEnd::NoAction;
    bool Won() const {
        return !ErrorExit && Status == GamePlayer::Data::IServices::Game::PartStatus::Success;
    }
};

class LevelBotRunnerWithoutView {
public:
    static constexpr std::int32_t MaxUsePropCount = 30;
    // Steps in a row whose pass changed nothing before the run is given up: the board would
    // stay as it is and the strategy would choose the same again.
    static constexpr std::int32_t MaxIdleStepCount = 50;

    using CreatorFactory =
        std::function<std::unique_ptr<IUserActionCreator>(GamePlayer::Data::Managers::GameManager&)>;

    // The game's level must have been started (InitGame). The strategy plays unless another
    // creator is given (made after the recorder has counted the run).
    explicit LevelBotRunnerWithoutView(GamePlayer::Data::Managers::GameManager& game,
                                       const CreatorFactory& creator = {});

    // Plays the part to its end: won (and no part after it), lost, or stopped by an error; a
    // stopped run is written with its reason (a step that throws, after the writing, passes the
    // error on).
    void StartRun(const std::function<void()>& finishCb = {});
    const LevelBotRunResult& Result() const { return result_; }

private:
    bool IsFinished() const;
    void SimulateClickTile();
    void Stop(LevelBotRunEnd why);
    void EndRun();
    void LogError(std::string_view msg) const;

    GamePlayer::Data::Managers::GameManager& game_;
    bool errorExit_ = false;
    std::unique_ptr<LevelBotUserActionRecorder> levelBotUserActionRecorder_;
    std::unique_ptr<IUserActionCreator> userActionCreator_;
    std::unique_ptr<LevelBotUserActionHandlerWithoutView> levelBotUserActionHandler_;
    std::int32_t usePropCount_ = 0;
    std::int32_t idleSteps_ = 0;
    LevelBotRunEnd stopReason_ = LevelBotRunEnd::NoAction;
    LevelBotRunResult result_;
};

class LevelBotRunnerWithView final : public GamePlayer::View::ILevelBotRunner {
public:
    // Taps and booster uses in a row that answer no action before the run is given up: the
    // board stays as it is and the strategy would choose the same again.
    static constexpr std::int32_t MaxIdleStepCount = LevelBotRunnerWithoutView::MaxIdleStepCount;

    explicit LevelBotRunnerWithView(const GamePlayer::View::GameViewService& gameViewService)
        : gameViewService_(gameViewService) {}
    ~LevelBotRunnerWithView() override;
    LevelBotRunnerWithView(const LevelBotRunnerWithView&) = delete;
    LevelBotRunnerWithView& operator=(const LevelBotRunnerWithView&) = delete;

    // Plays the game on screen (CurrentGame) in `mode` from the next board that appears; false
    // when there is no game or the mode has no creator.
    bool Enable(LevelBotPlayerMode mode);

    void StartSimulate() override;
    void OnClickTileFinished(const GamePlayer::Data::ActionModels::TileActionList& actionModels) override;
    void OnUsePropFinished(ServerData::Actions::AssetEnum propType,
                           const GamePlayer::Data::ActionModels::TileActionList& actionModels) override;
    void OnReviveFinished(const GamePlayer::Data::ActionModels::TileActionList& actionModels);

    static std::unique_ptr<IUserActionCreator> GetUserActionCreator(
        LevelBotPlayerMode mode, GamePlayer::Data::Managers::GameManager& game);
    bool BotEnabled() const { return botEnable_; }
    // Whether the run has written its rows or stopped.
    bool Finished() const { return finished_; }

private:
    void TriggerClick(float delay);
    void Step();
    void CountIdle(const GamePlayer::Data::ActionModels::TileActionList& actionModels);
    void Stop(LevelBotRunEnd why);

    const GamePlayer::View::GameViewService& gameViewService_;
    GamePlayer::Data::Managers::GameManager* game_ = nullptr;
    std::unique_ptr<IUserActionCreator> userActionCreator_;
    std::unique_ptr<ILevelBotUserActionHandler> levelBotUserActionHandler_;
    std::unique_ptr<LevelBotUserActionRecorder> levelBotUserActionRecorder_;
    bool botEnable_ = false;
    bool finished_ = false;
    std::int32_t idleSteps_ = 0;
};

// Every play screen set up from now on makes a disabled on-screen runner over its registry.
void RegisterPlayScreenBotRunner();

}  // namespace Corvane::LevelBot
