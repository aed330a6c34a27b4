/*
 * Turns won levels into progress on a treasure event's task track. A level pass runs through
 * RealAddCount, which applies the factors and the cap, and the gain goes into the activity record
 * before the tasks are updated and the update is raised. The previews share that arithmetic but
 * leave the record alone. Init has to come first: without the activity info the state reads
 * NotEnable and gains come to 0.
 */
#include "activities/contests/treasure/treasure_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "activities/contests/pve_event_state_flow.h"
#include "activities/core/persist_helper.h"
#include "activities/core/record_operations.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Treasure {

namespace {

using ::Corvane::Config::ServerConfig;
using Enums::TaskState;
using Helper::PersistHelper;

constexpr std::int32_t kGoldenTreasureId = 70;

// Gives null when there is no record or it does not collect items. The counts then read 0 and a
// change is dropped, so callers need no check of their own.
Attributes::default_activity_record* RecordOf(ActivityType type) {
    auto* record = PersistHelper::LoadRecord<Attributes::default_activity_record>(type);
    return record && Attributes::IsItemCollector(*record) ? record : nullptr;
}

std::int32_t CurrentLevel() {
    const auto* root = ::Corvane::ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

}  // namespace

const TreasureTraits& TreasureTraits::Golden70() {
    static const TreasureTraits traits{ActivityType::GoldenTreasure,
                                       true,
                                       ActivityUpdateSource::GoldenTreasureClaimReward,
                                       ActivityUpdateSource::GoldenTreasureLevelPass,
                                       ActivityUpdateSource::GoldenTreasureDebugCommand,
                                       "golden_treasure_tile_get_multiplier"};
    return traits;
}

const TreasureTraits& TreasureTraits::Bounty5() {
    static const TreasureTraits traits{ActivityType::BountyTreasure,
                                       false,
                                       ActivityUpdateSource::BountyTreasureClaimReward,
                                       ActivityUpdateSource::BountyTreasureLevelPass,
                                       ActivityUpdateSource::BountyTreasureDebugCommand,
                                       "bounty_treasure_tile_get_multiplier"};
    return traits;
}

std::int32_t TreasureRecordItems::LeftItemCount() {
    const auto* record = RecordOf(type_);
    return record ? Attributes::LeftItemCount(*record) : 0;
}

std::int32_t TreasureRecordItems::CollectedItemCount() {
    const auto* record = RecordOf(type_);
    return record ? Attributes::CollectedItemCount(*record) : 0;
}

void TreasureRecordItems::ChangeItemCount(std::int32_t delta) {
    if (auto* record = RecordOf(type_)) Attributes::ChangeItemCount(*record, delta);
}

// traits_ is a reference, so the object passed in must outlive the system; the function-local
// statics above do.
TreasureSystem::TreasureSystem(const TreasureTraits& traits) : traits_(traits), _record(traits.Type) {}

TreasureSystem::~TreasureSystem() {
    Release();
}

// Can run twice, by an explicit call and again from the destructor: the second pass finds the
// callback already cleared. The callback is bound to a raw this, so it must be removed before the
// system goes away.
void TreasureSystem::Release() {
    *alive_ = false;
    if (_activityInfo && infoCallback_) _activityInfo->RemoveUpdateCallback(infoCallback_);
    infoCallback_ = nullptr;
}

void TreasureSystem::Init() {
    // The cast gives null for an absent info as well as for one of another type, and both leave
    // the event NotEnable.
    _activityInfo = std::dynamic_pointer_cast<PveEvents::PveEventInfo>(
        Data::ActivityManager::Instance().FindInfo(traits_.Type));
    if (_activityInfo) {
        infoCallback_ = ActivityUpdateCallback(this, &TreasureSystem::OnInfoUpdated);
        _activityInfo->AddUpdateCallback(infoCallback_);
        // The action captures a raw this, so it first checks the flag: lock fails once the system
        // is destroyed, and the flag is false after Release.
        std::weak_ptr<bool> alive = alive_;
        _activityInfo->AddLoopFinishAction([this, alive] {
            if (auto live = alive.lock(); live && *live) OnLoopFinished();
        });
    }
    // Made before the tasks because CreateTask passes it to each of them.
    _reporter = std::make_shared<TreasureReporter>(_activityInfo);
    TryInitTasks();
    UpdateTasks();
}

Enums::ActivityState TreasureSystem::ActivityState() {
    return _activityInfo ? _activityInfo->GetState() : Enums::ActivityState::NotEnable;
}

std::shared_ptr<PveTask> TreasureSystem::CreateTask(
    const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row) {
    // The task keeps a plain pointer to _record, a member of this system, so it must not be used
    // after the system is gone.
    return std::make_shared<TreasureTask>(row, traits_.Type, _reporter, &_record);
}

void TreasureSystem::OnInfoUpdated(ActivityUpdateSource /*source*/) {
    // A loop is joined as soon as it opens.
    PveEvents::FollowStateChange(*this, _reporter.get(), _activityInfo.get());
}

void TreasureSystem::OnLoopFinished() {
    PveEvents::ReportLoopFinished(*this, _reporter.get());
}

// Looks at the last task only, which relies on tasks completing in order. An empty track counts as
// finished, so it takes no gain and places no tiles.
bool TreasureSystem::TrackFinished() const {
    return Tasks.empty() || Tasks.back()->GetTaskState() == TaskState::Completed;
}

bool TreasureSystem::CanCollect() {
    return ActivityState() == Enums::ActivityState::Active;
}

bool TreasureSystem::IsCollectTileId(std::int32_t tileId) {
    if (!traits_.Golden) return true;
    auto meta = _activityInfo ? _activityInfo->GetMeta() : nullptr;
    if (!meta) return false;
    const auto& ids = meta->CollectTileIds;
    return std::find(ids.begin(), ids.end(), tileId) != ids.end();
}

// The level type is an index into the configured factors. With {1, 2, 3}, type 2 gives 3, while
// type 7 or -1 falls back to the first entry, 1. An empty list gives 1, which leaves the count
// unchanged.
std::int32_t TreasureSystem::GetTileMultiplier(std::int32_t levelType) {
    const auto factors = ServerConfig::GameIntArrayValue(traits_.MultiplierKey, {});
    if (factors.empty()) return 1;
    if (levelType >= 0 && levelType < static_cast<std::int32_t>(factors.size()))
        return factors[static_cast<std::size_t>(levelType)];
    return factors.front();
}

std::int32_t TreasureSystem::GetDoubleCollectNum(std::int32_t collectNum) {
    return DoubleCollect(collectNum, false);
}

std::int32_t TreasureSystem::DoubleCollect(std::int32_t collectNum, bool store) {
    if (!traits_.Golden) return collectNum;
    // Looked up at each use: a plug-in is a behaviour that a reload may destroy.
    for (auto* plugin : Corvane::Assets::Bootstrap::GetComponentsInChildren<
             ArtTile::Outlet::IArtTileHomeActivityCollectPlugin>()) {
        if (plugin->ActivityId() != kGoldenTreasureId) continue;
        // A plug-in of this event without the double-buff interface is passed over and the search
        // continues. If none fits, the count comes back undoubled.
        if (auto* buff = dynamic_cast<ArtTile::Outlet::IArtTileDoubleBuffPlugin*>(plugin)) {
            _doubleBuffPlugin = buff;
            // Only the level pass hands the plug-in its count; a preview (the quit reminders)
            // must not leave a count for the home screen to fly.
            if (store) return buff->CalculateDoubleBuffCollect(collectNum);
            return buff->DoubleBuffState() ? 2 * collectNum : collectNum;
        }
    }
    _doubleBuffPlugin = nullptr;
    return collectNum;
}

// Sums the requirements from the end of the track back to the last completed task, then subtracts
// what the pool already holds. With open tasks of 20 and 30 and 5 in the pool, 45 are needed: a
// count of 60 gives 45, a count of 10 stays 10.
std::int32_t TreasureSystem::GetRealCollectItemCount(std::int32_t count) {
    if (ActivityState() != Enums::ActivityState::Active || TrackFinished()) return 0;
    std::int32_t need = 0;
    for (auto it = Tasks.rbegin(); it != Tasks.rend(); ++it) {
        if ((*it)->GetTaskState() == TaskState::Completed) break;
        need += (*it)->Requirement();
    }
    need -= _record.LeftItemCount();
    return std::min(need, count);
}

std::int32_t TreasureSystem::GetRealAddCount(std::int32_t collected, std::int32_t total,
                                             std::int32_t levelType) {
    return RealAddCount(collected, total, levelType, false);
}

std::int32_t TreasureSystem::RealAddCount(std::int32_t collected, std::int32_t total, std::int32_t levelType,
                                          bool store) {
    // The cap applies to the tile count before the multiplier: with 10 needed, 30 tiles and a
    // factor of 2, the result is 20.
    if (!traits_.Golden) return GetRealCollectItemCount(collected) * GetTileMultiplier(levelType);
    std::int32_t gain = collected;
    // An absent factor leaves the count as it is.
    if (collected >= total) gain *= ServerConfig::GameIntValue("golden_tile_get_all_reward", 1);
    // Golden gains are capped last, after all factors. Collecting 8 of 8 with an all-collected
    // factor of 2, a level factor of 1 and the buff on goes 8, 16, 16, 32; if 25 are needed, the
    // result is 25.
    gain *= GetTileMultiplier(levelType);
    // With store set, the plug-in is handed the count before the cap.
    gain = DoubleCollect(gain, store);
    return GetRealCollectItemCount(gain);
}

void TreasureSystem::UpdateByLevelPass(const LevelPassUpdateModel& model) {
    std::int32_t gain = 0;
    if (traits_.Golden) {
        gain = RealAddCount(model.CollectGoldenCount, model.TotalGoldenCount, model.LevelType, true);
    } else {
        std::int32_t tiles = 0;
        for (const auto& [tileId, count] : model.LevelTilesInfo) tiles += count;
        // The total is 0 because the path without golden tiles does not read it.
        gain = RealAddCount(tiles, 0, model.LevelType, true);
    }
    // Zero or less means nothing to add, for example when the event is inactive or its track is
    // finished; no act or update is sent then.
    if (gain < 1) return;
    // The pool changes first because the tasks read it, and the update is raised last, once they
    // have been brought up to date.
    _record.ChangeItemCount(gain);
    if (traits_.Golden)
        if (auto* acts = Zur::IZurActService::GetInstance())
            acts->Act(Zur::ZurActActivityCollected{kGoldenTreasureId, gain});
    UpdateTasks();
    OnSystemUpdated(traits_.LevelPass);
}

// Adds the number as given, with no factor, cap or state check, unlike a level pass.
void TreasureSystem::AddItemNumber(std::int32_t number) {
    _record.ChangeItemCount(number);
    UpdateTasks();
    OnSystemUpdated(traits_.DebugCommand);
}

bool TreasureSystem::CanReplaceTiles() {
    if (!traits_.Golden) return false;
    if (ActivityState() != Enums::ActivityState::Active) return false;
    auto meta = _activityInfo ? _activityInfo->GetMeta() : nullptr;
    if (!meta || meta->CollectTileIds.empty() || meta->TileReplaceStrategy < 1) return false;
    if (TrackFinished()) return false;
    // Golden tiles appear every n levels, counted from the event's start level. With start level
    // 20 and interval 2, n is 3 and levels 20, 23 and 26 qualify. An absent interval reads 0, so n
    // is 1 and each level qualifies.
    const std::int32_t d = CurrentLevel() - meta->GetStartLevel();
    const std::int32_t n = ServerConfig::GameIntValue("golden_tile_interval_level", 0) + 1;
    // An interval of -1 makes n 0; the separate case avoids a modulo by zero and allows the start
    // level alone.
    return n == 0 ? d == 0 : d % n == 0;
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Treasure
