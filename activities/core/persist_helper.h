#pragma once
// Typed, tolerant access to the activity records of the player state (activity.activity_records,
// keyed by activity type). Every operation looks the record up by type and acts only when the
// record is there and its kind offers the needed part: a write then does nothing and a read
// answers its default.
//
//   PersistHelper::RecordLoopRecord(ActivityType::GoldenCup, loopRecord);
//   auto [found, state] = PersistHelper::LoadTaskState(ActivityType::GoldenCup, 3);
//
// Writes mark the tree for the next save. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "activities/core/activity_interfaces.h"
#include "core/platform/date_time_utils.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Helper {

namespace Pb = Corvane::ServerData::Attributes;

// The store's date-time form: the coarsest exact unit since 1970-01-01 00:00.
Pb::date_time ToRecord(const QxFramework::DateTime& time);
QxFramework::DateTime FromRecord(const Pb::date_time& record);

class PersistHelper {
public:
    PersistHelper() = delete;

    // A fresh record of the kind an activity keeps (empty maps, a present user entry with cost -1
    // and race bookkeeping, grade 1 for the space race); a plain base record for other types.
    static Pb::activity_record NewRecord(
        Pb::activity_record::KindCase kind,
        Pb::default_activity_record::KindCase defaultKind = Pb::default_activity_record::KIND_NOT_SET);
    // Stores the record unless one is there.
    static void CreateRecordIfNeeded(ActivityType type, const Pb::activity_record& record);
    // Null when the type has no record.
    static const Pb::activity_record* Find(ActivityType type);

    // Resets the record's kind as its Clear() table says.
    static void ClearRecord(ActivityType type);
    static void Clear(Pb::activity_record& record);

    static void RecordLoopRecord(ActivityType type, const Pb::activity_loop_record& record);
    static std::optional<Pb::activity_loop_record> LoadLoopRecord(ActivityType type);

    static void RecordFinishInfo(ActivityType type, const Pb::activity_finished_info& info);
    static std::vector<Pb::activity_finished_info> LoadFinishedInfos(ActivityType type);

    static void RecordTaskState(ActivityType type, std::int32_t taskId, Enums::TaskState state);
    // (found, state); a stored number that is no member reads as NotCompleted, still found.
    static std::pair<bool, Enums::TaskState> LoadTaskState(ActivityType type, std::int32_t taskId);

    static void RecordTaskValues(ActivityType type, std::int32_t taskId,
                                 const Pb::activity_task_value& value);
    static std::pair<bool, std::optional<Pb::activity_task_value>> LoadTaskValue(ActivityType type,
                                                                                 std::int32_t taskId);

    // Adds the index once.
    static void RecordRewardClaimed(ActivityType type, std::int32_t taskId, std::int32_t index);
    static Enums::TaskRewardState LoadRewardClaimed(ActivityType type, std::int32_t taskId,
                                                    std::int32_t index);

    static void RecordRewardState(ActivityType type, std::int32_t taskId, std::int32_t index,
                                  Enums::TaskRewardState state);
    static Enums::TaskRewardState LoadRewardState(ActivityType type, std::int32_t taskId, std::int32_t index);

    static void RecordActivityStateTime(ActivityType type, const Pb::activity_state_time_record& record);
    static std::optional<Pb::activity_state_time_record> LoadActivityStateTime(ActivityType type);

    static void RecordActivityLevelInfo(ActivityType type, std::int32_t level);
    static std::int32_t LoadActivityLevelInfo(ActivityType type);

    // Stored under its BotUserId, replacing.
    static void RecordBotInfo(ActivityType type, const Pb::ActivityRankingBotInfo& botInfo);
    static std::map<std::int32_t, Pb::ActivityRankingBotInfo> LoadBotInfos(ActivityType type);
    static void ClearBotInfos(ActivityType type);

    static void RecordUserInfo(ActivityType type, const Pb::ActivityRankingUserInfo& userInfo);
    static std::optional<Pb::ActivityRankingUserInfo> LoadUserInfo(ActivityType type);

    // The race bookkeeping of a race record; null for other kinds.
    static Pb::pvp_activity_record* LoadIRecordActivityPvpEventGetter(ActivityType type);
    // Race bookkeeping reset: the two lifetime counters stay.
    static void ClearPvpRecord(Pb::pvp_activity_record& record);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Helper
