/*
 * Writes the recorded parts of a race: its state, bound loop, finished loops, counters and start
 * values. Each Record or Clear method sets its fields in data_ and then calls Changed() once, so
 * the call comes after the update is complete; a new setter has to do the same. The load methods
 * return copies.
 */
#include "activities/client/race_records.h"

namespace ActivityCore::V2 {

void StateRecord::RecordActivityState(Enum::ActivityStateV2 state) {
    // Stored as the enum's number, Racing as 20, so renumbering the enum would change the meaning
    // of existing records.
    data_.set__activitystate(static_cast<std::int32_t>(state));
    Changed();
}

std::pair<std::int32_t, std::string> TimeRecord::LoadLoopTimeRecord() const {
    return {data_._looptimerecord().maincycleindex(), data_._looptimerecord().activityloopstr()};
}

void TimeRecord::RecordLoopTimeRecord(std::int32_t mainCycleIndex, const std::string& activityLoopStr) {
    auto* loop = data_.mutable__looptimerecord();
    loop->set_maincycleindex(mainCycleIndex);
    loop->set_activityloopstr(activityLoopStr);
    Changed();
}

std::vector<FinishInfo> TimeRecord::LoadLoopFinishInfo() const {
    std::vector<FinishInfo> infos;
    for (const auto& info : data_._finishedinfos())
        infos.emplace_back(info.maincycleindex(), info.activityloopid(), info.starttimestring());
    return infos;
}

void TimeRecord::RecordLoopFinishedInfo(std::int32_t mainCycleIndex, std::int32_t activityLoopId,
                                        const std::string& startTimeString) {
    // Appends without looking for an equal entry: recording the same loop twice gives two entries.
    auto* info = data_.add__finishedinfos();
    info->set_maincycleindex(mainCycleIndex);
    info->set_activityloopid(activityLoopId);
    info->set_starttimestring(startTimeString);
    Changed();
}

// Nothing here resets the life counts; SingleLoopRecord::Clear leaves them as they are.
void LifeInfoRecord::RecordActivityStartCount() {
    data_.set__lifeactivitystartcount(data_._lifeactivitystartcount() + 1);
    Changed();
}

void LifeInfoRecord::RecordLifeRacingStartCount() {
    data_.set__liferacestartcount(data_._liferacestartcount() + 1);
    Changed();
}

void SingleLoopRecord::RecordLoopRaceStartCount() {
    data_.set__loopracestartcount(data_._loopracestartcount() + 1);
    Changed();
}

void SingleLoopRecord::RecordLoopRaceWinCountLimit(std::int32_t limit) {
    // Only stores the limit; RecordLoopRaceWonCount counts on without comparing against it.
    data_.set__loopracewincountlimit(limit);
    Changed();
}

void SingleLoopRecord::RecordLoopRaceWonCount() {
    data_.set__loopracewoncount(data_._loopracewoncount() + 1);
    Changed();
}

void SingleLoopRecord::Clear() {
    data_.set__loopracestartcount(0);
    data_.set__loopracewincountlimit(0);
    data_.set__loopracewoncount(0);
    Changed();
}

void RaceCommonRecord::RecordRaceStartLevelCost(std::int32_t cost) {
    data_.set__racingstartlevelcost(cost);
    Changed();
}

void RaceCommonRecord::RecordRaceStartLevel(std::int32_t level) {
    data_.set__racingstartlevel(level);
    Changed();
}

void RaceCommonRecord::RecordDifficulty(float difficulty) {
    data_.set__difficulty(difficulty);
    Changed();
}

// Sets the start values to 0, so a race-end report built after this would give whole totals
// instead of differences.
void RaceCommonRecord::Clear() {
    data_.set__racingstartlevelcost(0);
    data_.set__racingstartlevel(0);
    data_.set__difficulty(0);
    Changed();
}

}  // namespace ActivityCore::V2
