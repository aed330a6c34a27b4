/*
 * Reads and writes the saved record of each activity inside the Durnel root attribute, where the
 * records sit in a map keyed by the activity type's number. A caller builds a record with
 * NewRecord and stores it with CreateRecordIfNeeded; the other writers change a record that is
 * already there and do nothing when it is missing. Private helpers find the record and pick the
 * part that belongs to its kind, so one call serves activities whose data lies in different
 * messages. Writers ask for a save after a change, while loaders hand back copies or a neutral
 * default. All state lives in the root attribute, none in this code.
 */
#include "activities/core/persist_helper.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>

#include "state/store/corvane_durnel.h"
#include "state/store/durnel_loop_thread.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Helper {

namespace {

using QxFramework::DateTime;
using DefaultKind = Pb::default_activity_record::KindCase;

// Uses find and not operator[], so asking for an unknown type yields null and leaves no empty
// record behind. The result points into the stored map: writes through it change the saved data
// directly, but reach a save only if MarkForSave follows.
Pb::activity_record* Mutable(ActivityType type) {
    auto* root = Durnel::RootAttr();
    if (!root) return nullptr;
    auto& records = *root->mutable_activity()->mutable_activity_records();
    auto found = records.find(static_cast<std::int32_t>(type));
    return found == records.end() ? nullptr : &found->second;
}

// The shared last step of the writers. Call it after the change is complete, and skip it on paths
// that changed nothing, as the early returns below do.
void MarkForSave() {
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("Activity", false);
}

// The has_default_activity test must come before the mutable call. The record's kind is a oneof,
// so calling mutable_default_activity on, say, a piggy bank record would switch the kind and wipe
// the piggy bank data.
Pb::default_activity_record* MutableDefault(ActivityType type) {
    auto* record = Mutable(type);
    return record && record->has_default_activity() ? record->mutable_default_activity() : nullptr;
}

// The read-only twin of MutableDefault. Null covers three cases alike: no root, no record, or a
// record of another kind.
const Pb::default_activity_record* FindDefault(ActivityType type) {
    const auto* record = PersistHelper::Find(type);
    return record && record->has_default_activity() ? &record->default_activity() : nullptr;
}

// Switching on the kind that is set keeps each mutable call from replacing the oneof member. Null
// means the kind keeps no bots; a new kind with bots has to be added here, or its bot calls
// quietly do nothing.
google::protobuf::Map<std::int32_t, Pb::ActivityRankingBotInfo>* MutableBots(
    Pb::default_activity_record& record) {
    switch (record.kind_case()) {
        case DefaultKind::kGoldenCup:
            return record.mutable_golden_cup()->mutable_botinfos();
        case DefaultKind::kFlowerFestival:
            return record.mutable_flower_festival()->mutable_botinfos();
        case DefaultKind::kWaterRace:
            return record.mutable_water_race()->mutable_botinfos();
        case DefaultKind::kWeeklyContest:
            return record.mutable_weekly_contest()->mutable_botinfos();
        case DefaultKind::kSpaceRace:
            return record.mutable_space_race()->mutable_botinfos();
        default:
            return nullptr;
    }
}

// Covers fewer kinds than MutableBots: golden cup and weekly contest records have bots but no user
// info here, so they give null.
Pb::ActivityRankingUserInfo* MutableUser(Pb::default_activity_record& record) {
    switch (record.kind_case()) {
        case DefaultKind::kFlowerFestival:
            return record.mutable_flower_festival()->mutable_userinfo();
        case DefaultKind::kWaterRace:
            return record.mutable_water_race()->mutable_userinfo();
        case DefaultKind::kSpaceRace:
            return record.mutable_space_race()->mutable_userinfo();
        default:
            return nullptr;
    }
}

// The state time sits at two depths: directly under a novice record, or two levels down in a
// flower festival record. LoadActivityStateTime repeats the same choice for reading, so the two
// must change together.
Pb::activity_state_time_record* MutableStateTime(Pb::activity_record& record) {
    if (record.has_novice_ice_breaking())
        return record.mutable_novice_ice_breaking()->mutable_statetimerecord();
    if (record.has_default_activity() && record.default_activity().has_flower_festival())
        return record.mutable_default_activity()->mutable_flower_festival()->mutable_statetimerecord();
    return nullptr;
}

// Space race is absent although it has bots and user info, so it gives null here.
Pb::pvp_activity_record* MutablePvp(Pb::default_activity_record& record) {
    switch (record.kind_case()) {
        case DefaultKind::kGoldenCup:
            return record.mutable_golden_cup()->mutable_pvpactivityrecord();
        case DefaultKind::kFlowerFestival:
            return record.mutable_flower_festival()->mutable_pvpactivityrecord();
        case DefaultKind::kWaterRace:
            return record.mutable_water_race()->mutable_pvpactivityrecord();
        case DefaultKind::kWeeklyContest:
            return record.mutable_weekly_contest()->mutable_pvpactivityrecord();
        default:
            return nullptr;
    }
}

// The cost resets to -1, not to protobuf's 0. NewRecord and ClearKind both go through here, so a
// fresh record and a cleared one start from the same values.
void ResetUser(Pb::ActivityRankingUserInfo& user) {
    user.set_useritem(0);
    user.set_usercostbeforesystem(-1);
}

// Empties the task and reward maps that all default kinds share. The finishedinfos list is left
// alone, so the entries added by RecordFinishInfo outlive a clear.
void ClearDefault(Pb::default_activity_record& record) {
    record.mutable_taskstates()->clear();
    record.mutable_taskvalues()->clear();
    record.mutable_rewardclaimed()->clear();
    record.mutable_rewardstate()->clear();
}

// Resets the fields of the kind that is set while keeping the kind itself, so the record stays
// usable without NewRecord. Fields not named in a case keep their value, such as the space race
// gradenumber. A kind with no case here loses nothing.
void ClearKind(Pb::default_activity_record& record) {
    switch (record.kind_case()) {
        case DefaultKind::kDuzeVezu: {
            auto& r = *record.mutable_duze_vezu();
            r.set_leftkeys(0);
            r.set_totalkeys(0);
            r.set_duzevezupurchased(false);
            r.set_listpopupautoshowed(false);
            r.set_finishpopupautoshowed(false);
            r.set_lastprogress("");
            r.clear_listpopupshowedrules();
            r.set_preduzevezumainpagepurchased(false);
            break;
        }
        case DefaultKind::kBountryTreasure:
            record.mutable_bountry_treasure()->set_lefttiles(0);
            record.mutable_bountry_treasure()->set_totaltiles(0);
            break;
        case DefaultKind::kGoldenTreasure:
            record.mutable_golden_treasure()->set_lefttiles(0);
            record.mutable_golden_treasure()->set_totaltiles(0);
            break;
        case DefaultKind::kBalloonRise:
            record.mutable_balloon_rise()->set_listpopupautoshowed(false);
            record.mutable_balloon_rise()->set_leftkeys(0);
            record.mutable_balloon_rise()->set_totalkeys(0);
            break;
        case DefaultKind::kGoldenCup:
            record.mutable_golden_cup()->clear_botinfos();
            PersistHelper::ClearPvpRecord(*record.mutable_golden_cup()->mutable_pvpactivityrecord());
            break;
        case DefaultKind::kWeeklyContest:
            record.mutable_weekly_contest()->clear_botinfos();
            PersistHelper::ClearPvpRecord(*record.mutable_weekly_contest()->mutable_pvpactivityrecord());
            break;
        case DefaultKind::kFlowerFestival:
            record.mutable_flower_festival()->clear_botinfos();
            ResetUser(*record.mutable_flower_festival()->mutable_userinfo());
            PersistHelper::ClearPvpRecord(*record.mutable_flower_festival()->mutable_pvpactivityrecord());
            break;
        case DefaultKind::kWaterRace: {
            auto& r = *record.mutable_water_race();
            r.clear_botinfos();
            ResetUser(*r.mutable_userinfo());
            r.clear_lastscores();
            r.clear_randomindex();
            r.clear_finishtimelist();
            r.set_haveshown(false);
            r.set_expiryreportpending(false);
            PersistHelper::ClearPvpRecord(*r.mutable_pvpactivityrecord());
            break;
        }
        case DefaultKind::kSpaceRace:
            record.mutable_space_race()->clear_botinfos();
            ResetUser(*record.mutable_space_race()->mutable_userinfo());
            record.mutable_space_race()->set_winninglevelcount(0);
            break;
        case DefaultKind::kMagicBeans: {
            auto& r = *record.mutable_magic_beans();
            r.set_maxwinninglevelcount(0);
            r.set_leftitem(0);
            r.set_winninglevelcount(0);
            r.set_showwinninglevelcount(0);
            r.clear_taskcompleteddic();
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Stores a time as a count from the Unix epoch in the largest unit that divides it without
// remainder, so no precision is lost. Noon on 2 January 1970 is 1.5 days, which Days rejects, and
// becomes 36 Hours; 90 seconds past the epoch becomes 90 Seconds. The epoch itself is 0 Days.
Pb::date_time ToRecord(const DateTime& time) {
    const std::int64_t ticks = time.Ticks() - QxFramework::DateTimeUtils::UnixEpoch.Ticks();
    struct Unit {
        Pb::TimeSpanScale scale;
        std::int64_t ticks;
    };
    // The order from largest to smallest matters because the first match wins. Ticks, with a unit
    // of 1, divides everything, so it has to come last and guarantees that the loop finds a match.
    static constexpr Unit kUnits[] = {{Pb::Days, DateTime::TicksPerDay},
                                      {Pb::Hours, 3600 * DateTime::TicksPerSecond},
                                      {Pb::Minutes, 60 * DateTime::TicksPerSecond},
                                      {Pb::Seconds, DateTime::TicksPerSecond},
                                      {Pb::Milliseconds, DateTime::TicksPerMillisecond},
                                      {Pb::Ticks, 1}};
    Pb::date_time record;
    for (const auto& unit : kUnits) {
        // The test also holds before the epoch, where the value turns negative: twelve hours
        // earlier leaves a remainder for Days and is stored as -12 Hours.
        if (ticks % unit.ticks != 0) continue;
        record.set_value(ticks / unit.ticks);
        record.set_scale(unit.scale);
        break;
    }
    return record;
}

// The inverse of ToRecord. An unlisted scale counts as single ticks, and a value of 0 in any scale
// but MinMax gives the epoch.
DateTime FromRecord(const Pb::date_time& record) {
    const std::int64_t epoch = QxFramework::DateTimeUtils::UnixEpoch.Ticks();
    std::int64_t unit = 1;
    switch (record.scale()) {
        case Pb::Days:
            unit = DateTime::TicksPerDay;
            break;
        case Pb::Hours:
            unit = 3600 * DateTime::TicksPerSecond;
            break;
        case Pb::Minutes:
            unit = 60 * DateTime::TicksPerSecond;
            break;
        case Pb::Seconds:
            unit = DateTime::TicksPerSecond;
            break;
        case Pb::Milliseconds:
            unit = DateTime::TicksPerMillisecond;
            break;
        // MinMax carries no count, only a sign: above zero stands for the largest time, anything
        // else for a default DateTime. ToRecord does not produce this scale, but it is accepted
        // when read.
        case Pb::MinMax:
            return record.value() > 0 ? DateTime::FromTicks(DateTime::MaxTicks) : DateTime();
        default:
            unit = 1;
            break;
    }
    // For 36 Hours this adds 36 * 3600 * TicksPerSecond to the epoch's ticks, which is noon on 2
    // January 1970 again.
    const std::int64_t ticks = epoch + record.value() * unit;
    // A value outside the calendar reads as the nearer end rather than failing the whole record.
    return DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks));
}

// Builds the record in memory only; nothing is stored until it goes to CreateRecordIfNeeded. The
// bare mutable calls look idle, but each one selects the oneof member, and without it the kind
// switches in the other methods would find nothing to work on. defaultKind matters only when kind
// is kDefaultActivity.
Pb::activity_record PersistHelper::NewRecord(Pb::activity_record::KindCase kind, DefaultKind defaultKind) {
    Pb::activity_record record;
    switch (kind) {
        case Pb::activity_record::kNoviceIceBreaking:
            record.mutable_novice_ice_breaking();
            break;
        case Pb::activity_record::kWeekendDeal:
            record.mutable_weekend_deal();
            break;
        case Pb::activity_record::kUserSurvey:
            record.mutable_user_survey();
            break;
        case Pb::activity_record::kTreasureFever:
            record.mutable_treasure_fever();
            break;
        case Pb::activity_record::kPiggyBank:
            record.mutable_piggy_bank();
            break;
        case Pb::activity_record::kDefaultActivity: {
            // With an unlisted defaultKind the record still becomes a default activity without a
            // kind of its own: task and reward calls work on it, while bot, user and level calls
            // do nothing.
            auto& d = *record.mutable_default_activity();
            switch (defaultKind) {
                case DefaultKind::kGoldenCup:
                    d.mutable_golden_cup()->mutable_pvpactivityrecord();
                    break;
                case DefaultKind::kFlowerFestival:
                    ResetUser(*d.mutable_flower_festival()->mutable_userinfo());
                    d.mutable_flower_festival()->mutable_pvpactivityrecord();
                    break;
                case DefaultKind::kDuzeVezu:
                    d.mutable_duze_vezu();
                    break;
                case DefaultKind::kBountryTreasure:
                    d.mutable_bountry_treasure();
                    break;
                case DefaultKind::kGoldenTreasure:
                    d.mutable_golden_treasure();
                    break;
                case DefaultKind::kWaterRace:
                    ResetUser(*d.mutable_water_race()->mutable_userinfo());
                    d.mutable_water_race()->mutable_pvpactivityrecord();
                    break;
                case DefaultKind::kBalloonRise:
                    d.mutable_balloon_rise();
                    break;
                case DefaultKind::kWeeklyContest:
                    d.mutable_weekly_contest()->mutable_pvpactivityrecord();
                    break;
                case DefaultKind::kMagicBeans:
                    d.mutable_magic_beans();
                    break;
                case DefaultKind::kSpaceRace:
                    ResetUser(*d.mutable_space_race()->mutable_userinfo());
                    // The grade starts at 1, and ClearKind does not touch it, so it carries over
                    // from one clear to the next.
                    d.mutable_space_race()->set_gradenumber(1);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return record;
}

// Has to run before the Record methods, since those do not create a missing record. An existing
// record wins, even if its kind differs from the one passed in, so repeated calls cannot overwrite
// saved progress.
void PersistHelper::CreateRecordIfNeeded(ActivityType type, const Pb::activity_record& record) {
    auto* root = Durnel::RootAttr();
    if (!root) return;
    auto& records = *root->mutable_activity()->mutable_activity_records();
    if (records.contains(static_cast<std::int32_t>(type))) return;
    records[static_cast<std::int32_t>(type)] = record;
    MarkForSave();
}

// Works through const accessors, so looking up a type adds nothing to the saved data, not even an
// empty activity message. The pointer refers to the stored record and is not a copy.
const Pb::activity_record* PersistHelper::Find(ActivityType type) {
    const auto* root = Durnel::RootAttr();
    if (!root) return nullptr;
    const auto& records = root->activity().activity_records();
    auto found = records.find(static_cast<std::int32_t>(type));
    return found == records.end() ? nullptr : &found->second;
}

// Works on the record it is given and asks for no save; ClearRecord adds that. Kinds without a
// branch, such as weekend deal or piggy bank, lose just their loop record and keep their own
// fields.
void PersistHelper::Clear(Pb::activity_record& record) {
    // Removes the message rather than resetting its fields, so LoadLoopRecord then returns nullopt
    // instead of an empty loop.
    record.clear_looprecord();
    if (record.has_default_activity()) {
        auto& d = *record.mutable_default_activity();
        ClearKind(d);
        ClearDefault(d);
    } else if (record.has_user_survey()) {
        record.mutable_user_survey()->clear_surveyprogressdict();
        record.mutable_user_survey()->clear_surveystatusdict();
    }
}

void PersistHelper::ClearRecord(ActivityType type) {
    if (auto* record = Mutable(type)) {
        Clear(*record);
        MarkForSave();
    }
}

// Resets the fields in place, so pointers handed out by LoadIRecordActivityPvpEventGetter still
// refer to the same message. The bot model is text and goes back to "0", not to an empty string.
void PersistHelper::ClearPvpRecord(Pb::pvp_activity_record& record) {
    record.set__difficulty(0);
    record.set__racingstartlevelcost(0);
    record.set__racingstartlevel(0);
    record.set__loopracestartcount(0);
    record.set__loopracewincountlimit(0);
    record.set__loopracewoncount(0);
    record.set__botmodel("0");
}

// Replaces the whole loop record, so fields missing from the new one do not survive from the old.
// The call is dropped without notice if the activity has no record yet.
void PersistHelper::RecordLoopRecord(ActivityType type, const Pb::activity_loop_record& loopRecord) {
    if (auto* record = Mutable(type)) {
        *record->mutable_looprecord() = loopRecord;
        MarkForSave();
    }
}

// A missing record and a record without a loop both give nullopt, so callers cannot tell them
// apart.
std::optional<Pb::activity_loop_record> PersistHelper::LoadLoopRecord(ActivityType type) {
    const auto* record = Find(type);
    if (!record || !record->has_looprecord()) return std::nullopt;
    return record->looprecord();
}

// Appends without looking for duplicates: recording the same loop twice leaves two entries. The
// caller has to make sure it reports a finish once.
void PersistHelper::RecordFinishInfo(ActivityType type, const Pb::activity_finished_info& info) {
    if (auto* record = MutableDefault(type)) {
        *record->add_finishedinfos() = info;
        MarkForSave();
    }
}

// Returns a copy in the order in which the entries were recorded.
std::vector<Pb::activity_finished_info> PersistHelper::LoadFinishedInfos(ActivityType type) {
    const auto* record = FindDefault(type);
    if (!record) return {};
    return {record->finishedinfos().begin(), record->finishedinfos().end()};
}

// The state is stored as a plain integer, so renumbering the TaskState members would change the
// meaning of saved records.
void PersistHelper::RecordTaskState(ActivityType type, std::int32_t taskId, Enums::TaskState state) {
    if (auto* record = MutableDefault(type)) {
        (*record->mutable_taskstates())[taskId] = static_cast<std::int32_t>(state);
        MarkForSave();
    }
}

// The flag separates a task that was saved as NotCompleted from one that was never saved; the
// state alone is NotCompleted in both cases.
std::pair<bool, Enums::TaskState> PersistHelper::LoadTaskState(ActivityType type, std::int32_t taskId) {
    const auto* record = FindDefault(type);
    if (!record) return {false, Enums::TaskState::NotCompleted};
    auto found = record->taskstates().find(taskId);
    if (found == record->taskstates().end()) return {false, Enums::TaskState::NotCompleted};
    return {true, Enums::TaskStateOf(found->second)};
}

void PersistHelper::RecordTaskValues(ActivityType type, std::int32_t taskId,
                                     const Pb::activity_task_value& value) {
    if (auto* record = MutableDefault(type)) {
        (*record->mutable_taskvalues())[taskId] = value;
        MarkForSave();
    }
}

// The flag and the optional agree: true comes with a value, false with nullopt.
std::pair<bool, std::optional<Pb::activity_task_value>> PersistHelper::LoadTaskValue(ActivityType type,
                                                                                     std::int32_t taskId) {
    const auto* record = FindDefault(type);
    if (!record) return {false, std::nullopt};
    auto found = record->taskvalues().find(taskId);
    if (found == record->taskvalues().end()) return {false, std::nullopt};
    return {true, found->second};
}

// Keeps the claimed indices of a task as a list without repeats. Claiming 0, then 2, then 0 again
// leaves [0, 2]. The first claim creates the task's list through operator[], and a repeated claim
// still asks for a save.
void PersistHelper::RecordRewardClaimed(ActivityType type, std::int32_t taskId, std::int32_t index) {
    auto* record = MutableDefault(type);
    if (!record) return;
    auto& list = *(*record->mutable_rewardclaimed())[taskId].mutable_values();
    if (std::find(list.begin(), list.end(), index) == list.end()) list.Add(index);
    MarkForSave();
}

// Answers just Claimed or Unavailable, because the list knows nothing but claims. Whether an
// unclaimed reward is Available has to be worked out by the caller from the task. It does not look
// at the states written by RecordRewardState.
Enums::TaskRewardState PersistHelper::LoadRewardClaimed(ActivityType type, std::int32_t taskId,
                                                        std::int32_t index) {
    const auto* record = FindDefault(type);
    if (!record) return Enums::TaskRewardState::Unavailable;
    auto found = record->rewardclaimed().find(taskId);
    if (found == record->rewardclaimed().end()) return Enums::TaskRewardState::Unavailable;
    const auto& list = found->second.values();
    return std::find(list.begin(), list.end(), index) != list.end() ? Enums::TaskRewardState::Claimed
                                                                    : Enums::TaskRewardState::Unavailable;
}

// Keeps a full state per task and reward index, in a map apart from the claimed list. Recording
// Claimed here does not make LoadRewardClaimed report it. Missing entries at both levels are
// created on the way.
void PersistHelper::RecordRewardState(ActivityType type, std::int32_t taskId, std::int32_t index,
                                      Enums::TaskRewardState state) {
    if (auto* record = MutableDefault(type)) {
        (*(*record->mutable_rewardstate())[taskId].mutable_entries())[index] =
            static_cast<std::int32_t>(state);
        MarkForSave();
    }
}

// Looks up both levels with find, so a query leaves no empty task entry behind. A gap at either
// level reads as Unavailable.
Enums::TaskRewardState PersistHelper::LoadRewardState(ActivityType type, std::int32_t taskId,
                                                      std::int32_t index) {
    const auto* record = FindDefault(type);
    if (!record) return Enums::TaskRewardState::Unavailable;
    auto task = record->rewardstate().find(taskId);
    if (task == record->rewardstate().end()) return Enums::TaskRewardState::Unavailable;
    auto found = task->second.entries().find(index);
    return found == task->second.entries().end() ? Enums::TaskRewardState::Unavailable
                                                 : Enums::TaskRewardStateOf(found->second);
}

// Takes effect for novice and flower festival records; for other kinds MutableStateTime gives null
// and nothing is saved.
void PersistHelper::RecordActivityStateTime(ActivityType type,
                                            const Pb::activity_state_time_record& stateTime) {
    auto* record = Mutable(type);
    if (!record) return;
    if (auto* target = MutableStateTime(*record)) {
        *target = stateTime;
        MarkForSave();
    }
}

// For the two supported kinds a time that was never recorded comes back as an empty message, not
// as nullopt. Nullopt means there is no record or the kind has no state time.
std::optional<Pb::activity_state_time_record> PersistHelper::LoadActivityStateTime(ActivityType type) {
    const auto* record = Find(type);
    if (!record) return std::nullopt;
    if (record->has_novice_ice_breaking()) return record->novice_ice_breaking().statetimerecord();
    if (record->has_default_activity() && record->default_activity().has_flower_festival())
        return record->default_activity().flower_festival().statetimerecord();
    return std::nullopt;
}

void PersistHelper::RecordActivityLevelInfo(ActivityType type, std::int32_t level) {
    auto* record = MutableDefault(type);
    if (!record) return;
    switch (record->kind_case()) {
        case DefaultKind::kGoldenCup:
            record->mutable_golden_cup()->set_levelatendactivity(level);
            break;
        case DefaultKind::kFlowerFestival:
            record->mutable_flower_festival()->set_levelatendactivity(level);
            break;
        case DefaultKind::kWeeklyContest:
            record->mutable_weekly_contest()->set_levelatendactivity(level);
            break;
        default:
            // Returns instead of breaking, so a kind without this field does not trigger a save.
            return;
    }
    MarkForSave();
}

// A result of 0 may be a stored 0, a missing record or a kind without the field. The cases must
// match those in RecordActivityLevelInfo.
std::int32_t PersistHelper::LoadActivityLevelInfo(ActivityType type) {
    const auto* record = FindDefault(type);
    if (!record) return 0;
    switch (record->kind_case()) {
        case DefaultKind::kGoldenCup:
            return record->golden_cup().levelatendactivity();
        case DefaultKind::kFlowerFestival:
            return record->flower_festival().levelatendactivity();
        case DefaultKind::kWeeklyContest:
            return record->weekly_contest().levelatendactivity();
        default:
            return 0;
    }
}

// Bots are keyed by their user id, so recording the same id again replaces the earlier entry and
// does not add a second one.
void PersistHelper::RecordBotInfo(ActivityType type, const Pb::ActivityRankingBotInfo& botInfo) {
    auto* record = MutableDefault(type);
    if (!record) return;
    if (auto* bots = MutableBots(*record)) {
        (*bots)[botInfo.botuserid()] = botInfo;
        MarkForSave();
    }
}

// Goes through the mutable lookup because MutableBots needs it, yet changes no bot and asks for no
// save. Copying into std::map also gives a fixed order by id, which protobuf maps do not promise.
// Edits to the copy need RecordBotInfo to be stored.
std::map<std::int32_t, Pb::ActivityRankingBotInfo> PersistHelper::LoadBotInfos(ActivityType type) {
    auto* record = MutableDefault(type);
    if (!record) return {};
    auto* bots = MutableBots(*record);
    if (!bots) return {};
    return {bots->begin(), bots->end()};
}

void PersistHelper::ClearBotInfos(ActivityType type) {
    auto* record = MutableDefault(type);
    if (!record) return;
    if (auto* bots = MutableBots(*record)) {
        bots->clear();
        MarkForSave();
    }
}

void PersistHelper::RecordUserInfo(ActivityType type, const Pb::ActivityRankingUserInfo& userInfo) {
    auto* record = MutableDefault(type);
    if (!record) return;
    if (auto* user = MutableUser(*record)) {
        *user = userInfo;
        MarkForSave();
    }
}

// For a kind that has user info this always gives a value, since mutable_userinfo creates the
// message when it is absent. Nullopt means no default record or an unsuited kind.
std::optional<Pb::ActivityRankingUserInfo> PersistHelper::LoadUserInfo(ActivityType type) {
    auto* record = MutableDefault(type);
    if (!record) return std::nullopt;
    auto* user = MutableUser(*record);
    if (!user) return std::nullopt;
    return *user;
}

// Unlike the other loaders this hands out the live message, so the caller's changes land in the
// record at once. No save is requested here. Do not keep the pointer beyond the life of the
// record.
Pb::pvp_activity_record* PersistHelper::LoadIRecordActivityPvpEventGetter(ActivityType type) {
    auto* record = MutableDefault(type);
    return record ? MutablePvp(*record) : nullptr;
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Helper

namespace Corvane::ServerData::Requests::ActivityRelated::Helper {

// Walks down by reflection until the message type matches. For a water race it goes from
// activity_record to default_activity_record to water_race_record. It follows just the member that
// is set, so it cannot switch a kind; asking for a type off that path ends in null.
google::protobuf::Message* PersistHelper::LoadRecordPart(ActivityType type,
                                                         const google::protobuf::Descriptor* kind) {
    // Down the record's kinds (activity_record -> default_activity_record -> an activity's own).
    google::protobuf::Message* part = Mutable(type);
    while (part && part->GetDescriptor() != kind) {
        const auto* descriptor = part->GetDescriptor();
        const auto* oneof = descriptor->FindOneofByName("kind");
        // Two things end the walk: a message without a oneof named "kind", and a oneof with
        // nothing set. Every member of such a oneof has to be a message, because MutableMessage
        // does not accept a scalar field.
        const auto* field = oneof ? part->GetReflection()->GetOneofFieldDescriptor(*part, oneof) : nullptr;
        part = field ? part->GetReflection()->MutableMessage(part, field) : nullptr;
    }
    return part;
}

// The value type and the record kind together choose the field, so each kind can have one integer
// behind this call. The load below must list the same pairs, or a value would be written to one
// field and read from another.
template <>
void PersistHelper::RecordActivityInfo<std::int32_t>(ActivityType type, const std::int32_t& value) {
    if (auto* r = LoadRecord<Pb::novice_ice_breaking_record>(type))
        r->set_showindex(value);
    else if (auto* r = LoadRecord<Pb::treasure_fever_record>(type))
        r->set_buyindex(value);
    else if (auto* r = LoadRecord<Pb::piggy_bank_record>(type))
        r->set_nowcount(value);
    else
        return;
    MarkForSave();
}

// The output is reset before the lookup, so a caller's old value cannot pass for a loaded one. The
// other loads below do the same.
template <>
void PersistHelper::LoadActivityInfo<std::int32_t>(ActivityType type, std::int32_t& value) {
    value = 0;
    if (auto* r = LoadRecord<Pb::novice_ice_breaking_record>(type))
        value = r->showindex();
    else if (auto* r = LoadRecord<Pb::treasure_fever_record>(type))
        value = r->buyindex();
    else if (auto* r = LoadRecord<Pb::piggy_bank_record>(type))
        value = r->nowcount();
}

// The field differs by kind: weekly contest stores havefail, the other three store haveshown. The
// caller has to know which meaning its activity type gives the flag.
template <>
void PersistHelper::RecordActivityInfo<bool>(ActivityType type, const bool& value) {
    if (auto* r = LoadRecord<Pb::weekend_deal_record>(type))
        r->set_haveshown(value);
    else if (auto* r = LoadRecord<Pb::treasure_fever_record>(type))
        r->set_haveshown(value);
    else if (auto* r = LoadRecord<Pb::water_race_record>(type))
        r->set_haveshown(value);
    else if (auto* r = LoadRecord<Pb::weekly_contest_record>(type))
        r->set_havefail(value);
    else
        return;
    MarkForSave();
}

template <>
void PersistHelper::LoadActivityInfo<bool>(ActivityType type, bool& value) {
    value = false;
    if (auto* r = LoadRecord<Pb::weekend_deal_record>(type))
        value = r->haveshown();
    else if (auto* r = LoadRecord<Pb::treasure_fever_record>(type))
        value = r->haveshown();
    else if (auto* r = LoadRecord<Pb::water_race_record>(type))
        value = r->haveshown();
    else if (auto* r = LoadRecord<Pb::weekly_contest_record>(type))
        value = r->havefail();
}

// Replaces the whole list of scores, so an empty vector empties the stored list.
template <>
void PersistHelper::RecordActivityInfo<std::vector<float>>(ActivityType type,
                                                           const std::vector<float>& value) {
    if (auto* r = LoadRecord<Pb::water_race_record>(type)) {
        r->mutable_lastscores()->Assign(value.begin(), value.end());
        MarkForSave();
    }
}

template <>
void PersistHelper::LoadActivityInfo<std::vector<float>>(ActivityType type, std::vector<float>& value) {
    value.clear();
    if (auto* r = LoadRecord<Pb::water_race_record>(type))
        value.assign(r->lastscores().begin(), r->lastscores().end());
}

// Integer lists go to randomindex and float lists to lastscores of the same water race record; the
// element type alone decides, so passing the wrong vector type fills the other field.
template <>
void PersistHelper::RecordActivityInfo<std::vector<std::int32_t>>(ActivityType type,
                                                                  const std::vector<std::int32_t>& value) {
    if (auto* r = LoadRecord<Pb::water_race_record>(type)) {
        r->mutable_randomindex()->Assign(value.begin(), value.end());
        MarkForSave();
    }
}

template <>
void PersistHelper::LoadActivityInfo<std::vector<std::int32_t>>(ActivityType type,
                                                                std::vector<std::int32_t>& value) {
    value.clear();
    if (auto* r = LoadRecord<Pb::water_race_record>(type))
        value.assign(r->randomindex().begin(), r->randomindex().end());
}

template <>
void PersistHelper::RecordActivityInfo<std::vector<DateTime>>(ActivityType type,
                                                              const std::vector<DateTime>& value) {
    if (auto* r = LoadRecord<Pb::water_race_record>(type)) {
        // The loop below appends, so without this clear a second call would leave the old times in
        // front of the new ones.
        r->clear_finishtimelist();
        for (const auto& time : value) *r->add_finishtimelist() = ToRecord(time);
        MarkForSave();
    }
}

// Gives the times back in their stored order. Since ToRecord keeps full tick precision, they equal
// the ones recorded.
template <>
void PersistHelper::LoadActivityInfo<std::vector<DateTime>>(ActivityType type, std::vector<DateTime>& value) {
    value.clear();
    if (auto* r = LoadRecord<Pb::water_race_record>(type))
        for (const auto& time : r->finishtimelist()) value.push_back(FromRecord(time));
}

// Stores the whole message, replacing the old purchases. To change one field, load it, edit the
// copy and record it again.
template <>
void PersistHelper::RecordActivityInfo<Pb::WeekendDealBuyRecord>(ActivityType type,
                                                                 const Pb::WeekendDealBuyRecord& value) {
    if (auto* r = LoadRecord<Pb::weekend_deal_record>(type)) {
        *r->mutable_buyrecord() = value;
        MarkForSave();
    }
}

template <>
void PersistHelper::LoadActivityInfo<Pb::WeekendDealBuyRecord>(ActivityType type,
                                                               Pb::WeekendDealBuyRecord& value) {
    value.Clear();
    if (auto* r = LoadRecord<Pb::weekend_deal_record>(type)) value = r->buyrecord();
}

template <>
void PersistHelper::RecordActivityInfo<Pb::PiggyBankStateRecord>(ActivityType type,
                                                                 const Pb::PiggyBankStateRecord& value) {
    if (auto* r = LoadRecord<Pb::piggy_bank_record>(type)) {
        *r->mutable_staterecord() = value;
        MarkForSave();
    }
}

// An empty message comes back both when nothing was recorded and when the activity is not a piggy
// bank.
template <>
void PersistHelper::LoadActivityInfo<Pb::PiggyBankStateRecord>(ActivityType type,
                                                               Pb::PiggyBankStateRecord& value) {
    value.Clear();
    if (auto* r = LoadRecord<Pb::piggy_bank_record>(type)) value = r->staterecord();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Helper
