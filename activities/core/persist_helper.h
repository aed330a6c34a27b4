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
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "core/platform/date_time_utils.h"
#include "state/store/root_attr.pb.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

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

    // One single value a record keeps (a record kind keeps at most one of each value type):
    // int32_t, bool, std::vector<float>, std::vector<std::int32_t>, std::vector<DateTime>,
    // Pb::WeekendDealBuyRecord and Pb::PiggyBankStateRecord. A missing record or value kind
    // writes nothing and reads T's default.
    template <class T>
    static void RecordActivityInfo(ActivityType type, const T& value);
    template <class T>
    static void LoadActivityInfo(ActivityType type, T& value);
    template <class T>
    static void LoadActivityInfo(std::int32_t type, T& value) {
        LoadActivityInfo<T>(static_cast<ActivityType>(type), value);
    }

    // The record, or the part of it of kind T (Pb::default_activity_record, Pb::water_race_record,
    // ...); null when the type has no record or it is of another kind.
    template <class T>
    static T* LoadRecord(std::int32_t type) {
        return static_cast<T*>(LoadRecordPart(static_cast<ActivityType>(type), T::descriptor()));
    }
    template <class T>
    static T* LoadRecord(ActivityType type) {
        return LoadRecord<T>(static_cast<std::int32_t>(type));
    }

private:
    static google::protobuf::Message* LoadRecordPart(ActivityType type,
                                                     const google::protobuf::Descriptor* kind);
};

template <>
void PersistHelper::RecordActivityInfo<std::int32_t>(ActivityType type, const std::int32_t& value);
template <>
void PersistHelper::LoadActivityInfo<std::int32_t>(ActivityType type, std::int32_t& value);
template <>
void PersistHelper::RecordActivityInfo<bool>(ActivityType type, const bool& value);
template <>
void PersistHelper::LoadActivityInfo<bool>(ActivityType type, bool& value);
template <>
void PersistHelper::RecordActivityInfo<std::vector<float>>(ActivityType type,
                                                           const std::vector<float>& value);
template <>
void PersistHelper::LoadActivityInfo<std::vector<float>>(ActivityType type, std::vector<float>& value);
template <>
void PersistHelper::RecordActivityInfo<std::vector<std::int32_t>>(ActivityType type,
                                                                  const std::vector<std::int32_t>& value);
template <>
void PersistHelper::LoadActivityInfo<std::vector<std::int32_t>>(ActivityType type,
                                                                std::vector<std::int32_t>& value);
template <>
void PersistHelper::RecordActivityInfo<std::vector<QxFramework::DateTime>>(
    ActivityType type, const std::vector<QxFramework::DateTime>& value);
template <>
void PersistHelper::LoadActivityInfo<std::vector<QxFramework::DateTime>>(
    ActivityType type, std::vector<QxFramework::DateTime>& value);
template <>
void PersistHelper::RecordActivityInfo<Pb::WeekendDealBuyRecord>(ActivityType type,
                                                                 const Pb::WeekendDealBuyRecord& value);
template <>
void PersistHelper::LoadActivityInfo<Pb::WeekendDealBuyRecord>(ActivityType type,
                                                               Pb::WeekendDealBuyRecord& value);
template <>
void PersistHelper::RecordActivityInfo<Pb::PiggyBankStateRecord>(ActivityType type,
                                                                 const Pb::PiggyBankStateRecord& value);
template <>
void PersistHelper::LoadActivityInfo<Pb::PiggyBankStateRecord>(ActivityType type,
                                                               Pb::PiggyBankStateRecord& value);

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Helper
