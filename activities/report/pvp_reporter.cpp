/*
 * Builds the values of activity events and sends them by two routes. BaseReporter's report methods
 * hand their own values to Log, which joins them with the common and subclass values and writes
 * them to the server log; some also send an app action, chosen by Classic(). PvpEventReporter
 * takes its race values from the info, config and race record and sends them as an act over the
 * bus. Both hold references and read them when a report is made, so the referenced objects must
 * outlive the reporter and be up to date before the call.
 */
#include "activities/report/pvp_reporter.h"

#include <algorithm>
#include <cctype>

#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"
#include "remote_config/server_logs/server_log.h"

namespace ActivityCore::Report {

namespace {

using Infrastructure::ServerLogs::ServerLog;

// The search starts at 0, so a null config, null rows or an empty list give 0. Task indexes 0, 1
// and 1 give 1: the result is the highest index, not the number of rows.
std::int32_t MaxTaskIndexOf(const PVP::IPvpConfig* config) {
    const auto* rows = config ? config->GetPvpRewardRawMetas() : nullptr;
    std::int32_t max = 0;
    if (rows)
        for (const auto& row : *rows) max = std::max(max, row.taskIndex);
    return max;
}

// Outside a loop the id is reported as 0.
std::int32_t LoopIdOf(const Core::Interface::IInfo& info) {
    const auto loop = info.GetLoopInfo();
    return loop ? loop->Id : 0;
}

}  // namespace

Corvane::ServerData::ServerLogic::ActivityRelated::ActivityReporterHelper ClientReporterHelper() {
    return Corvane::ServerData::ServerLogic::ActivityRelated::ActivityReporterHelper(
        {[] { return TileProvider::GetCurrentLevel(); }, [] { return TileProvider::GetLevelCostDict(); }});
}

// These three values are read once, so later changes to them do not show in the logged events.
// Difficulty cannot be stored here too: during base construction the virtual call would reach
// BaseReporter's own version and give -1.
BaseReporter::BaseReporter(Core::Interface::IInfo& info, IRecord& record, const PVP::IPvpConfig* pvpConfig)
    : _info(info), _record(record), _pvpConfig(pvpConfig), _helper(ClientReporterHelper()) {
    _commonDict.Set("name", info.Name());
    _commonDict.Set("classic", info.Classic());
    _commonDict.Set("max_task_index", GetMaxTaskIndex());
}

std::int32_t BaseReporter::GetLoopId() const {
    return LoopIdOf(_info);
}

std::int32_t BaseReporter::GetMaxTaskIndex() const {
    return MaxTaskIndexOf(_pvpConfig);
}

Logic::Dictionary BaseReporter::GetCommonDict() {
    Logic::Dictionary values = _commonDict;
    values.Set("loop_id", GetLoopId());
    values.Set("begin_times", _info.GetRepeatJoinCount());
    values.Set("difficulty", GetDifficulty());
    return values;
}

// Difficulty and unique fields are asked for again at each event, so a rank that changes between
// two events shows in the second.
void BaseReporter::Log(const std::string& eventName, const Logic::Dictionary& own) {
    Logic::Dictionary values = GetCommonDict();
    for (const auto& entry : own) values.Set(entry.key, entry.value);
    for (const auto& entry : GetUniqueFields()) values.Set(entry.key, entry.value);
    ServerLog::Log(Infrastructure::ServerLogs::ES, eventName, values);
}

// The start level is stored under the activity id, and ReportActivityEnd uses the same id to get
// the levels and cost passed since. Without this call first, the end event would have no start
// from this run to count from.
void BaseReporter::ReportActivityBegin(std::int32_t taskIndex) {
    _helper.RecordStartLevel(_info.ActivityId());
    Log(ReportConst::ActivityBegin, {{"task_index", taskIndex}});
    if (_info.Classic() == 1) ServerLog::LogABAppAction("activity_pvp_begin", 1);
}

void BaseReporter::ReportActivityCompleteTask(std::int32_t taskIndex) {
    Log(ReportConst::ActivityCompleteTask, {{"task_index", taskIndex}});
    if (_info.Classic() == 0) ServerLog::LogABAppAction("activity_pve_task_complete", taskIndex);
}

void BaseReporter::ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType) {
    Log(ReportConst::ActivityGetReward, {{"task_index", taskIndex}, {"reward_type", rewardType}});
}

