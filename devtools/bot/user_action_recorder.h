#pragma once
// The two recorders of a level's steps: the player's, which builds the replay text and reports
// it as "user_level_replay" when the remote switch allows it, and the bot's, which writes its
// steps as rows of the table UserActionMeta in the user database, numbered per level variant
// and run.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/data/level_play_data.h"
#include "board/game/game_manager.h"
#include "core/logic/storage/table_type.h"
#include "devtools/bot/user_action.h"
#include "remote_config/brindex/qx_db_util.h"

namespace Corvane::LevelBot {

class UserActionRecorder {
public:
    static constexpr const char* LevelReplay = "user_level_replay";
    // The board of the part on screen, or null.
    using BoardSource = std::function<const Data::LevelPlayData*()>;
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    explicit UserActionRecorder(BoardSource board, Clock clock = {});

    void OnClickTileFinished(const GamePlayer::Data::ActionModels::TileActionList& actionModels);
    void OnUsePropFinished(ServerData::Actions::AssetEnum propType,
                           const GamePlayer::Data::ActionModels::TileActionList& actionModels);
    // Sends every step since the recorder was made, when "user_level_replay_report_switch" is on.
    void ReportUserRecord();

    const std::string& ReplayText() const { return text_; }
    std::int32_t CurStep() const { return curStep_; }

private:
    std::int32_t CalculateStepInterval();
    void RecordUserAction(UserActionType type, const Data::TileDataList& tiles, std::int32_t interval);

    BoardSource board_;
    Clock clock_;
    double stepStart_ = 0;
    std::string text_;
    std::int32_t curStep_ = 0;
};

// How a bot run ended, the RunResult of each of its rows: the part status it ended on (1 won,
// 2 tray full, 3 nothing to tap) or, from 10 on, why the bot stopped before the level ended.
enum class LevelBotRunEnd : std::int32_t {
    Won = 1,
    TrayFull = 2,
    NothingToTap = 3,
    NoAction = 10,        // the creator had no action ("tile null")
    TooManyMagnets = 11,  // the 31st magnet ("UseProp too much")
    NoChange = 12,        // steps in a row that changed nothing
    Threw = 13,           // a step threw
};

// One bot step, a row of UserActionMeta, with RunResult the run's end (LevelBotRunEnd). A run
// that ended before its first step has one row of ActionNum 0 (no action) that carries it.
struct UserActionMeta {
    std::int32_t RecordId = 0;
    std::int32_t StepNum = 0;
    std::int32_t ActionNum = 0;
    std::string TileNums;
    std::int32_t BagTilesCount = 0;
    std::int32_t TowerEasyCount = 0;
    std::int32_t TowerEasySuccessCount = 0;
    std::int32_t TowerHardCount = 0;
    std::int32_t TowerHardSuccessCount = 0;
    std::string LevelDupId;
    std::int32_t RepeatCount = 0;
    std::int32_t RunResult = 0;

    static const Logic::Storage::TableType& Table();
};

class LevelBotUserActionRecorder {
public:
    static constexpr const char* KeyRecordId = "AutoTestHelperKeyRecordId";
    static constexpr const char* KeyCurLevelMark = "AutoTestHelperKeyCurLevelMark";

    // Counts the run of the game's current level variant.
    explicit LevelBotUserActionRecorder(GamePlayer::Data::Managers::GameManager& game);
    // Counts a run of the variant `levelDupId` whose level could not be started: there is no board
    // of it, only the stop to write.
    LevelBotUserActionRecorder(GamePlayer::Data::Managers::GameManager& game, std::string levelDupId);

    void RecordUserAction(UserActionType type, const Data::TileDataList& targetTileDatas);
    void OnClickTileFinished(const GamePlayer::Data::ActionModels::TileActionList& actionModels);
    void OnUsePropFinished(ServerData::Actions::AssetEnum propType,
                           const GamePlayer::Data::ActionModels::TileActionList& actionModels);
    void OnReviveFinished(const GamePlayer::Data::ActionModels::TileActionList& actionModels);

    // The part status the run ended on, written with its rows.
    void SetRunResult(std::int32_t result) { runResult_ = result; }
    // Writes the run with its end, a part status or the bot's stop: its rows (or, without a step,
    // one row of no action) carry it, and the record id is kept; every run is thus counted.
    void WriteRun(LevelBotRunEnd end);
    void SaveRecordId();
    // Rows written, or -1 after a logged failure.
    int UpdateTables();
    void SaveUserActionMeta();
    void Release();

    std::int32_t RepeatCount() const { return repeatCount_; }
    const std::string& LevelDupId() const { return levelDupId_; }
    const std::vector<UserActionMeta>& PendingRows() const { return userActionMetas_; }

private:
    void InitDataBase();
    void InitLevelPlayInfo();

    GamePlayer::Data::Managers::GameManager& game_;
    std::vector<UserActionMeta> userActionMetas_;
    std::int32_t recordId_ = -1;
    std::int32_t stepNum_ = 0;
    std::string levelDupId_;
    std::int32_t repeatCount_ = 0;
    std::int32_t runResult_ = 0;
    const Data::LevelPlayData* levelPlayData_ = nullptr;
    std::string tileNumSb_;
    std::shared_ptr<Infrastructure::Brindex::ArchCode::Brindex::QxSqliteConnection> sqlConnection_;
    bool released_ = false;
    bool startedWithoutBoard_ = false;
};

// The current part's board as the view side sees it, or null before a part.
const Data::LevelPlayData* CurrentBoard(GamePlayer::Data::Managers::GameManager& game);

}  // namespace Corvane::LevelBot
