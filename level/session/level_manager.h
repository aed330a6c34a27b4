#pragma once
// The level manager facade: every operation forwards to the bound level manager.
//
// Until a manager is bound (Init), it answers as a stand-in: the current level from the player
// state, a level's list row from the level list (every level still has a next one), no value-test
// levels, no level infos, and the booking operations do nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "core/pattern/singleton.h"
#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "level/progress/level_type.h"
#include "state/rules/rules_activities.h"

namespace Corvane::Home::Level {

namespace LevelMgr {
class LevelBaseMgr;
}

class LevelManager : public QxLib::Basic::Pattern::Singleton<LevelManager> {
public:
    LevelManager() = default;

    // The player's current level ("level.current_level"), counted from 1; 1 before the player
    // state is loaded.
    std::int32_t GetCurrentLevelIndex() const;
    std::int32_t GetCurrentLevelIndexFromZero() const { return GetCurrentLevelIndex() - 1; }
    // Whether a level after the current one is configured.
    bool HasNextLevel() const;
    // 1 when the current level is a value-test level, else 0.
    std::int32_t IsTestLevel() const;
    // The row of the client level list ("config_level_list") at this position, in table order;
    // none (and a log line) past its end or before the tables are read.
    std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(std::int32_t indexFromZero) const;

    // Binds the manager, runs its Init and marks the facade inited; once, at start-up.
    void Init(std::shared_ptr<LevelMgr::LevelBaseMgr> levelBaseMgr);
    bool Inited() const { return inited_; }
    LevelMgr::LevelBaseMgr* BoundManager() const { return mgr_.get(); }

    // The current level's info; none past the last level.
    std::shared_ptr<LevelInfo> GetCurrentLevelId() const;
    std::shared_ptr<LevelInfo> GetLevelInfoByIndex(std::int32_t indexFromZero) const;
    Level::LevelType GetLevelTypeByIndex(std::int32_t indexFromZero) const;
    std::shared_ptr<const IConfigLevelRawMeta> GetLevelRawMeta(std::int32_t indexFromZero) const;
    std::int32_t GetTotalLevelCount() const;
    void PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount);

    // Books a won level: coins picked up, the level's coin reward, its stars and the model the
    // user-state action "level_pass_with_coin" takes.
    void FinishCurrentLevel(std::int32_t collectCoin, std::int32_t levelCoin, std::int32_t levelStar,
                            const ServerData::Requests::ActivityRelated::LevelPassUpdateModel& updateModel);
    void FailedCurrentLevel();
    void OnDurnelLevelFailed();
    std::int32_t GetPlayCount() const;
    void RecordPlayCount();
    std::int32_t GetUserAvgCost() const;
    std::int32_t LevelStarAsset() const;

private:
    std::shared_ptr<LevelMgr::LevelBaseMgr> mgr_;
    bool inited_ = false;
};

}  // namespace Corvane::Home::Level
