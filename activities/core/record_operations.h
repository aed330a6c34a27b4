#pragma once
// The operations the activity records offer beyond plain fields: the collected items of the
// collect-and-claim events, the streak of the magic beans, the pass's one-way flags and the
// race records' own values. They change the record in memory; the player state saves it after
// the action that ran them.
//
//   auto* record = PersistHelper::LoadRecord<Attributes::default_activity_record>(type);
//   if (record && Attributes::IsItemCollector(*record)) Attributes::ChangeItemCount(*record, -2);
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Attributes {

// The record messages stay reachable as Attributes::<message> from the activity code.
using namespace ::Corvane::ServerData::Attributes;

// The item counts of the pass, the two treasures, the balloon rise and the magic beans: held
// (not yet spent on tasks) and collected in this run. Other kinds hold none and ignore changes.
bool IsItemCollector(const default_activity_record& record);
std::int32_t LeftItemCount(const default_activity_record& record);
std::int32_t CollectedItemCount(const default_activity_record& record);
// Moves the held count by `change` (a negative change spends); a positive change also counts
// towards the collected total. For the magic beans a change of 0 empties the held items.
void ChangeItemCount(default_activity_record& record, std::int32_t change);

// 0 ends the streak; otherwise it grows by `change` and the best follows it.
void ChangeWinningLevelCount(magic_beans_record& record, std::int32_t change);
void UpdateShowWinningLevelCount(magic_beans_record& record);
void SetTaskCompleted(magic_beans_record& record, std::int32_t taskId);
bool HasTaskCompleted(const magic_beans_record& record, std::int32_t taskId);

// The pass's flags only ever turn on.
void SetDuzeVezuPurchased(duze_vezu_record& record);
void SetListPopupAutoShowed(duze_vezu_record& record);
void SetFinishPopupAutoShowed(duze_vezu_record& record);
void SetPreDuzeVezuMainPagePurchased(duze_vezu_record& record);
void SetLastProgress(duze_vezu_record& record, const std::string& progress);
bool GetPreDuzeVezuMainPagePurchased(const duze_vezu_record& record);
void SetListPopupAutoShowed(balloon_rise_record& record);

void RecordUiType(water_race_record& record, const std::string& uiType);
const std::string& GetUiType(const water_race_record& record);

void RecordWinningLevelCount(space_race_record& record, std::int32_t count);
std::int32_t LoadWinningLevelCount(const space_race_record& record);
void RecordGradeNumber(space_race_record& record, std::int32_t grade);
std::int32_t LoadGradeNumber(const space_race_record& record);
void RecordActivityInfo(space_race_record& record, const std::vector<QxFramework::DateTime>& finishTimes);
void LoadActivityInfo(const space_race_record& record, std::vector<QxFramework::DateTime>& finishTimes);

// The race bookkeeping's counters, each one up by 1; the other values are its plain fields.
void RecordActivityStartCount(pvp_activity_record& record);
void RecordLifeRacingStartCount(pvp_activity_record& record);
void RecordLoopRaceStartCount(pvp_activity_record& record);
void RecordLoopRaceWonCount(pvp_activity_record& record);

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Attributes
