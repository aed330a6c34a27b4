/*
 * Supplies the bot's next step from a tile finder over the running game, from the rows of a
 * recorded run, or from a replay text. The two replaying sources map tile numbers to tiles when
 * they are made, resolve every recorded number through that map, and walk a preloaded list with a
 * cursor that only moves forward. The strategic one keeps no list and asks the finder afresh on
 * each call. An empty result means there is no step to give: nothing found, no history, or the
 * list is used up.
 */
#include "devtools/bot/user_action_creators.h"

#include <charconv>

#include "board/core/i_bag_service.h"
#include "core/log/log_manager.h"
#include "core/logic/storage/tables.h"
#include "core/platform/qx_preferences.h"
#include "devtools/bot/level_bot_config.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "remote_config/brindex/qx_db_util.h"

namespace Corvane::LevelBot {
namespace {

using Infrastructure::Brindex::ArchCode::Brindex::QxDBUtil;
namespace Dori = GamePlayer::Data::IServices::Dori;

// A null board gives an empty map, so every later lookup misses. If two tiles shared a number, the
// later one would win.
std::map<std::int32_t, Data::TileDataPtr> TilesByNum(const Data::LevelPlayData* board) {
    std::map<std::int32_t, Data::TileDataPtr> tiles;
    if (board)
        for (const auto& tile : board->TileDatas()) tiles[tile->TileNum()] = tile;
    return tiles;
}

// The callers go on after this: the missing tile is left out and its step keeps the remaining
// targets.
void LogMissing(std::int32_t num) {
    std::string message = "TileData missing: tileNum: ";
    message += std::to_string(num);
    Basic::Log::LogManager::LogFatal(message, nullptr, "AutoTest", "P1");
}

void ToastHistoryIsNull() {
    if (auto* tips = Home::Popup::TipsManager::Instance()) tips->ShowTips("history is null", 3);
}

}  // namespace

// The finder is built from the stored locator reference, so dataServiceLocator_ has to stay
// declared before tileFinder_ in the class.
LevelBotStrategicUserActionCreator::LevelBotStrategicUserActionCreator(
    GamePlayer::Data::Managers::GameManager& game)
    : dataServiceLocator_(game.GetDataLocatorForAutoTest()), tileFinder_(dataServiceLocator_) {}

std::optional<UserActionModel> LevelBotStrategicUserActionCreator::CreateUserAction() {
    auto tile = tileFinder_.TryFindTile();
    if (!tile) {
        LevelBotUtils::LogFatal("StartRun TryFindTile error");
        return std::nullopt;
    }
    // The tile found only decides whether help is needed; the magnet goes out without a target.
    if (NeedHelp(*tile)) return UserActionModel{UserActionType::PropMagnet, {}};
    return UserActionModel{UserActionType::ClickTile, {tile}};
}

// Tells whether tapping this tile would take the last free place without completing a set. With
// capacity 7 and sets of 3, a tray of 5 never needs help (5 + 1 < 7); a tray of 6 does, unless it
// already holds exactly two tiles of the same id, because the tap then completes the three.
bool LevelBotStrategicUserActionCreator::NeedHelp(const Data::TileData& tileData) const {
    const auto* bag = dataServiceLocator_.LocateService<Dori::IBagDataService>();
    const std::int32_t capacity = bag->GetBagMaxCount();
    const std::int32_t count = bag->GetBagTilesCount();
    const std::int32_t matchSize = bag->GetEliminateSameCount();
    if (count + 1 < capacity) return false;
    for (const auto& [id, inBag] : bag->GetTileCountInfo())
        if (id == tileData.TileId() && inBag == matchSize - 1) return false;
    return true;
}

LevelBotHistoricUserActionCreator::LevelBotHistoricUserActionCreator(
    GamePlayer::Data::Managers::GameManager& game) {
    if (const auto* board = CurrentBoard(game)) {
        levelDupId_ = LevelBotUtils::GetLevelDupIdFromLevelPlayData(board);
        originTileDataGroup_ = TilesByNum(board);
    }
    // The query filters by levelDupId_, so the board has to be read before this load.
    if (auto rows = LoadUserActionMetaFromDatabase(); !rows.empty()) userActionMetas_ = std::move(rows);
}

std::vector<UserActionMeta> LevelBotHistoricUserActionCreator::LoadUserActionMetaFromDatabase() const {
    const std::int32_t repeatCount =
        QxFramework::QxPreferences::GetInt(LevelBotConfig::KeyAutoRunBotReplayRepeatCount, 0);
    // The recorder numbers its runs from 1, so 0 can stand for no run chosen, and the database is
    // not opened.
    if (repeatCount == 0) return {};
    try {
        auto connection = QxDBUtil::GetSqLiteConnection(QxDBUtil::UserDbName);
        // Creating the table first lets the query find no rows, instead of failing, in a database
        // where no run was ever recorded.
        connection->CreateTable(UserActionMeta::Table());
        return connection->Use([&](core::sqlite::Database& db) {
            std::vector<UserActionMeta> rows;
            for (const auto& row : Logic::Storage::QueryRows(
                     db, UserActionMeta::Table(),
                     "SELECT * FROM \"UserActionMeta\" WHERE \"LevelDupId\" IS ? AND \"RepeatCount\" IS ?",
                     {levelDupId_, repeatCount}))
                // A run stopped before its first step keeps a row of no action: nothing to replay.
                if (const auto* meta = row.As<UserActionMeta>();
                    meta->ActionNum != static_cast<std::int32_t>(UserActionType::Unknown))
                    rows.push_back(*meta);
            return rows;
        });
    } catch (...) {
        // Any failure ends as an empty list, which CreateUserAction later reports as missing play
        // history.
        std::string message = "Load userActionMeta fail levelDupId: ";
        message += levelDupId_;
        Basic::Log::LogManager::LogFatal(message, std::current_exception(), "AutoTest", "P1");
        return {};
    }
}

// Reads the decimal list written by LevelBotUserActionRecorder: "5-9-12" gives tiles 5, 9 and 12,
// in that order. Replay texts use hexadecimal and do not come through here.
Data::TileDataList LevelBotHistoricUserActionCreator::GetTileDataGroupByTileNums(
    const std::string& tileNums) const {
    Data::TileDataList tiles;
    std::size_t start = 0;
    // A start equal to the size is still allowed: "5-" leaves an empty last piece, which is
    // skipped before the loop breaks.
    while (start <= tileNums.size() && !tileNums.empty()) {
        const std::size_t dash = tileNums.find('-', start);
        const std::string piece =
            tileNums.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        std::int32_t num = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), num);
        // The end check refuses a piece such as "12x", which from_chars alone would accept as 12.
        // Such pieces are dropped without a log.
        if (!piece.empty() && ec == std::errc{} && end == piece.data() + piece.size()) {
            if (auto found = originTileDataGroup_.find(num); found != originTileDataGroup_.end())
                tiles.push_back(found->second);
            else
                LogMissing(num);
        }
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return tiles;
}

