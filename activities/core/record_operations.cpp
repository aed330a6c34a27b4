/*
 * Gives the differently named count fields of five record kinds one common pair of held and
 * collected items, and holds the small updates of the single race, pass and streak records.
 * ChangeItemCount reads the pair with ItemsOf, alters it and writes it back with StoreItems; both
 * choose the fields by the kind set in the record. The functions keep no state of their own, so
 * their effect lies wholly in the record or list passed in.
 */
#include "activities/core/record_operations.h"

#include "activities/core/persist_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Attributes {

namespace {

using Kind = default_activity_record::KindCase;
using QxFramework::DateTime;

// (held, collected) of a collecting kind.
struct Items {
    // The zero defaults are what ItemsOf answers for a record of another kind or with no kind set.
    std::int32_t left = 0;
    std::int32_t total = 0;
};

Items ItemsOf(const default_activity_record& record) {
    switch (record.kind_case()) {
        case Kind::kDuzeVezu:
            return {record.duze_vezu().leftkeys(), record.duze_vezu().totalkeys()};
        case Kind::kBountryTreasure:
            return {record.bountry_treasure().lefttiles(), record.bountry_treasure().totaltiles()};
        case Kind::kGoldenTreasure:
            return {record.golden_treasure().lefttiles(), record.golden_treasure().totaltiles()};
        case Kind::kBalloonRise:
            return {record.balloon_rise().leftkeys(), record.balloon_rise().totalkeys()};
        case Kind::kMagicBeans:
            return {record.magic_beans().leftitem(), record.magic_beans().totalitem()};
        default:
            return {};
    }
}

// In a protobuf oneof, mutable access to another member would discard the current one. Switching
// on the kind already set avoids that, so a record that is no collector passes through unchanged.
void StoreItems(default_activity_record& record, const Items& items) {
    switch (record.kind_case()) {
        case Kind::kDuzeVezu:
            record.mutable_duze_vezu()->set_leftkeys(items.left);
            record.mutable_duze_vezu()->set_totalkeys(items.total);
            break;
        case Kind::kBountryTreasure:
            record.mutable_bountry_treasure()->set_lefttiles(items.left);
            record.mutable_bountry_treasure()->set_totaltiles(items.total);
            break;
        case Kind::kGoldenTreasure:
            record.mutable_golden_treasure()->set_lefttiles(items.left);
            record.mutable_golden_treasure()->set_totaltiles(items.total);
            break;
        case Kind::kBalloonRise:
            record.mutable_balloon_rise()->set_leftkeys(items.left);
            record.mutable_balloon_rise()->set_totalkeys(items.total);
            break;
        case Kind::kMagicBeans:
            record.mutable_magic_beans()->set_leftitem(items.left);
            record.mutable_magic_beans()->set_totalitem(items.total);
            break;
        default:
            break;
    }
}

}  // namespace

// Has to list the same kinds as ItemsOf and StoreItems. A kind named here but not there would pass
// as a collector while its counts read 0 and its changes vanished.
bool IsItemCollector(const default_activity_record& record) {
    switch (record.kind_case()) {
        case Kind::kDuzeVezu:
        case Kind::kBountryTreasure:
        case Kind::kGoldenTreasure:
        case Kind::kBalloonRise:
        case Kind::kMagicBeans:
            return true;
        default:
            return false;
    }
}

std::int32_t LeftItemCount(const default_activity_record& record) {
    return ItemsOf(record).left;
}

std::int32_t CollectedItemCount(const default_activity_record& record) {
    return ItemsOf(record).total;
}

// With 5 held and 8 collected, a change of 3 gives 8 and 11, while a change of -2 gives 3 and 8.
// The held count has no lower limit here, so a caller that spends must first check that enough is
// held.
void ChangeItemCount(default_activity_record& record, std::int32_t change) {
    Items items = ItemsOf(record);
    // Only the held items are emptied; the collected total stays. For the other kinds a change of
    // 0 leaves both counts as they were.
    if (change == 0 && record.has_magic_beans()) items.left = 0;
    items.left += change;
    if (change > 0) items.total += change;
    StoreItems(record, items);
}

