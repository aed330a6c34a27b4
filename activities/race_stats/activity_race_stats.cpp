/*
 * Keeps win and loss statistics per activity and hands them to the rest of the app. Open finds or
 * creates two child objects, connects a saver to the attribute store it was handed, and binds the
 * writing and the reading component to the one record the saver holds. Race events then change
 * that record through the writer and mark it changed, while queries return copies. Until Open has
 * bound them, both components ignore calls or give empty answers.
 */
#include "activities/race_stats/activity_race_stats.h"

#include <stdexcept>

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "modules/app/launch/zur_component_type.h"
#include "modules/host/tile_host_apis.h"

namespace ActivityRaceStats {

namespace {

// Every member present, so the saved bytes carry the zero counts too.
void FillMembers(Pb::RaceRecord& record, std::int32_t activityId) {
    // Taken from the entry's key, so a stored record with a missing or different id is brought in
    // line with the key it is found under.
    record.set_activityid(activityId);
    // Reading an unset member gives its default, so writing it back marks it as present without
    // changing its value. A new member of the record needs a line here too.
    record.set_ltracecount(record.ltracecount());
    record.set_ltwincount(record.ltwincount());
    record.set_ltfailcount(record.ltfailcount());
    record.set_loopracecount(record.loopracecount());
    record.set_loopwincount(record.loopwincount());
    record.set_loopfailcount(record.loopfailcount());
    record.set_ltcontinuousstatus(record.ltcontinuousstatus());
    record.set_ltcontinuouscount(record.ltcontinuouscount());
    record.set_isinrace(record.isinrace());
}

}  // namespace

// Changes no counts and does not mark the data changed, so filling in members does not by itself
// ask for a save.
void UserData::Init() {
    for (auto& entry : *Data.mutable_racerecords()) {
        entry.set_key(entry.key());
        FillMembers(*entry.mutable_value(), entry.key());
    }
}

// The entries are a plain list, not a map, so this search is what keeps the ids unique. Add
// records only through here.
Pb::RaceRecord& UserData::GetOrCreate(std::int32_t activityId) {
    for (auto& entry : *Data.mutable_racerecords())
        if (entry.key() == activityId) return *entry.mutable_value();
    auto* entry = Data.add_racerecords();
    entry->set_key(activityId);
    FillMembers(*entry->mutable_value(), activityId);
    // Creating a record asks for a save even when the caller only wanted to read, as the query
    // methods do.
    MarkDirty();
    return *entry->mutable_value();
}

// Clears the three loop counts only. Lifetime counts, the streak and the in-race mark carry over
// into the new loop.
void DataManageSystem::OnLoopStart(std::int32_t activityId) {
    if (!_userData || activityId <= 0) return;
    auto& record = _userData->GetOrCreate(activityId);
    record.set_loopracecount(0);
    record.set_loopwincount(0);
    record.set_loopfailcount(0);
    _userData->MarkDirty();
}

// Counts a race when it starts, so while one is running the races exceed wins plus losses by one.
// A second start without an end counts as another race.
void DataManageSystem::OnRaceStart(std::int32_t activityId) {
    if (!_userData || activityId <= 0) return;
    auto& record = _userData->GetOrCreate(activityId);
    record.set_isinrace(true);
    record.set_ltracecount(record.ltracecount() + 1);
    record.set_loopracecount(record.loopracecount() + 1);
    _userData->MarkDirty();
}

// Does not look at the in-race mark, so callers must report each race's end exactly once.
void DataManageSystem::OnRaceEnd(std::int32_t activityId, bool win) {
    if (!_userData || activityId <= 0) return;
    auto& record = _userData->GetOrCreate(activityId);
    record.set_isinrace(false);
    if (win) {
        record.set_ltwincount(record.ltwincount() + 1);
        record.set_loopwincount(record.loopwincount() + 1);
    } else {
        record.set_ltfailcount(record.ltfailcount() + 1);
        record.set_loopfailcount(record.loopfailcount() + 1);
    }
    // The old status has to be read before it is overwritten below. Win, win, loss gives streaks
    // of 1, 2 and 1. A new record holds status 0, the same as a loss, with count 0, so a first
    // loss gives 0 + 1 and a first win restarts at 1: both come out as 1.
    const bool lastWon = record.ltcontinuousstatus() == RaceRecord::StatusWin;
    record.set_ltcontinuouscount(lastWon == win ? record.ltcontinuouscount() + 1 : 1);
    record.set_ltcontinuousstatus(win ? RaceRecord::StatusWin : RaceRecord::StatusFail);
    _userData->MarkDirty();
}

std::vector<std::shared_ptr<const Corvane::Activities::IRaceRecordGetter>> DataQueryService::GetAllRecords()
    const {
    std::vector<std::shared_ptr<const Corvane::Activities::IRaceRecordGetter>> records;
    if (!_userData) return records;
    // Each record is copied, so the caller's list does not change with later races. Unlike the two
    // queries below, this one creates nothing.
    for (const auto& entry : _userData->Data.racerecords())
        records.push_back(std::make_shared<RaceRecord>(entry.value()));
    return records;
}

// Returns whether the last race was won and how long that streak is: two losses in a row give
// (false, 2). A count of 0 means no finished race, since the flag is false then as well.
std::pair<bool, std::int32_t> DataQueryService::GetRecentlyRaceInfo(std::int32_t activityId) const {
    if (!_userData || activityId <= 0) return {false, 0};
    const auto& record = _userData->GetOrCreate(activityId);
    return {record.ltcontinuousstatus() == RaceRecord::StatusWin, record.ltcontinuouscount()};
}

std::shared_ptr<const Corvane::Activities::IRaceRecordGetter> DataQueryService::GetRecord(
    std::int32_t activityId) const {
    if (!_userData || activityId <= 0) return nullptr;
    // Copies the record, so the caller keeps a snapshot and has to ask again after a race.
    return std::make_shared<RaceRecord>(_userData->GetOrCreate(activityId));
}

void ActivityRaceStatsLogicScript::Register() {
    engine::view::ComponentRegistry::Register<ActivityRaceStatsLogicScript>(
        ComponentName, [](engine::Component& component, const engine::view::ComponentFields& fields) {
            // The cast holds because this function is registered for this very component type.
            auto& script = static_cast<ActivityRaceStatsLogicScript&>(component);
            // The current name is passed along as the fallback, so an asset without the field
            // keeps the default child name.
            script.dependenceGoName = fields.String("dependenceGo", script.dependenceGoName);
            script.dataLogicGoName = fields.String("dataLogicGo", script.dataLogicGoName);
        });
}

// Searches before it creates, so opening again reuses the same child and the components on it.
engine::GameObject& ActivityRaceStatsLogicScript::Child(const std::string& name) {
    engine::GameObject* self = GetGameObject();
    if (engine::GameObject* child = self->FindChild(name)) return *child;
    return *engine::GameObject::Create(name, self);
}

engine::Routine ActivityRaceStatsLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>,
                                                   Logic::Object data) {
    // Checked before any child is made, so a failed open leaves the object as it was.
    const auto* type =
        Logic::Value::Get(data, Const::StartupParamTileDurnelComponentType).As<Zur::ZurComponentType>();
    if (!type || !type->add)
        throw std::invalid_argument(std::string("ZurActivityRaceStats open data has no ") +
                                    Const::StartupParamTileDurnelComponentType);
    engine::GameObject& dependenceGo = Child(dependenceGoName);
    engine::GameObject& dataLogicGo = Child(dataLogicGoName);
    // Adds the store only when there is none yet, so a second open keeps the first store even if
    // it is handed another type.
    if (!dependenceGo.GetComponent<ZurTile::ITileDurnel>()) type->add(dependenceGo);
    // Looked up again after the add, because the handed type may attach something that is not an
    // ITileDurnel.
    auto* durnel = dependenceGo.GetComponent<ZurTile::ITileDurnel>();
    if (!durnel) throw std::logic_error("the handed attribute store is no ITileDurnel");

    auto* saver = dataLogicGo.GetComponent<DataSaver>();
    if (!saver) saver = dataLogicGo.AddComponent<DataSaver>();
    // Initialized once only: loading again would replace counts that may not be saved yet. The two
    // functions keep the plain pointer to the store, so the store must live as long as the saver
    // uses it.
    if (!saver->IsInitialized())
        saver->Init(
            [durnel](const std::string& key) { return durnel->LoadBytes(key); },
            [durnel](const std::string& key, const std::string& bytes) { durnel->SaveBytes(key, bytes); });
    _dataManage = dataLogicGo.GetComponent<DataManageSystem>();
    if (!_dataManage) _dataManage = dataLogicGo.AddComponent<DataManageSystem>();
    _dataQueryService = dataLogicGo.GetComponent<DataQueryService>();
    if (!_dataQueryService) _dataQueryService = dataLogicGo.AddComponent<DataQueryService>();
    // Both components keep the address of the saver's record, which makes a race end visible to
    // the next query at once. The saver must therefore outlive their use of it, and binding must
    // come after its Init.
    _dataManage->Bind(saver->Record());
    _dataQueryService->Bind(saver->Record());
    // The only yield comes after the binding, so both services can already be used when the
    // routine first pauses.
    co_yield engine::NextFrame;
}

}  // namespace ActivityRaceStats
