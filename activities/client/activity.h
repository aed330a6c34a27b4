#pragma once
// A first-generation client activity's meta (ActivityMeta: its basic row and loop windows) and
// live state (Activity: the joined loop, state and cycle, kept in its record's loop record).
// The events' info objects decide the state; Activity keeps and saves it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/client/activity_clock.h"
#include "activities/client/activity_core.h"
#include "activities/client/record.h"

namespace ActivityCore::Core {

using Corvane::Activities::ActivityState;

class ActivityMeta {
public:
    ActivityMeta(const Raw::ActivityBasicRawMeta& basic,
                 std::vector<std::shared_ptr<ActivityLoopMeta>> loops);

    std::int32_t ActivityId() const { return _activityId; }
    const std::string& Name() const { return _name; }
    std::int32_t Classic() const { return _classic; }
    std::int32_t StartLevel() const { return _startLevel; }
    const std::string& UiType() const { return _uiType; }
    bool IsSwitchOnByServer() const { return _switch; }
    bool IsSwitchOn() const { return IsSwitchOnByLevel() && _switch; }
    bool IsSwitchOnByLevel() const;
    bool IsNowStartLevel() const;
    // The first loop, in row order, that runs now.
    std::shared_ptr<ActivityLoopMeta> GetCurrentLoop() const;
    bool IsInLoop() const { return GetCurrentLoop() != nullptr; }
    const std::vector<std::shared_ptr<ActivityLoopMeta>>& LoopMetas() const { return _loops; }

private:
    std::int32_t _activityId;
    std::string _name;
    std::int32_t _classic;
    std::int32_t _startLevel;
    bool _switch;
    std::string _uiType;
    std::vector<std::shared_ptr<ActivityLoopMeta>> _loops;
};

class Activity {
public:
    // Loads the joined loop from the record; a loop text that does not read is logged
    // ("LoadRecordFromDisk fail", P1) and the activity starts over from NotEnable.
    Activity(const Interface::IConfig& config, IRecord& record);

    const ActivityMeta& Meta() const { return _meta; }
    const ActivityLoopInfo* LoopInfo() const { return _loopInfo ? &*_loopInfo : nullptr; }
    ActivityState State() const { return _state; }
    std::int32_t CurMainCycleIndex() const { return _curMainCycleIndex; }

    void ChangeToState(ActivityState state, const ActivityLoopMeta& loop);
    void ChangeToState(ActivityState state);
    void ClearJoinInfo();
    void RecordHasFinishedLoop();
    bool HasFinishedLoop(const ActivityLoopMeta& loopMeta) const;
    std::int32_t GetRepeatJoinCount() const;
    void UpdateStartTime(const DateTime& dateTime);
    void UpdateEndTime(const DateTime& dateTime);

private:
    void Load();
    void Save();

    IRecord& _record;
    ActivityMeta _meta;
    std::optional<ActivityLoopInfo> _loopInfo;
    ActivityState _state = ActivityState::NotEnable;
    std::int32_t _curMainCycleIndex = 0;
};

}  // namespace ActivityCore::Core
