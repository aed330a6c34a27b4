#pragma once
// The logic script of the race statistics module: the game tells its race-change observer when
// an activity's loop starts and when a race starts and ends.
#include <cstdint>

#include "modules/app/open/zur_logic_script.h"

namespace Corvane::Activities {

class IActivityRaceChangeObserver {
public:
    virtual ~IActivityRaceChangeObserver() = default;
    virtual void OnLoopStart(std::int32_t activityId) = 0;
    virtual void OnRaceStart(std::int32_t activityId) = 0;
    virtual void OnRaceEnd(std::int32_t activityId, bool win) = 0;
};

class IActivityRaceStatsLogicScript : public virtual Zur::IZurLogicScript<> {
public:
    // Null while the module keeps no statistics.
    virtual IActivityRaceChangeObserver* RaceChangeObserver() = 0;
};

}  // namespace Corvane::Activities
