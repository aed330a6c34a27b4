/*
 * Builds the analytics events for activity start, race start and race end as dictionaries and
 * sends each one at once. The constructor prepares the fields common to all; each report copies
 * them, adds the loop id and counters read at that moment, and passes the result to Send. Both
 * race reports share RaceFields, and the end report adds the differences between the host's
 * present totals and the race's recorded start values.
 */
#include "activities/client/activity_events_reporter.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"

namespace ActivityCore::V2::Component {

namespace {

// Reports go out whether or not the hosts are up; a missing host counts as 0.
std::int32_t HostInt(std::int32_t (*read)()) {
    // Catches what the host facade throws before Initialize or for a null host. An exception that
    // is not a std::logic_error passes through to the caller.
    try {
        return read();
    } catch (const std::logic_error&) {
        return 0;
    }
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Send(const char* name, const Logic::Dictionary& fields) {
    ::Infrastructure::ServerLogs::ServerLog::Log(::Infrastructure::ServerLogs::ES, name, fields);
}

}  // namespace

// The life record is held by reference and must outlive the reporter. Name and classic are read
// once here, so a later change of the row does not reach the reports; without a row they are empty
// and 0.
ActivityEventsReporter::ActivityEventsReporter(const Core::Config& config,
                                               std::function<std::int32_t()> getLoopIdFunc,
                                               const LifeInfoRecord& lifeTimeRecorder)
    : getLoopId_(std::move(getLoopIdFunc)), lifeTimeRecorder_(lifeTimeRecorder) {
    const auto* basic = config.GetActivityRawMeta();
    common_.Set("name", Logic::Object(basic ? basic->activityName : std::string()));
    common_.Set("classic", Logic::Object(basic ? basic->classic : 0));
}

void ActivityEventsReporter::ReportActivityStart() const {
    Logic::Dictionary fields = common_;
    fields.Set("loop_id", Logic::Object(getLoopId_ ? getLoopId_() : 0));
    // Read through the reference now: the count includes this start only if
    // RecordActivityStartCount has already run.
    fields.Set("lt_activity_start_times", Logic::Object(lifeTimeRecorder_.GetActivityStartCount()));
    Send("activity_start", fields);
}

Logic::Dictionary ActivityEventsReporter::RaceFields(const RaceCommonRecord& raceCommonRecord,
                                                     const SingleLoopRecord& loopRecorder,
                                                     std::int32_t taskIndex,
                                                     std::int32_t maxTaskIndex) const {
    // Works on a copy so that one report's fields do not stay in common_ for the next.
    Logic::Dictionary fields = common_;
    fields.Set("loop_id", Logic::Object(getLoopId_ ? getLoopId_() : 0));
    fields.Set("task_index", Logic::Object(taskIndex));
    fields.Set("max_task_index", Logic::Object(maxTaskIndex));
    fields.Set("difficulty", Logic::Object(raceCommonRecord.GetDifficulty()));
    fields.Set("lt_race_start_times", Logic::Object(lifeTimeRecorder_.GetLifeRacingStartCount()));
    fields.Set("race_start_times", Logic::Object(loopRecorder.GetLoopRaceStartCount()));
    return fields;
}

void ActivityEventsReporter::ReportActivityRaceStart(const RaceCommonRecord& raceCommonRecord,
                                                     const SingleLoopRecord& loopRecorder,
                                                     std::int32_t taskIndex,
                                                     std::int32_t maxTaskIndex) const {
    Send("activity_race_start", RaceFields(raceCommonRecord, loopRecorder, taskIndex, maxTaskIndex));
}

void ActivityEventsReporter::ReportActivityRaceEnd(const RaceCommonRecord& raceCommonRecord,
                                                   const SingleLoopRecord& loopRecorder,
                                                   std::int32_t taskIndex, std::int32_t maxTaskIndex,
                                                   std::int32_t rank, const std::string& source) const {
    // The start values are subtracted, so the race record must not be cleared before this report.
    // From level 40 and cost 100 to level 43 and cost 112, level_sum and score_sum are 3 and
    // cost_sum is 12.
    const std::int32_t levels =
        HostInt(&TileProvider::GetCurrentLevel) - raceCommonRecord.GetRacingStartLevel();
    Logic::Dictionary fields = RaceFields(raceCommonRecord, loopRecorder, taskIndex, maxTaskIndex);
    fields.Set("rank", Logic::Object(rank));
    fields.Set("level_sum", Logic::Object(levels));
    fields.Set("cost_sum", Logic::Object(HostInt(&TileProvider::GetLevelCost) -
                                         raceCommonRecord.GetRacingStartLevelCost()));
    fields.Set("score_sum", Logic::Object(levels));
    fields.Set("race_end_reason", Logic::Object(Lower(source)));
    Send("activity_race_end", fields);
}

}  // namespace ActivityCore::V2::Component
