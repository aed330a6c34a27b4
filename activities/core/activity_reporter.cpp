/*
 * Turns what happens in an activity into analytics, as ES log events through ServerLog and as acts
 * on the Zur bus. A begin report saves the player's level in a preference, and the end report
 * reads it back to work out the levels passed and their cost, so begin has to come first. The race
 * reporter takes its starting values from the persisted race record instead, and sends a log act
 * ahead of the plain act. Where an info, meta, loop or record is missing, defaults such as 0 fill
 * the fields and the report still goes out.
 */
#include "activities/core/activity_reporter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::ServerLogic::ActivityRelated {

namespace {

using Infrastructure::ServerLogs::ServerLog;
using QxFramework::QxPreferences;

std::int32_t CurrentLevel() {
    const auto* root = Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

// Accepts the text only if the whole of it is one int32. Parsing "12a" stops at the "a", so ptr is
// not at the end and the text is refused; empty text and numbers out of range are refused too.
bool ReadInt(std::string_view text, std::int32_t& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// (type, level) of a well-formed entry.
std::optional<std::pair<std::int32_t, std::int32_t>> ReadEntry(std::string_view entry) {
    // The first connector splits the entry, so "7-40" reads as type 7, level 40. A negative type
    // would leave the first part empty, and the entry would be rejected.
    const auto at = entry.find(ActivityReporterHelper::Connector);
    if (at == std::string_view::npos) return std::nullopt;
    std::int32_t type = 0;
    std::int32_t level = 0;
    if (!ReadInt(entry.substr(0, at), type) || !ReadInt(entry.substr(at + 1), level)) return std::nullopt;
    return std::make_pair(type, level);
}

// Without a bus the act is dropped silently, so the reporters need no check of their own.
template <class T>
void Act(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

std::int32_t ClassicOf(const std::shared_ptr<Activity::System::Interface::IInfo>& info) {
    const auto meta = info ? info->GetMeta() : nullptr;
    return meta ? meta->Classic : 0;
}

}  // namespace

// Keeps only the pieces that ReadEntry accepts, which is why callers may dereference its result
// for these entries without a check.
std::vector<std::string> ActivityReporterHelper::GetSavedLevels() const {
    std::vector<std::string> entries;
    const std::string saved = QxPreferences::GetString(KeyActivityEndInfoRecorder, "");
    std::size_t from = 0;
    // With "3-12|7-40" the first cut is at 4 and from becomes 5; the second finds no separator,
    // takes the size, 9, and from becomes 10, which ends the loop. A trailing separator gives one
    // more, empty piece, which ReadEntry refuses.
    while (from <= saved.size() && !saved.empty()) {
        std::size_t at = saved.find(Separator, from);
        if (at == std::string::npos) at = saved.size();
        const std::string entry = saved.substr(from, at - from);
        if (ReadEntry(entry)) entries.push_back(entry);
        from = at + 1;
    }
    return entries;
}

// Rewrites the whole list with the type's old entry taken out and the new one appended. At level
// 20, recording type 3 turns "3-12|7-40" into "7-40|3-20".
void ActivityReporterHelper::RecordStartLevel(std::int32_t activityType) {
    auto entries = GetSavedLevels();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (ReadEntry(*it)->first == activityType) {
            // The erase invalidates the iterator, so the loop has to end here.
            entries.erase(it);
            break;
        }
    entries.push_back(std::to_string(activityType) + Connector + std::to_string(Level()));
    std::string joined;
    for (const auto& entry : entries) {
        if (!joined.empty()) joined += Separator;
        joined += entry;
    }
    QxPreferences::SetString(KeyActivityEndInfoRecorder, joined);
}

std::int32_t ActivityReporterHelper::GetStartLevel(std::int32_t activityType) const {
    for (const auto& entry : GetSavedLevels()) {
        const auto read = ReadEntry(entry);
        if (read->first == activityType) return read->second;
    }
    return 0;
}

// Counts the levels after the start, up to and including the current one. From 12 to 15 it returns
// 3 and the summed costs of levels 13, 14 and 15; a level without a cost entry still counts as
// passed but adds no cost.
std::pair<std::int32_t, std::int32_t> ActivityReporterHelper::GetPassedLevelsAndTotalLevelCost(
    std::int32_t activityType) const {
    const std::int32_t start = GetStartLevel(activityType);
    const std::int32_t current = Level();
    if (start >= current) return {0, 0};
    std::int32_t cost = 0;
    // An injected cost table replaces the player state's. With neither at hand the cost stays 0,
    // while the level difference is still returned.
    if (readers_.levelCostDict) {
        for (const auto& [level, levelCost] : readers_.levelCostDict())
            if (level > start && level <= current) cost += levelCost;
    } else if (const auto* root = Durnel::RootAttr()) {
        for (const auto& [level, levelCost] : root->level().per_level_cost())
            if (level > start && level <= current) cost += levelCost;
    }
    return {current - start, cost};
}

std::int32_t ActivityReporterHelper::Level() const {
    return readers_.currentLevel ? readers_.currentLevel() : CurrentLevel();
}

Activity::ActivityType BaseActivityReporter::Type() const {
    const auto meta = info_ ? info_->GetMeta() : nullptr;
    return meta ? meta->GetActivityType() : Activity::ActivityType::Unknown;
}

std::int32_t BaseActivityReporter::LoopId() const {
    const auto loop = info_ ? info_->GetLoopInfo() : nullptr;
    return loop ? loop->Id : 0;
}

// PvP rows take precedence: the PvE rows of the current loop are looked at only when the type has
// no PvP rows. The search starts from 0, so with no rows at all the result is 0.
std::int32_t BaseActivityReporter::MaxTaskIndex() const {
    auto& manager = Activity::Data::ActivityManager::Instance();
    std::int32_t max = 0;
    const auto pvp = manager.GetPvpRewardMetas(Type());
    if (!pvp.empty()) {
        for (const auto& row : pvp) max = std::max(max, row->TaskIndex);
        return max;
    }
    for (const auto& row : manager.GetPveRewardMetas(Type(), LoopId())) max = std::max(max, row->TaskIndex);
    return max;
}

// Takes the count from the persisted record for the kinds listed, and asks the system for other
// kinds or when there is no default-activity record.
std::int32_t BaseActivityReporter::CollectedCount() const {
    using Kind = Attributes::default_activity_record::KindCase;
    if (const auto* record = Activity::Helper::PersistHelper::Find(Type());
        record && record->has_default_activity()) {
        const auto& d = record->default_activity();
        switch (d.kind_case()) {
            case Kind::kDuzeVezu:
                return d.duze_vezu().totalkeys();
            case Kind::kBountryTreasure:
                return d.bountry_treasure().totaltiles();
            case Kind::kGoldenTreasure:
                return d.golden_treasure().totaltiles();
            case Kind::kBalloonRise:
                return d.balloon_rise().totalkeys();
            case Kind::kMagicBeans:
                return d.magic_beans().totalitem();
            default:
                break;
        }
    }
    // The cast yields null both for a missing system and for one that does not implement
    // ICollectedItemCount, and either way the count is 0.
    auto system = Activity::Data::ActivityManager::Instance().FindSystem(Type());
    if (auto* counted = dynamic_cast<ICollectedItemCount*>(system.get()))
        return counted->GetCollectedItemCount();
    return 0;
}

Logic::Dictionary BaseActivityReporter::CommonFields() {
    const auto meta = info_ ? info_->GetMeta() : nullptr;
    Logic::Dictionary fields;
    fields.Set("name", Logic::Object(meta ? meta->Name : std::string()));
    fields.Set("classic", Logic::Object(meta ? meta->Classic : 0));
    fields.Set("max_task_index", Logic::Object(MaxTaskIndex()));
    fields.Set("loop_id", Logic::Object(LoopId()));
    fields.Set("begin_times", Logic::Object(info_ ? info_->GetRepeatJoinCount() : 1));
    fields.Set("difficulty", Logic::Object(GetDifficulty()));
    return fields;
}

// Fields are set in the order common, own, unique, so an activity's unique field is applied last
// when names coincide.
void BaseActivityReporter::LogEvent(const char* name, Logic::Dictionary own) {
    Logic::Dictionary fields = CommonFields();
    for (const auto& entry : own) fields.Set(entry.key, entry.value);
    for (const auto& entry : GetUniqueFields()) fields.Set(entry.key, entry.value);
    ServerLog::Log(Infrastructure::ServerLogs::ES, name, fields);
}

void BaseActivityReporter::ReportActivityStart(const std::string& uiType) {
    Act(Zur::ZurActActivityStart{static_cast<std::int32_t>(Type()), LoopId(), uiType});
}

// The level has to be saved now because ReportActivityEnd measures levels and cost from it.
// Another begin for the same type moves the starting point.
void BaseActivityReporter::ReportActivityBegin(std::int32_t taskIndex) {
    levels_.RecordStartLevel(static_cast<std::int32_t>(Type()));
    LogEvent(ReportConst::ActivityBegin, Logic::Dictionary{{"task_index", Logic::Object(taskIndex)}});
    if (ClassicOf(info_) == 1) ServerLog::LogABAppAction("activity_pvp_begin", 1);
}

void BaseActivityReporter::ReportActivityTaskBegin(std::int32_t taskIndex, const std::string& uiType) {
    Act(Zur::ZurActActivityTaskBegin{static_cast<std::int32_t>(Type()), LoopId(), taskIndex, MaxTaskIndex(),
                                     uiType});
}

void BaseActivityReporter::ReportActivityCompleteTask(std::int32_t taskIndex) {
    LogEvent(ReportConst::ActivityCompleteTask, Logic::Dictionary{{"task_index", Logic::Object(taskIndex)}});
    // This action is logged for classic 0, which is also what ClassicOf returns without a meta;
    // the begin and end actions are logged for classic 1.
    if (ClassicOf(info_) == 0) ServerLog::LogABAppAction("activity_pve_task_complete", taskIndex);
}

// The two zeros fill the places where PvpEventReporter::ReportActivityRaceEnd passes the rank and
// the end reason.
void BaseActivityReporter::ReportActivityTaskEnd(std::int32_t taskIndex, const std::string& uiType) {
    Act(Zur::ZurActActivityTaskEnd{static_cast<std::int32_t>(Type()), LoopId(), taskIndex, MaxTaskIndex(), 0,
                                   0, uiType});
}

void BaseActivityReporter::ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType,
                                                   const std::string& uiType, std::int32_t rank) {
    LogEvent(ReportConst::ActivityGetReward, Logic::Dictionary{{"task_index", Logic::Object(taskIndex)},
                                                               {"reward_type", Logic::Object(rewardType)}});
    // A rank below 1, such as -1, goes out as 0. The rank and uiType travel only in the act, not
    // in the ES event above.
    Act(Zur::ZurActActivityTaskGetReward{static_cast<std::int32_t>(Type()), LoopId(), taskIndex,
                                         MaxTaskIndex(), rewardType, rank >= 1 ? rank : 0, uiType});
}

// Reads the start level without removing it, so a second end report before the next begin measures
// from the same level. The rank goes only into the classic 1 action, not into the ES event.
void BaseActivityReporter::ReportActivityEnd(std::int32_t taskIndex, std::int32_t rank) {
    const auto [levels, cost] = levels_.GetPassedLevelsAndTotalLevelCost(static_cast<std::int32_t>(Type()));
    LogEvent(ReportConst::ActivityEnd, Logic::Dictionary{{"task_index", Logic::Object(taskIndex)},
                                                         {"level_sum", Logic::Object(levels)},
                                                         {"cost_sum", Logic::Object(cost)},
                                                         {"score_sum", Logic::Object(CollectedCount())}});
    if (ClassicOf(info_) == 1) ServerLog::LogABAppAction("activity_pvp_end", rank);
}

void BaseActivityReporter::ReportActivityFinish(const std::string& uiType) {
    Act(Zur::ZurActActivityFinish{static_cast<std::int32_t>(Type()), LoopId(), uiType});
}

Activity::ActivityType PvpEventReporter::Type() const {
    const auto meta = _info ? _info->GetMeta() : nullptr;
    return meta ? meta->GetActivityType() : Activity::ActivityType::Unknown;
}

std::int32_t PvpEventReporter::GetLoopId() const {
    const auto loop = _info ? _info->GetLoopInfo() : nullptr;
    return loop ? loop->Id : 0;
}

std::int32_t PvpEventReporter::GetMaxTaskIndex() const {
    std::int32_t max = 0;
    for (const auto& row : _rewardRawMetas) max = std::max(max, row->TaskIndex);
    return max;
}

// The pairs stay in a vector so that ReportActivityRaceEnd can append its own values before
// sending. Without a race record the difficulty and both start counts are 0.
std::vector<std::pair<std::string, Logic::Object>> PvpEventReporter::RaceValues(
    std::int32_t taskIndex) const {
    const auto meta = _info ? _info->GetMeta() : nullptr;
    const auto* record = Activity::Helper::PersistHelper::LoadIRecordActivityPvpEventGetter(Type());
    return {{"name", Logic::Object(meta ? meta->Name : std::string())},
            {"classic", Logic::Object(meta ? meta->Classic : 0)},
            {"loop_id", Logic::Object(GetLoopId())},
            {"task_index", Logic::Object(taskIndex)},
            {"max_task_index", Logic::Object(GetMaxTaskIndex())},
            {"difficulty", Logic::Object(record ? record->_difficulty() : 0.0f)},
            {"lt_race_start_times", Logic::Object(record ? record->_liferacestartcount() : 0)},
            {"race_start_times", Logic::Object(record ? record->_loopracestartcount() : 0)}};
}

// With no bus it returns before any waiting. The act holds the values by name, so a name given
// twice keeps the later value.
void PvpEventReporter::SendLog(const char* eventName,
                               std::vector<std::pair<std::string, Logic::Object>> values) {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    Zur::ZurActActivityLog log;
    log.activityId = static_cast<std::int32_t>(Type());
    log.eventName = eventName;
    for (auto& [key, value] : values) log.eventValues[key] = std::move(value);
    // The scripts answer at once; a slow one finishes later in the frame loop.
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(log)), 0.5f, nullptr);
}

