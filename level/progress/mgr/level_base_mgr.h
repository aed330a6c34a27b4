#pragma once
// The level manager behind the level facade: books what happens to the current level (won,
// lost, entered), prepares the rewards of a win as pending bonuses, keeps the player's average
// level cost at hand and starts template pre-downloads. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "level/progress/level_info.h"
#include "level/progress/level_raw_meta.h"
#include "level/progress/level_type.h"
#include "state/rules/rules_activities.h"

namespace Corvane::Home::Level::LevelMgr {

class LevelBaseMgr {
public:
    using LevelPassUpdateModel = ServerData::Requests::ActivityRelated::LevelPassUpdateModel;
    // The part of the level the board is on (0 for the first), or none outside a level.
    using CurPartIndexSource = std::function<std::int32_t()>;

    virtual ~LevelBaseMgr() = default;

    void Init();
    std::int32_t GetCurrentLevelIndex() const;
    std::int32_t GetCurrentLevelIndexFromZero() const { return GetCurrentLevelIndex() - 1; }
    std::shared_ptr<LevelInfo> GetCurrentLevelId() const;

    // Books a won level: coins picked up, the level's coin reward, its stars and the model of
    // the user-state action. A step that fails is logged and the rest still run, so the win is
    // always booked.
    void FinishCurrentLevel(std::int32_t collectCoin, std::int32_t levelCoin, std::int32_t levelStar,
                            const LevelPassUpdateModel& updateModel);
    void FailedCurrentLevel();
    // The local effects of a loss, without the user-state action.
    void OnDurnelLevelFailed();
    std::int32_t GetPlayCount() const;
    // Counts an entry of the current level, only at its first part.
    void RecordPlayCount();
    std::int32_t GetUserAvgCost() const { return userLevelAvgCost_; }

    // Where RecordPlayCount learns the board's part; without one, every call counts.
    static void SetCurPartIndexSource(CurPartIndexSource source);

    virtual void InitBasicInfo() = 0;
    virtual void ValueTestRecordFinish() = 0;
    virtual void PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount) = 0;
    virtual std::int32_t TotalLevelCount() const = 0;
    virtual bool HasNextLevel() const = 0;
    virtual bool IsTestLevel() const = 0;
    virtual std::shared_ptr<LevelInfo> GetLevelInfoByIndex(std::int32_t indexFromZero) const = 0;
    virtual Level::LevelType GetLevelTypeByIndex(std::int32_t indexFromZero) const = 0;
    virtual std::shared_ptr<const IConfigLevelListRawMeta> GetLevelListRawMeta(
        std::int32_t indexFromZero) const = 0;
    virtual std::shared_ptr<const IConfigLevelRawMeta> GetLevelRawMeta(std::int32_t indexFromZero) const = 0;
    virtual std::int32_t GetLevelRewardStarAsset() const = 0;

private:
    void PrepareReward(std::int32_t coinCount, std::int32_t starCount);
    void RefreshUserLevelAvgCost();
    void SendLevelCompleteAct();

    std::int32_t userLevelAvgCost_ = 0;
};

}  // namespace Corvane::Home::Level::LevelMgr
