#pragma once
// The level bot's next action, one per call: by the strategy (a magnet instead of a tap that
// would fill the tray), from a run stored in UserActionMeta, or from a replay text. Each reads
// the game's current part when made and serves that part only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game/game_manager.h"
#include "devtools/bot/level_bot_tile_finder.h"
#include "devtools/bot/user_action.h"
#include "devtools/bot/user_action_recorder.h"

namespace Corvane::LevelBot {

class IUserActionCreator {
public:
    virtual ~IUserActionCreator() = default;
    virtual std::optional<UserActionModel> CreateUserAction() = 0;
};

class LevelBotStrategicUserActionCreator final : public IUserActionCreator {
public:
    explicit LevelBotStrategicUserActionCreator(GamePlayer::Data::Managers::GameManager& game);
    std::optional<UserActionModel> CreateUserAction() override;
    bool NeedHelp(const Data::TileData& tileData) const;

private:
    QxLib::Basic::Pattern::ServiceLocator& dataServiceLocator_;
    LevelBotTileFinder tileFinder_;
};

class LevelBotHistoricUserActionCreator final : public IUserActionCreator {
public:
    explicit LevelBotHistoricUserActionCreator(GamePlayer::Data::Managers::GameManager& game);
    std::optional<UserActionModel> CreateUserAction() override;
    std::vector<UserActionMeta> LoadUserActionMetaFromDatabase() const;

private:
    Data::TileDataList GetTileDataGroupByTileNums(const std::string& tileNums) const;

    std::string levelDupId_;
    std::map<std::int32_t, Data::TileDataPtr> originTileDataGroup_;
    std::vector<UserActionMeta> userActionMetas_;
    std::size_t curStep_ = 0;
};

class LevelBotRemoteUserActionCreator final : public IUserActionCreator {
public:
    struct RemoteUserModel {
        LevelBot::UserActionModel UserActionModel;
        std::int32_t Interval = 0;
    };

    explicit LevelBotRemoteUserActionCreator(GamePlayer::Data::Managers::GameManager& game);
    // The same over a given replay text (the stored server history always reads empty).
    LevelBotRemoteUserActionCreator(GamePlayer::Data::Managers::GameManager& game,
                                    const std::string& history);
    std::optional<UserActionModel> CreateUserAction() override;
    std::vector<RemoteUserModel> ParsePlayerHistory(const std::string& history) const;
    std::size_t StepCount() const { return remoteUserActionModels_.size(); }

private:
    std::map<std::int32_t, Data::TileDataPtr> originTileDataGroup_;
    std::vector<RemoteUserModel> remoteUserActionModels_;
    std::size_t curStep_ = 0;
};

}  // namespace Corvane::LevelBot