void PvpEventReporter::ReportActivityStart(const std::string& uiType) {
    Act(Zur::ZurActActivityStart{static_cast<std::int32_t>(Type()), GetLoopId(), uiType});
}

void PvpEventReporter::ReportActivityRaceStart(std::int32_t taskIndex, const std::string& uiType) {
    SendLog("activity_race_start", RaceValues(taskIndex));
    Act(Zur::ZurActActivityTaskBegin{static_cast<std::int32_t>(Type()), GetLoopId(), taskIndex,
                                     GetMaxTaskIndex(), uiType});
}

// Measures the race against the start values in the record: begun at level 30 with a total cost of
// 500 and ended at level 33 with 560, it reports a level_sum of 3 and a cost_sum of 60.
void PvpEventReporter::ReportActivityRaceEnd(std::int32_t taskIndex, const std::string& source,
                                             std::int32_t taskEndReason, std::int32_t rank,
                                             const std::string& uiType) {
    auto values = RaceValues(taskIndex);
    const auto* record = Activity::Helper::PersistHelper::LoadIRecordActivityPvpEventGetter(Type());
    const std::int32_t startLevel = record ? record->_racingstartlevel() : 0;
    const std::int32_t startCost = record ? record->_racingstartlevelcost() : 0;
    const std::int32_t levels = CurrentLevel() - startLevel;
    std::string reason = source;
    // std::tolower is undefined for negative values, hence the unsigned char parameter. A source
    // of "TimeOut" is logged as "timeout".
    std::transform(reason.begin(), reason.end(), reason.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    values.emplace_back("race_end_reason", Logic::Object(reason));
    values.emplace_back("rank", Logic::Object(rank));
    values.emplace_back("level_sum", Logic::Object(levels));
    values.emplace_back("cost_sum", Logic::Object(Requests::Request::GetAllLevelCost().first - startCost));
    // A race scores by levels passed, so this equals level_sum; BaseActivityReporter puts the
    // collected items in the same field.
    values.emplace_back("score_sum", Logic::Object(levels));
    SendLog("activity_race_end", std::move(values));
    Act(Zur::ZurActActivityTaskEnd{static_cast<std::int32_t>(Type()), GetLoopId(), taskIndex,
                                   GetMaxTaskIndex(), rank, taskEndReason, uiType});
}

// Works from plain values, so a caller needs no info object to report a start; loopCount goes out
// as lt_activity_start_times.
void ActivityReporterUtil::ReportActivityStart(const std::string& name, std::int32_t classic,
                                               std::int32_t loopId, std::int32_t loopCount) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "activity_start",
                   Logic::Dictionary{{"name", Logic::Object(name)},
                                     {"classic", Logic::Object(classic)},
                                     {"loop_id", Logic::Object(loopId)},
                                     {"lt_activity_start_times", Logic::Object(loopCount)}});
}

}  // namespace Corvane::ServerData::ServerLogic::ActivityRelated
