/*
 * Helpers for races that need no race type: they read and grant the reward held by the rank task,
 * store the record's bytes, and send race events and state changes. Granting leaves the reward's
 * state alone, so the caller claims it and saves the record afterwards. Without a tile provider,
 * boot or act service, the save or message is skipped without an error.
 */
#include "activities/pvp/pvp_system.h"

#include "activities/core/activity_interfaces.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/act/i_zur_act_service.h"
#include "state/rules/game_actions.h"

namespace ActivityCore::PVP {

namespace {

constexpr float kStateActWaitSeconds = 0.8f;

}  // namespace

std::string HeldRankRewardText(PvpRankTask* task) {
    auto* reward = task ? task->GetCurrentRankReward() : nullptr;
    return reward && reward->TaskReward() ? *reward->TaskReward() : std::string();
}

bool GrantHeldRankReward(PvpRankTask* task, const char* reason) {
    auto* held = task ? task->GetCurrentRankReward() : nullptr;
    if (!held || held->GetTaskRewardState() != Enum::TaskRewardState::Available) return false;
    const std::string reward = HeldRankRewardText(task);
    // An entry with no asset text counts as granted without running the action, so the caller can
    // still claim it.
    return reward.empty() || Corvane::ServerData::Actions::ActionCollection::TryDoAction(
                                 "gain_assets", {Logic::Object(reward), Logic::Object(std::string(reason))});
}

void SaveRaceRecord(std::int32_t activityId, IZurSerializable& record) {
    if (TileProvider::IsInitialize())
        TileProvider::SaveBytes(Core::UserData::KeyOf(activityId), record.GetBytes());
}

void EmitRaceEvent(const char* routeContext, const char* name, std::int32_t activityId,
                   std::optional<std::int32_t> rank) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    // The rank key is present only when a rank was passed; a rank of 0 is still sent.
    Logic::Dictionary values =
        rank ? Logic::Dictionary{{Const::EventKeyActivityId, activityId}, {Const::EventKeyRank, *rank}}
             : Logic::Dictionary{{Const::EventKeyActivityId, activityId}};
    boot->Emit(boot->NewContext(routeContext), name, Logic::Object(std::move(values)));
}

void SendActivityStateChanged(const std::string& name, std::int32_t activityId,
                              Corvane::Activities::ActivityState state) {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    namespace Enums = Corvane::ServerData::Requests::ActivityRelated::Enums;
    // The cast relies on both ActivityState enums giving the same number to the same state.
    Zur::ZurActActivityStateChanged act{name, activityId,
                                        Enums::ActivityStateName(static_cast<Enums::ActivityState>(state))};
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kStateActWaitSeconds, nullptr);
}

}  // namespace ActivityCore::PVP