void ChangeWinningLevelCount(magic_beans_record& record, std::int32_t change) {
    // Returns before the best is touched, so ending a streak of 5 keeps a best of 5.
    if (change == 0) {
        record.set_winninglevelcount(0);
        return;
    }
    record.set_winninglevelcount(record.winninglevelcount() + change);
    // The best only moves up: from streak 4 and best 4, a change of 1 makes both 5. A negative
    // change that takes the streak below the best leaves the best alone.
    if (record.winninglevelcount() >= record.maxwinninglevelcount())
        record.set_maxwinninglevelcount(record.winninglevelcount());
}

// Takes a copy of the streak at the moment of the call. Later changes to the streak do not reach
// the copy until this runs again.
void UpdateShowWinningLevelCount(magic_beans_record& record) {
    record.set_showwinninglevelcount(record.winninglevelcount());
}

// Inserts the task or overwrites its entry, so completing the same task twice does no harm.
void SetTaskCompleted(magic_beans_record& record, std::int32_t taskId) {
    (*record.mutable_taskcompleteddic())[taskId] = true;
}

bool HasTaskCompleted(const magic_beans_record& record, std::int32_t taskId) {
    auto found = record.taskcompleteddic().find(taskId);
    // An entry that holds false counts as not completed, just like an absent one.
    return found != record.taskcompleteddic().end() && found->second;
}

void SetDuzeVezuPurchased(duze_vezu_record& record) {
    record.set_duzevezupurchased(true);
}
void SetListPopupAutoShowed(duze_vezu_record& record) {
    record.set_listpopupautoshowed(true);
}
void SetFinishPopupAutoShowed(duze_vezu_record& record) {
    record.set_finishpopupautoshowed(true);
}
void SetPreDuzeVezuMainPagePurchased(duze_vezu_record& record) {
    record.set_preduzevezumainpagepurchased(true);
}
// Unlike the flags around it, this value is replaced on each call.
void SetLastProgress(duze_vezu_record& record, const std::string& progress) {
    record.set_lastprogress(progress);
}
bool GetPreDuzeVezuMainPagePurchased(const duze_vezu_record& record) {
    return record.preduzevezumainpagepurchased();
}
void SetListPopupAutoShowed(balloon_rise_record& record) {
    record.set_listpopupautoshowed(true);
}

void RecordUiType(water_race_record& record, const std::string& uiType) {
    record.set_uitype(uiType);
}
// The reference points into the record, so it must not outlive the record or be kept across a
// change of the type.
const std::string& GetUiType(const water_race_record& record) {
    return record.uitype();
}

void RecordWinningLevelCount(space_race_record& record, std::int32_t count) {
    record.set_winninglevelcount(count);
}
std::int32_t LoadWinningLevelCount(const space_race_record& record) {
    return record.winninglevelcount();
}
void RecordGradeNumber(space_race_record& record, std::int32_t grade) {
    record.set_gradenumber(grade);
}
std::int32_t LoadGradeNumber(const space_race_record& record) {
    return record.gradenumber();
}

void RecordActivityInfo(space_race_record& record, const std::vector<DateTime>& finishTimes) {
    // Without the clear, saving again would append to the old times. The order of the vector is
    // kept, so LoadActivityInfo gives it back the same way.
    record.clear_finishtimelist();
    for (const auto& time : finishTimes) *record.add_finishtimelist() = Helper::ToRecord(time);
}

void LoadActivityInfo(const space_race_record& record, std::vector<DateTime>& finishTimes) {
    // The caller's earlier contents are dropped, so a record without times yields an empty list.
    finishTimes.clear();
    for (const auto& time : record.finishtimelist()) finishTimes.push_back(Helper::FromRecord(time));
}

void RecordActivityStartCount(pvp_activity_record& record) {
    record.set__lifeactivitystartcount(record._lifeactivitystartcount() + 1);
}
void RecordLifeRacingStartCount(pvp_activity_record& record) {
    record.set__liferacestartcount(record._liferacestartcount() + 1);
}
void RecordLoopRaceStartCount(pvp_activity_record& record) {
    record.set__loopracestartcount(record._loopracestartcount() + 1);
}
// Leaves the start count alone; a race that was started and won needs both calls.
void RecordLoopRaceWonCount(pvp_activity_record& record) {
    record.set__loopracewoncount(record._loopracewoncount() + 1);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Attributes
