/*
 * Collects the steps of a play in memory and hands them over together, the player's as one text
 * for the server log, the bot's as rows for the user database. Finished actions arrive as action
 * lists, are reduced to a type and its tiles, and pass through each recorder's RecordUserAction.
 * The bot's recorder carries the last variant, its run count and the last record id from run to
 * run in preferences. Making one already takes a run number, and its rows must be written before
 * Release, which drops them.
 */
#include "devtools/bot/user_action_recorder.h"

#include <algorithm>

#include "board/core/i_bag_service.h"
#include "board/core/i_tile_service.h"
#include "core/log/log_manager.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/bot_database.h"
#include "devtools/bot/level_bot_config.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"

namespace Corvane::LevelBot {
namespace {

using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
using QxFramework::QxPreferences;

// The start point of this clock is arbitrary, so only differences between two readings mean
// anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The pointer is borrowed from the view service's own data. Only the missing service is turned
// into null; other exceptions pass through.
const Data::LevelPlayData* CurrentBoard(GamePlayer::Data::Managers::GameManager& game) {
    try {
        return &game.GetViewService<GamePlayer::Data::IServices::Dori::ITileViewService>()
                    ->GetLevelPlayData();
    } catch (const QxLib::Basic::Pattern::ServiceNotRegistered&) {
        return nullptr;
    }
}

UserActionRecorder::UserActionRecorder(BoardSource board, Clock clock)
    : board_(std::move(board)), clock_(clock ? std::move(clock) : Clock(SteadySeconds)) {
    // The first step's interval therefore counts from the making of the recorder.
    stepStart_ = clock_();
}

// Gives whole seconds since the previous step, held to 0..120: 3.9 seconds becomes 3 and five
// minutes becomes 120. Each call restarts the measurement, so it must be called once per recorded
// step. The cut fraction is not carried over: two steps 1.6 seconds apart each give 1.
std::int32_t UserActionRecorder::CalculateStepInterval() {
    const double now = clock_();
    const double seconds = std::clamp(now - stepStart_, 0.0, 120.0);
    stepStart_ = now;
    return static_cast<std::int32_t>(seconds);
}

void UserActionRecorder::RecordUserAction(UserActionType type, const Data::TileDataList& tiles,
                                          std::int32_t interval) {
    ++curStep_;
    UserActionReplayText::AppendStep(text_, interval, static_cast<std::int32_t>(type), tiles);
}

void UserActionRecorder::OnClickTileFinished(
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    RecordUserAction(UserActionType::ClickTile, GetTileDatasFromResActions(actionModels),
                     CalculateStepInterval());
}

// An asset outside the booster mapping is still recorded, as type 0, so the step count and the
// timing stay complete.
void UserActionRecorder::OnUsePropFinished(
    ServerData::Actions::AssetEnum propType,
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    RecordUserAction(GetUserActionTypeFromPropType(propType), GetTileDatasFromResActions(actionModels),
                     CalculateStepInterval());
}

// Nothing is cleared after sending, so a second call sends the earlier steps again along with the
// new ones. Without a board there is no level to name and nothing is sent.
void UserActionRecorder::ReportUserRecord() {
    if (!Config::ClientConfig::GameBoolValue("user_level_replay_report_switch", false) || curStep_ == 0)
        return;
    const Data::LevelPlayData* board = board_ ? board_() : nullptr;
    if (!board) return;
    Logic::Dictionary param{{"level_id", board->ReportInfo().LevelId},
                            {"level_template_id", board->TemplateId()},
                            {"level_dup_para", board->ReportInfo().DupPara},
                            {"level_index", Home::Level::LevelManager::Instance().GetCurrentLevelIndex()},
                            {"replay_info", text_}};
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, LevelReplay, param);
}

// Ties column names to members, built once on first use. The historic creator's query spells out
// the table name, LevelDupId and RepeatCount in its SQL, so renaming them here means changing that
// text too.
const Logic::Storage::TableType& UserActionMeta::Table() {
    using Logic::Storage::ColumnMark;
    using Logic::Storage::TableType;
    // RecordId is unique: a row written again with its number replaces the old one.
    static const TableType type = TableType::Of<UserActionMeta>(
        "UserActionMeta", {{"RecordId", &UserActionMeta::RecordId, ColumnMark::PrimaryKey},
                           {"StepNum", &UserActionMeta::StepNum},
                           {"ActionNum", &UserActionMeta::ActionNum},
                           {"TileNums", &UserActionMeta::TileNums},
                           {"BagTilesCount", &UserActionMeta::BagTilesCount},
                           {"TowerEasyCount", &UserActionMeta::TowerEasyCount},
                           {"TowerEasySuccessCount", &UserActionMeta::TowerEasySuccessCount},
                           {"TowerHardCount", &UserActionMeta::TowerHardCount},
                           {"TowerHardSuccessCount", &UserActionMeta::TowerHardSuccessCount},
                           {"LevelDupId", &UserActionMeta::LevelDupId},
                           {"RepeatCount", &UserActionMeta::RepeatCount},
                           {"RunResult", &UserActionMeta::RunResult}});
    return type;
}

// The database comes first: if opening it throws, no run number has been used up.
LevelBotUserActionRecorder::LevelBotUserActionRecorder(GamePlayer::Data::Managers::GameManager& game)
    : game_(game) {
    InitDataBase();
    InitLevelPlayInfo();
}

// With startedWithoutBoard_ set, neither the board nor the tray is asked of the game, so the tray
// and tower columns of its rows stay 0.
LevelBotUserActionRecorder::LevelBotUserActionRecorder(GamePlayer::Data::Managers::GameManager& game,
                                                       std::string levelDupId)
    : game_(game), levelDupId_(std::move(levelDupId)), startedWithoutBoard_(true) {
    InitDataBase();
    InitLevelPlayInfo();
}

void LevelBotUserActionRecorder::InitDataBase() {
    sqlConnection_ = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
    UseQuickCommits(*sqlConnection_);
    sqlConnection_->CreateTable(UserActionMeta::Table());
}

// Numbers consecutive runs of one variant. Only the last variant is remembered, so playing A, A,
// B, A gives 1, 2, 1, 1.
void LevelBotUserActionRecorder::InitLevelPlayInfo() {
    if (!startedWithoutBoard_) {
        levelPlayData_ = CurrentBoard(game_);
        if (levelPlayData_) levelDupId_ = LevelBotUtils::GetLevelDupIdFromLevelPlayData(levelPlayData_);
    }
    // The comparison needs levelDupId_ in its final form, so the board's id is taken before it.
    if (QxPreferences::GetString(KeyCurLevelMark, "") != levelDupId_) {
        QxPreferences::SetInt(LevelBotConfig::KeyLevelBotRecorderPlayCount, 0);
        QxPreferences::SetString(KeyCurLevelMark, levelDupId_);
    }
    repeatCount_ = QxPreferences::GetInt(LevelBotConfig::KeyLevelBotRecorderPlayCount, 0) + 1;
    // Saved at once, so a run that is broken off before writing anything has still used its
    // number.
    QxPreferences::SetInt(LevelBotConfig::KeyLevelBotRecorderPlayCount, repeatCount_);
}

// Adds one pending row; nothing reaches the database until UpdateTables. The tray count and tower
// counters are read now, so each row shows them as they stood when its step was recorded.
void LevelBotUserActionRecorder::RecordUserAction(UserActionType type,
                                                  const Data::TileDataList& targetTileDatas) {
    if (released_) return;
    std::int32_t bagCount = 0;
    try {
        if (!startedWithoutBoard_)
            bagCount = static_cast<std::int32_t>(
                game_.GetViewService<GamePlayer::Data::IServices::Dori::IBagViewService>()
                    ->GetBagTiles()
                    .size());
    } catch (const QxLib::Basic::Pattern::ServiceNotRegistered&) {
    }
    // The saved id is loaded at the first step only: with 40 saved, the rows get 41, 42 and so on
    // in memory until SaveRecordId stores the last one.
    if (recordId_ < 1) recordId_ = QxPreferences::GetInt(KeyRecordId, 0);
    ++recordId_;
    ++stepNum_;
    tileNumSb_.clear();
    for (const auto& tile : targetTileDatas) {
        if (!tile) continue;
        // Testing the buffer rather than the position keeps a skipped null tile from leaving a
        // leading dash. The numbers are decimal, as GetTileDataGroupByTileNums expects.
        if (!tileNumSb_.empty()) tileNumSb_ += '-';
        tileNumSb_ += std::to_string(tile->TileNum());
    }
    UserActionMeta row;
    row.RecordId = recordId_;
    row.StepNum = stepNum_;
    row.ActionNum = static_cast<std::int32_t>(type);
    row.TileNums = tileNumSb_;
    row.BagTilesCount = bagCount;
    // The easy columns take the TowerHelp counters and the hard columns the TowerNotHelp ones.
    if (levelPlayData_) {
        const auto& info = levelPlayData_->ReportInfo();
        row.TowerEasyCount = info.TowerHelpCount;
        row.TowerEasySuccessCount = info.TowerHelpSuccessCount;
        row.TowerHardCount = info.TowerNotHelpCount;
        row.TowerHardSuccessCount = info.TowerNotHelpSuccessCount;
    }
    row.LevelDupId = levelDupId_;
    row.RepeatCount = repeatCount_;
    userActionMetas_.push_back(std::move(row));
}

void LevelBotUserActionRecorder::OnClickTileFinished(
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    RecordUserAction(UserActionType::ClickTile, GetTileDatasFromResActions(actionModels));
}

void LevelBotUserActionRecorder::OnUsePropFinished(
    ServerData::Actions::AssetEnum propType,
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    RecordUserAction(GetUserActionTypeFromPropType(propType), GetTileDatasFromResActions(actionModels));
}

// A revive has no asset id to map, so its type is given directly.
void LevelBotUserActionRecorder::OnReviveFinished(
    const GamePlayer::Data::ActionModels::TileActionList& actionModels) {
    RecordUserAction(UserActionType::Revive, GetTileDatasFromResActions(actionModels));
}

// Saves the id before the rows: if the insert then fails, some ids are skipped, whereas an id
// given out twice would overwrite an older row. The rows stay pending, so a second call replaces
// them under the same ids with the new end.
void LevelBotUserActionRecorder::WriteRun(LevelBotRunEnd end) {
    if (released_) return;
    // Besides carrying the result, this row makes RecordUserAction load the record id, which would
    // otherwise still be -1 when it is saved.
    if (userActionMetas_.empty()) RecordUserAction(UserActionType::Unknown, {});
    SetRunResult(static_cast<std::int32_t>(end));
    SaveRecordId();
    UpdateTables();
}

void LevelBotUserActionRecorder::SaveRecordId() {
    QxPreferences::SetInt(KeyRecordId, recordId_);
}

// The end is known only after the last step, so the result is stamped on all pending rows here.
// After Release it returns 0, as no rows are left.
int LevelBotUserActionRecorder::UpdateTables() {
    if (released_) return 0;
    for (auto& row : userActionMetas_) row.RunResult = runResult_;
    return QxDBUtil::InsertOrReplaceList(userActionMetas_, *sqlConnection_);
}

// Writes with whatever result was last set, 0 if none was.
void LevelBotUserActionRecorder::SaveUserActionMeta() {
    SaveRecordId();
    UpdateTables();
}

// Drops rows not yet written and turns later records and writes into no-ops. The run number and
// the variant id can still be read, and the connection is held until the recorder is destroyed.
void LevelBotUserActionRecorder::Release() {
    stepNum_ = 0;
    userActionMetas_.clear();
    userActionMetas_.shrink_to_fit();
    tileNumSb_.clear();
    tileNumSb_.shrink_to_fit();
    released_ = true;
}

}  // namespace Corvane::LevelBot
