#pragma once
// The star chests' rules over their record: stars of won levels fill a chain of chests (the PvE
// rows in task-index order), overflow carries into the next chest, and after the last chest the
// last one fills again. Filled chests are claimed all together, in fill order.
//
// Rows with a requirement of 0 or less are left out (logged), and the chain ends at the first gap
// in the task indexes, so no fill can loop without end.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "activities/client/activity_core_types.h"
#include "activities/contests/star_chest/collect_star_record.pb.h"

namespace ActivityCollectStar {

struct InputDataLevel {
    InputDataLevel(std::int32_t level, std::int32_t timeLeft, std::int32_t levelDuration,
                   std::int32_t addStarNum)
        : Level(level), TimeLeft(timeLeft), LevelDuration(levelDuration), AddStarNum(addStarNum) {}
    std::int32_t Level;
    std::int32_t TimeLeft;
    std::int32_t LevelDuration;
    std::int32_t AddStarNum;
};

class ICollectStarData {
public:
    virtual ~ICollectStarData() = default;
    virtual std::int32_t GetCurProgress() const = 0;
    virtual std::int32_t GetTargetProgress() const = 0;
};

class CollectStarData final : public ICollectStarData {
public:
    using Row = ActivityCore::Raw::PveRewardRawMeta;

    CollectStarData(Pb::CollectStarRecord* record, std::vector<Row> rows);

    std::int32_t GetCurProgress() const override { return _record->usestarnum(); }
    std::int32_t GetTargetProgress() const override;

    // Adds the stars and fills chests; the fill steps land in AddProgress.
    void OnCollectStarNum(std::int32_t stars);
    // Task indexes of the filled chests not yet claimed, in fill order.
    std::vector<std::int32_t> UnclaimedTasks() const;
    // The free reward text of a task index; empty when none.
    std::string RewardOf(std::int32_t taskIndex) const;
    void MarkClaimed(const std::vector<std::int32_t>& tasks);
    std::int32_t FirstTask() const {
        return _sortedAllReward.empty() ? 0 : _sortedAllReward.front().taskIndex;
    }
    std::int32_t LastTask() const { return _sortedAllReward.empty() ? 0 : _sortedAllReward.back().taskIndex; }
    bool HasChests() const { return !_sortedAllReward.empty(); }

    std::int32_t RemainingTime = 0;
    std::int32_t LevelDuration = 0;
    std::int32_t AddStarNum = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> AddProgress;

private:
    std::int32_t CurrentTask() const;
    const Row* RowOf(std::int32_t taskIndex) const;

    Pb::CollectStarRecord* _record;
    std::vector<Row> _sortedAllReward;
};

}  // namespace ActivityCollectStar
