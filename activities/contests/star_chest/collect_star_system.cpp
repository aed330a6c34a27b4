/*
 * Runs the star chests: Initialize joins the config's chest rows and the saved record in one
 * CollectStarData, and the later calls work through that object. A won level arrives in
 * SyncCollectStarData, which recomputes the state, adds the stars and reports the filled chests;
 * ClaimReward then pays those chests and clears the last level's figures. Both mark the record
 * dirty after changing it. Before Initialize there is no data, and the queries about stars and
 * rewards answer zero, false, null or empty.
 */
#include "activities/contests/star_chest/collect_star_system.h"

#include <algorithm>

#include "activities/zur_activity_launcher.h"
#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "engine/ui/view/component_registry.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/rules/game_actions.h"

namespace ActivityCollectStar {

namespace {

using Corvane::Activities::ActivityState;

// Only spaces are removed, so "Star Chest" gives the log tag "StarChest"; without a meta the tag
// is empty.
std::string TagOf(const ActivityCore::Raw::ActivityBasicRawMeta* basic) {
    std::string tag = basic ? basic->activityName : std::string();
    tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
    return tag;
}

}  // namespace

// Copies the rows out of the data, so the config keeps its own list; a missing or differently
// typed entry leaves it empty.
void CollectStarConfig::Initialize(const Logic::Object& data) {
    Config::Initialize(data);
    const auto* rows =
        Logic::Value::Get(data, "pveRewardRawMetas").As<std::vector<ActivityCore::Raw::PveRewardRawMeta>>();
    pveRewardRawMetas = rows ? *rows : std::vector<ActivityCore::Raw::PveRewardRawMeta>{};
}

void CollectStarSystem::Initialize(ActivityCore::Core::Interface::IConfig& config,
                                   ActivityCore::IZurSerializable& record) {
    basic_ = config.GetActivityRawMeta();
    record_ = dynamic_cast<CollectStarRecord*>(&record);
    // CollectStarData gets a pointer into this record's Data, so a record of another type cannot
    // be used. A config of another type is accepted and only means that there are no chest rows.
    if (!record_) throw std::logic_error("the star chests need their own record");
    auto* own = dynamic_cast<CollectStarConfig*>(&config);
    _data = std::make_unique<CollectStarData>(
        &record_->Data, own ? own->pveRewardRawMetas : std::vector<ActivityCore::Raw::PveRewardRawMeta>{});
    // The data already exists here, so the getters still answer with the switch off, but
    // reporting_ is not turned on and no completed chest is logged.
    if (!IsSwitchOn()) {
        _state = ActivityState::NotEnable;
        return;
    }
    UpdateState(CurrentLevel());
    reporting_ = true;
    Basic::Log::LogManager::LogInfo(
        "Initialize ActivityId: " + std::to_string(GetActivityId()) +
            " Initialize finish state: " + std::to_string(static_cast<std::int32_t>(_state)),
        TagOf(basic_));
}

std::int32_t CollectStarSystem::GetActivityId() const {
    return basic_ ? basic_->activityId : CollectStarConst::CollectStarActivityId;
}

// Level 1 stands in until the tile provider is ready, so an activity with a higher start level
// stays NotEnable until a later update.
std::int32_t CollectStarSystem::CurrentLevel() {
    return ActivityCore::TileProvider::IsInitialize() ? ActivityCore::TileProvider::GetCurrentLevel() : 1;
}

// The start level itself counts: with startLevel 20, level 19 gives NotEnable and level 20 gives
// Active. IsSwitchOn comes first because it also proves that basic_ is not null.
void CollectStarSystem::UpdateState(std::int32_t level) {
    _state = IsSwitchOn() && level >= basic_->startLevel ? ActivityState::Active : ActivityState::NotEnable;
}

std::int32_t CollectStarSystem::GetUnclaimedRewardCount() const {
    return _data ? static_cast<std::int32_t>(_data->UnclaimedTasks().size()) : 0;
}

void CollectStarSystem::OnPopupShown(const std::string& popupName) {
    if (_state == ActivityState::Active && popupName == CollectStarConst::SettlementPopupName && _data)
        _data->AddStarNum = 0;
}

void CollectStarSystem::SyncCollectStarData(const InputDataLevel& input) {
    if (!_data) return;
    UpdateState(input.Level);
    _data->RemainingTime = input.TimeLeft;
    _data->LevelDuration = input.LevelDuration;
    _data->AddStarNum = input.AddStarNum;
    // The last level's figures are stored in any state, but stars reach the chests and the record
    // only while Active. The state was just computed from the input's level, so the level that
    // reaches the start level already counts.
    if (_state != ActivityState::Active) return;
    _data->OnCollectStarNum(input.AddStarNum);
    record_->MarkDirty();
    for (auto task : _data->UnclaimedTasks()) ReportActivityComplete(task, _data->LastTask());
}

const ICollectStarData* CollectStarSystem::GetCollectStarData() const {
    return _state == ActivityState::Active ? _data.get() : nullptr;
}

bool CollectStarSystem::IsCollectStar() const {
    return _state == ActivityState::Active && _data && _data->AddStarNum > 0;
}

bool CollectStarSystem::IsReward() const {
    return _state == ActivityState::Active && GetUnclaimedRewardCount() > 0;
}

std::vector<std::string> CollectStarSystem::GetRewards() const {
    std::vector<std::string> rewards;
    if (_data)
        for (auto task : _data->UnclaimedTasks()) rewards.push_back(_data->RewardOf(task));
    return rewards;
}

void CollectStarSystem::ClaimReward() {
    if (!_data) return;
    // The list is taken once, before anything is marked, and paid in order. If the second of three
    // chests is refused, only the first is marked claimed and the third is not tried. A chest with
    // an empty reward counts as paid without an action.
    const auto tasks = _data->UnclaimedTasks();
    std::vector<std::int32_t> paid;
    for (auto task : tasks) {
        const std::string reward = _data->RewardOf(task);
        // A chest whose grant is refused stays unclaimed: nothing is lost.
        if (!reward.empty() &&
            !Corvane::ServerData::Actions::ActionCollection::TryDoAction(
                "gain_assets",
                {Logic::Object(reward), Logic::Object(std::string(CollectStarConst::ClaimReason))}))
            break;
        paid.push_back(task);
    }
    _data->MarkClaimed(paid);
    // The last level's figures are cleared even when a grant was refused; only the unpaid chests
    // carry over to the next claim.
    _data->RemainingTime = 0;
    _data->LevelDuration = 0;
    _data->AddStarNum = 0;
    _data->AddProgress.clear();
    record_->MarkDirty();
}

void CollectStarSystem::ReportActivityComplete(std::int32_t taskIndex, std::int32_t maxTaskIndex) const {
    if (!reporting_) return;
    Logic::Dictionary fields;
    fields.Set("name", Logic::Object(basic_ ? basic_->activityName : std::string()));
    fields.Set("classic", Logic::Object(basic_ ? basic_->classic : 0));
    fields.Set("task_index", Logic::Object(taskIndex));
    fields.Set("max_task_index", Logic::Object(maxTaskIndex));
    ::Infrastructure::ServerLogs::ServerLog::Log(::Infrastructure::ServerLogs::ES, "activity_complete_task",
                                                 fields);
}

// Neither component reads fields from its view asset, hence the empty fillers. The register row
// ties the activity id to the logic script and the prefab address.
void RegisterCollectStar() {
    engine::view::ComponentRegistry::Register<CollectStarLogicScript>(
        "CollectStarLogicScript", [](engine::Component&, const engine::view::ComponentFields&) {});
    engine::view::ComponentRegistry::Register<CollectStarConfig>(
        CollectStarConfig::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
    Corvane::Activities::ZurActivityRegister::AddRow(
        CollectStarConst::CollectStarActivityId,
        Corvane::Activities::ZurActivityRow::Of<CollectStarLogicScript>("CollectStarLogicScript",
                                                                        CollectStarConst::Address));
}

}  // namespace ActivityCollectStar