// `rank` goes only to the app action. The logged event carries a rank only when GetUniqueFields
// supplies one, as PvpReporter does.
void BaseReporter::ReportActivityEnd(std::int32_t taskIndex, std::int32_t rank) {
    const auto [levels, cost] = _helper.GetPassedLevelsAndTotalLevelCost(_info.ActivityId());
    Log(ReportConst::ActivityEnd, {{"task_index", taskIndex},
                                   {"level_sum", levels},
                                   {"cost_sum", cost},
                                   {"score_sum", _record.TotalItemCount()}});
    if (_info.Classic() == 1) ServerLog::LogABAppAction("activity_pvp_end", rank);
}

void BaseReporter::ReportActivityFinish(std::int32_t taskIndex) {
    Log(ReportConst::ActivityFinish, {{"task_index", taskIndex}});
}

void BaseReporter::ReportActivityPopupShow(const std::string& eventName, std::int32_t taskIndex) {
    Log(eventName, {{"task_index", taskIndex}});
}

// Skips Log, so this event has no difficulty, begin_times, max_task_index or unique fields. The
// start count is the number of finish records plus one: with 3 records this start is reported as
// 4.
void BaseReporter::ReportActivityStart() {
    Logic::Dictionary values;
    values.Set("name", _info.Name());
    values.Set("classic", _info.Classic());
    values.Set("loop_id", GetLoopId());
    values.Set("lt_activity_start_times", static_cast<std::int32_t>(_record.LoadFinishInfo().size()) + 1);
    ServerLog::Log(Infrastructure::ServerLogs::ES, ReportConst::ActivityStart, values);
}

std::int32_t PvpEventReporter::GetLoopId() const {
    return LoopIdOf(_info);
}

std::int32_t PvpEventReporter::GetMaxTaskIndex() const {
    return MaxTaskIndexOf(&_iPvpConfig);
}

// The race end event starts from these same values, read afresh at the end, so the record's race
// counts must not move on to the next race before the end is reported.
Logic::Dictionary PvpEventReporter::RaceStartValues(std::int32_t taskIndex) const {
    Logic::Dictionary values;
    values.Set("name", _info.Name());
    values.Set("classic", _info.Classic());
    values.Set("loop_id", GetLoopId());
    values.Set("task_index", taskIndex);
    values.Set("max_task_index", GetMaxTaskIndex());
    values.Set("difficulty", _iPvpRecord.GetDifficulty());
    values.Set("lt_race_start_times", _iPvpRecord.GetLifeRacingStartCount());
    values.Set("race_start_times", _iPvpRecord.GetLoopRaceStartCount());
    return values;
}

void PvpEventReporter::Send(const std::string& eventName, Logic::Dictionary values) {
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;  // the strategy side is reached only through the bus
    Zur::ZurActActivityLog act;
    act.activityId = _info.ActivityId();
    act.eventName = eventName;
    for (const auto& entry : values) act.eventValues[entry.key] = entry.value;
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kWaitSeconds, nullptr);
}

void PvpEventReporter::ReportActivityRaceStart(std::int32_t taskIndex) {
    Send(ReportConst::ActivityRaceStart, RaceStartValues(taskIndex));
}

void PvpEventReporter::ReportActivityRaceEnd(std::int32_t taskIndex, const std::string& source,
                                             std::int32_t rank) {
    Logic::Dictionary values = RaceStartValues(taskIndex);
    std::string reason = source;
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    std::transform(reason.begin(), reason.end(), reason.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The race's start level and cost must already be in the record. A start at level 40 and cost
    // 100, with 46 and 130 now, gives level_sum 6 and cost_sum 30; score_sum repeats the 6.
    const std::int32_t levels = TileProvider::GetCurrentLevel() - _iPvpRecord.GetRaceStartLevel();
    values.Set("race_end_reason", reason);
    values.Set("rank", rank);
    values.Set("level_sum", levels);
    values.Set("cost_sum", TileProvider::GetLevelCost() - _iPvpRecord.GetRacingStartLevelCost());
    values.Set("score_sum", levels);
    Send(ReportConst::ActivityRaceEnd, std::move(values));
}

}  // namespace ActivityCore::Report
