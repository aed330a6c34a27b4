#pragma once
// The analytics reports of a second-generation race, sent to the ES platform only. Every report
// starts with the event's common fields ("name", "classic" of its server row) and then its own.
//
//   ActivityEventsReporter reporter(config, [this] { return timer.GetLoopId(); }, life);
//   reporter.ReportActivityRaceEnd(common, loop, 1, 1, rank, "Win");  // "race_end_reason": "win"
#include <cstdint>
#include <functional>
#include <string>

#include "activities/client/activity_core.h"
#include "activities/client/race_records.h"
#include "core/logic/object.h"

namespace ActivityCore::V2::Component {

class ActivityEventsReporter {
public:
    ActivityEventsReporter(const Core::Config& config, std::function<std::int32_t()> getLoopIdFunc,
                           const LifeInfoRecord& lifeTimeRecorder);

    void ReportActivityStart() const;
    void ReportActivityRaceStart(const RaceCommonRecord& raceCommonRecord,
                                 const SingleLoopRecord& loopRecorder, std::int32_t taskIndex,
                                 std::int32_t maxTaskIndex) const;
    // The level and cost sums are taken from the host now, against the race's start values.
    void ReportActivityRaceEnd(const RaceCommonRecord& raceCommonRecord, const SingleLoopRecord& loopRecorder,
                               std::int32_t taskIndex, std::int32_t maxTaskIndex, std::int32_t rank,
                               const std::string& source) const;

private:
    Logic::Dictionary RaceFields(const RaceCommonRecord& raceCommonRecord,
                                 const SingleLoopRecord& loopRecorder, std::int32_t taskIndex,
                                 std::int32_t maxTaskIndex) const;

    Logic::Dictionary common_;
    std::function<std::int32_t()> getLoopId_;
    const LifeInfoRecord& lifeTimeRecorder_;
};

}  // namespace ActivityCore::V2::Component