std::optional<UserActionModel> LevelBotHistoricUserActionCreator::CreateUserAction() {
    if (userActionMetas_.empty()) {
        std::string message = "No play history levelId: ";
        message += levelDupId_;
        message += " savedRepeatCount: ";
        message += std::to_string(
            QxFramework::QxPreferences::GetInt(LevelBotConfig::KeyAutoRunBotReplayRepeatCount, 0));
        Basic::Log::LogManager::LogFatal(message, nullptr, "AutoTest", "P2");
        return std::nullopt;
    }
    // A finished run ends quietly; only a history that was empty from the start is logged.
    if (curStep_ >= userActionMetas_.size()) return std::nullopt;
    const UserActionMeta& row = userActionMetas_[curStep_++];
    // The enum has a fixed 32-bit underlying type, so any stored number can be cast, even one that
    // names no action.
    return UserActionModel{static_cast<UserActionType>(row.ActionNum),
                           GetTileDataGroupByTileNums(row.TileNums)};
}

LevelBotRemoteUserActionCreator::LevelBotRemoteUserActionCreator(
    GamePlayer::Data::Managers::GameManager& game)
    : LevelBotRemoteUserActionCreator(game, LevelBotConfig::ServerHistory()) {}

// ParsePlayerHistory runs while the members are still being initialised and reads
// originTileDataGroup_, so that map has to stay declared before remoteUserActionModels_.
LevelBotRemoteUserActionCreator::LevelBotRemoteUserActionCreator(
    GamePlayer::Data::Managers::GameManager& game, const std::string& history)
    : originTileDataGroup_(TilesByNum(CurrentBoard(game))),
      remoteUserActionModels_(ParsePlayerHistory(history)) {}

// Turns the text into steps bound to this board's tiles. "A#5#5-9-C" becomes interval 10, type 5
// (PropMagnet) and tiles 5, 9 and 12. A step stays in the list even when none of its tiles is
// found, so the order and number of the parsed steps are kept.
std::vector<LevelBotRemoteUserActionCreator::RemoteUserModel>
LevelBotRemoteUserActionCreator::ParsePlayerHistory(const std::string& history) const {
    std::vector<RemoteUserModel> models;
    if (history.empty()) {
        ToastHistoryIsNull();
        return models;
    }
    for (const auto& step : UserActionReplayText::Parse(history)) {
        RemoteUserModel model;
        model.Interval = step.Interval;
        model.UserActionModel.UserActionType = static_cast<UserActionType>(step.Type);
        for (const std::int32_t num : step.TileNums) {
            if (auto found = originTileDataGroup_.find(num); found != originTileDataGroup_.end())
                model.UserActionModel.TargetTiles.push_back(found->second);
            else
                LogMissing(num);
        }
        models.push_back(std::move(model));
    }
    return models;
}

std::optional<UserActionModel> LevelBotRemoteUserActionCreator::CreateUserAction() {
    if (remoteUserActionModels_.empty()) {
        ToastHistoryIsNull();
        return std::nullopt;
    }
    // After 12 steps this logs "12 is last". The cursor stays put, so every further call logs it
    // again.
    if (curStep_ >= remoteUserActionModels_.size()) {
        std::string message = std::to_string(curStep_);
        message += " is last";
        Basic::Log::LogManager::LogFatal(message, nullptr, "AutoTest", "P1");
        return std::nullopt;
    }
    const RemoteUserModel& step = remoteUserActionModels_[curStep_++];
    const auto& action = step.UserActionModel;
    // Set before the step is handed out, so the count belongs to the action being returned. A
    // magnet counts as 1 however many tiles its step lists; other types count the tiles that were
    // found, so a missing one lowers the number.
    LevelBotConfig::SetUserActionHandledTileCount(action.UserActionType == UserActionType::PropMagnet
                                                      ? 1
                                                      : static_cast<std::int32_t>(action.TargetTiles.size()));
    return action;
}

}  // namespace Corvane::LevelBot
