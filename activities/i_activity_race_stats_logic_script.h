#pragma once
// The logic script of the race statistics module: the game tells its race-change observer when
// an activity's loop starts and when a race starts and ends.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "modules/app/open/zur_logic_script.h"

namespace Corvane::Activities {

class IActivityRaceChangeObserver {
public:
    virtual ~IActivityRaceChangeObserver() = default;
    virtual void OnLoopStart(std::int32_t activityId) = 0;
    virtual void OnRaceStart(std::int32_t activityId) = 0;
    virtual void OnRaceEnd(std::int32_t activityId, bool win) = 0;
};

// One activity's race statistics.
class IRaceRecordGetter {
public:
    virtual ~IRaceRecordGetter() = default;
    virtual std::int32_t ActivityId() const = 0;
    virtual std::int32_t LtRaceCount() const = 0;
    virtual std::int32_t LtWinCount() const = 0;
    virtual std::int32_t LtFailCount() const = 0;
    virtual std::int32_t LoopRaceCount() const = 0;
    virtual std::int32_t LoopWinCount() const = 0;
    virtual std::int32_t LoopFailCount() const = 0;
    // 1 after a won race, 0 after a lost one.
    virtual std::int32_t LtContinuousStatus() const = 0;
    virtual std::int32_t LtContinuousCount() const = 0;
    virtual bool IsInRace() const = 0;
};

class IDataQueryService {
public:
    virtual ~IDataQueryService() = default;
    // One record per activity that has one.
    virtual std::vector<std::shared_ptr<const IRaceRecordGetter>> GetAllRecords() const = 0;
    // Whether the activity's last race was won, and how many races in a row ended the same way.
    virtual std::pair<bool, std::int32_t> GetRecentlyRaceInfo(std::int32_t activityId) const = 0;
    // The activity's record; none when there is none to keep.
    virtual std::shared_ptr<const IRaceRecordGetter> GetRecord(std::int32_t activityId) const = 0;
};

class IActivityRaceStatsLogicScript : public virtual Zur::IZurLogicScript<> {
public:
    // Null while the module keeps no statistics.
    virtual IActivityRaceChangeObserver* RaceChangeObserver() = 0;
    // Null while the module keeps no statistics.
    virtual IDataQueryService* GetStatsService() = 0;
};

}  // namespace Corvane::Activities
