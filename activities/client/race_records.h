/*
 * Typed parts over one protobuf message each, all built on RecordPart. The getters read the
 * message directly, so they show whatever was last written or parsed into it. Message() hands out
 * that same object, which is how an owner can nest or fill it. The owner must set the mark-dirty
 * action on each part before recording: RecordPart skips an empty action, and the change would
 * then leave the owner looking unchanged.
 */
#pragma once
// The parts of the second-generation race records. Each keeps its message and calls its owner's
// mark-dirty action after every recording operation; the owner nests the messages in its own.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "activities/client/activity_core_types.h"
#include "activities/client/activity_records.pb.h"
#include "activities/client/record.h"

namespace ActivityCore::V2 {

class StateRecord : public RecordPart<Pb::StateRecord> {
public:
    // The cast checks no range, so a stored number without a matching enumerator comes back as it
    // is, and a switch over the state must allow for it.
    Enum::ActivityStateV2 GetActivityState() const {
        return static_cast<Enum::ActivityStateV2>(data_._activitystate());
    }
    void RecordActivityState(Enum::ActivityStateV2 state);
};

class TimeRecord : public RecordPart<Pb::TimeRecord> {
public:
    // Touching the nested message makes it present from construction, so a part that has recorded
    // no loop still writes it. Parsing into the part clears the message first, and presence then
    // depends on the bytes.
    TimeRecord() { data_.mutable__looptimerecord(); }
    // (cycle index, loop text)
    std::pair<std::int32_t, std::string> LoadLoopTimeRecord() const;
    void RecordLoopTimeRecord(std::int32_t mainCycleIndex, const std::string& activityLoopStr);
    std::vector<FinishInfo> LoadLoopFinishInfo() const;
    void RecordLoopFinishedInfo(std::int32_t mainCycleIndex, std::int32_t activityLoopId,
                                const std::string& startTimeString);
};

class LifeInfoRecord : public RecordPart<Pb::LifeInfoRecord> {
public:
    std::int32_t GetActivityStartCount() const { return data_._lifeactivitystartcount(); }
    void RecordActivityStartCount();
    std::int32_t GetLifeRacingStartCount() const { return data_._liferacestartcount(); }
    void RecordLifeRacingStartCount();
};

class SingleLoopRecord : public RecordPart<Pb::SingleLoopRecord> {
public:
    std::int32_t GetLoopRaceStartCount() const { return data_._loopracestartcount(); }
    std::int32_t GetLoopRaceWinCountLimit() const { return data_._loopracewincountlimit(); }
    std::int32_t GetLoopRaceWonCount() const { return data_._loopracewoncount(); }
    void RecordLoopRaceStartCount();
    void RecordLoopRaceWinCountLimit(std::int32_t limit);
    void RecordLoopRaceWonCount();
    void Clear();
};

class RaceCommonRecord : public RecordPart<Pb::RaceCommonRecord> {
public:
    std::int32_t GetRacingStartLevelCost() const { return data_._racingstartlevelcost(); }
    std::int32_t GetRacingStartLevel() const { return data_._racingstartlevel(); }
    float GetDifficulty() const { return data_._difficulty(); }
    void RecordRaceStartLevelCost(std::int32_t cost);
    void RecordRaceStartLevel(std::int32_t level);
    void RecordDifficulty(float difficulty);
    void Clear();
};

}  // namespace ActivityCore::V2
