/*
 * Drives a run through the saved State: closed, in gaming, settling and closed again. Bus acts and
 * the loop manager's end callback lead to CheckActivityState, which starts a run or times one out;
 * level ends move CurrentIndex and unlock rewards; claims pay them and may close the run. Progress
 * lives in the shared Scheme() data, which the popup flow and the home icon read too, so a flag
 * set here shows up there without a direct call. The report methods only build acts and send them.
 */
#include "activities/streaks/sweet_flight/divoz_adudoz_data_logic.h"

#include <utility>

#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/context/zur_context.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ZurActivityDivozAdudoz {

namespace {

using ZurActivityDivozAdudozInterface::ReadTaskStates;
using ZurActivityDivozAdudozInterface::Scheme;
using ZurActivityDivozAdudozInterface::WriteTaskStates;
using C = DivozAdudozConst;

// A missing config counts as disabled, so code past this check uses Config() without testing it
// again.
bool EventEnabled() {
    auto* config = Config();
    return config && config->Enabled();
}
std::int32_t ActivityId() {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}
std::string EventName() {
    auto* config = Config();
    return config ? config->Name().value_or("") : "";
}
template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}
// Only an available reward holds a settling run open; unavailable and claimed ones do not count.
bool AnyAvailable(const std::map<std::int32_t, std::string>& states) {
    for (const auto& [id, state] : states)
        if (state == C::TaskRewardStateAvailable) return true;
    return false;
}
const ZurActivityLoopInterface::TaskReward* FirstReward(const ZurActivityLoopInterface::Task& task) {
    return task.TaskRewards.empty() ? nullptr : &task.TaskRewards.front();
}

}  // namespace

// The cancel handles and the loop-end token are kept because the handlers capture this and must be
// removed in OnDestroy.
void DivozAdudozDataLogic::Start() {
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        _cancelActionList.push_back(bus->On<Zur::ZurActTileLevelIndexChange>(
            Zur::ZurActTileLevelIndexChange::ActName,
            [this](Context, const std::string&, const Zur::ZurActTileLevelIndexChange&) {
                return CheckActivityState(nullptr, std::nullopt);
            }));
        _cancelActionList.push_back(bus->On<Zur::ZurActActivityHotStart>(
            Zur::ZurActActivityHotStart::ActName,
            [this](Context, const std::string&, const Zur::ZurActActivityHotStart&) {
                return CheckActivityState(nullptr, std::nullopt);
            }));
        _cancelActionList.push_back(bus->On<Zur::ZurActTileLevelEnd>(
            Zur::ZurActTileLevelEnd::ActName,
            [this](Context ctx, const std::string& name, const Zur::ZurActTileLevelEnd& act) {
                return OnLevelEndAction(std::move(ctx), name, act);
            }));
        _cancelActionList.push_back(bus->On<ActDivozAdudozOnRewardClaimed>(
            [this](Context ctx, const std::string& name, const ActDivozAdudozOnRewardClaimed& act) {
                return OnRewardClaimed(std::move(ctx), name, act);
            }));
    }
    StartRoutine(ColdStart());
    if (loopManager) loopEndToken_ = loopManager->AddLoopEnd([this](const Loop& loop) { OnLoopEnd(loop); });
}

void DivozAdudozDataLogic::OnDestroy() {
    for (auto& cancel : _cancelActionList)
        if (cancel) cancel();
    _cancelActionList.clear();
    if (loopManager && loopEndToken_) loopManager->RemoveLoopEnd(loopEndToken_);
    loopEndToken_ = 0;
}

// Waits for the module data before touching the scheme, and for the loop load before the first
// check. CheckActivityState takes the lack of a valid loop as a sign to start or settle, so a
// check ahead of the load could end a run that is still going.
engine::Routine DivozAdudozDataLogic::ColdStart() {
    engine::Routine ready = ZurActivityDivozAdudozInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    auto& data = Scheme();
    // Clearing both keeps leftovers from making the main popup due or holding back the home icon.
    data.ProgressChanged.Set(nullptr, false);
    data.HasCollect.Set(nullptr, false);
    if (data.TaskStates.As().IsNull()) WriteTaskStates({});
    if (!EventEnabled() || !loopManager) co_return;
    engine::Routine load = loopManager->LoadAlreadyLoop(std::make_shared<Zur::ZurContext>());
    co_yield std::move(load);
    engine::Routine check = CheckActivityState(nullptr, std::nullopt);
    co_yield std::move(check);
}

// Passes the ended loop along so that a run closed at once is reported under its id, not 0.
void DivozAdudozDataLogic::OnLoopEnd(const Loop& alreadyEndLoop) {
    StartRoutine(CheckActivityState(nullptr, alreadyEndLoop));
}

// Does nothing while a valid loop exists. Without one, a closed run is started afresh and a
// running one times out. A settling run matches neither branch: its claims close it in
// OnRewardClaimed.
engine::Routine DivozAdudozDataLogic::CheckActivityState(Logic::Object, std::optional<Loop> alreadyEndLoop) {
    if (!EventEnabled() || !loopManager) co_return;
    if (loopManager->GetCurrentValidLoop()) co_return;
    const std::int32_t state = Scheme().State.As();
    if (state == C::StateClosed) {
        if (refreshing_) co_return;
        refreshing_ = true;
        engine::Routine start = StartRun();
        co_yield std::move(start);
        // Cleared also when StartRun gave up for want of a loop, so a later trigger can try again.
        refreshing_ = false;
    } else if (state == C::StateInGaming) {
        Scheme().State.Set(nullptr, C::StateSettling);
        // The report counts the saved task rows, so it goes out before OnActivityEnd empties them.
        // With no reward waiting, no claim would come to close the run, hence the close at once.
        ReportActivityPveAllTaskEnd(Zur::ZurActActivityPveAllTaskEnd::SuffixTimeout);
        if (!AnyAvailable(GetTaskStates())) OnActivityEnd(alreadyEndLoop);
    }
}

engine::Routine DivozAdudozDataLogic::StartRun() {
    std::exception_ptr error;
    std::optional<Loop> loop;
    // The callback writes into locals of this routine, which stay alive while it waits on the
    // refresh.
    engine::Routine refresh = loopManager->RefreshActivityLoop(
        [&](std::exception_ptr e, std::optional<Loop> l) {
            error = e;
            loop = std::move(l);
        },
        std::make_shared<Zur::ZurContext>());
    co_yield std::move(refresh);
    if (error || !loop) co_return;
    auto& data = Scheme();
    data.State.Set(nullptr, C::StateInGaming);
    data.IsFirstOpen.Set(nullptr, true);
    // LtStartCount goes up only when a run closes, so the start reports one more: a stored 4 is
    // sent as 5, and the close then stores 5.
    ReportActivityPveStart(data.LtStartCount.As() + 1, loop->LoopId);
    ReportActivityStart(loop->LoopId);
    ReportActivityTaskBegin(*loop, loop->Tasks.empty() || !loop->Tasks.front() ? 0 : loop->Tasks.front()->Id);
}

// Returns a copy, so a change lasts only after WriteTaskStates. Null data is first turned into an
// empty map.
std::map<std::int32_t, std::string> DivozAdudozDataLogic::GetTaskStates() {
    if (Scheme().TaskStates.As().IsNull()) WriteTaskStates({});
    return ReadTaskStates();
}

void DivozAdudozDataLogic::ClaimReward(const std::string& rewardStr, const std::string& reason) {
    if (auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false))
        temp->ClaimReward(rewardStr, reason);
}

// Resets the saved run so that the next check can start another. LtStartCount is raised, not
// reset, as it spans runs. A missing ended loop is reported as 0.
void DivozAdudozDataLogic::OnActivityEnd(const std::optional<Loop>& alreadyEndLoop) {
    auto& data = Scheme();
    data.State.Set(nullptr, C::StateClosed);
    data.CurrentIndex.Set(nullptr, 0);
    WriteTaskStates({});
    data.LtStartCount.Set(nullptr, data.LtStartCount.As() + 1);
    data.NeedCheckTaskFinished.Set(nullptr, false);
    ReportActivityFinish(alreadyEndLoop ? alreadyEndLoop->LoopId : 0);
}

// Walks the tasks with a running total of their requirements. With requirements 3 and 5 the tasks
// end at 3 and 8: the third win unlocks the first reward, the eighth the second. A loss at 5 falls
// back to 3, or to 0 under fail strategy 1. One win unlocks at most one reward.
engine::Routine DivozAdudozDataLogic::OnLevelEndAction(Context, const std::string&,
                                                       const Zur::ZurActTileLevelEnd& act) {
    if (!EventEnabled() || !loopManager) co_return;
    auto& data = Scheme();
    data.NeedCheckTaskFinished.Set(nullptr, false);
    if (data.State.As() != C::StateInGaming) co_return;
    const std::optional<Loop> loop = loopManager->GetCurrentLoop();
    if (!loop) co_return;
    const std::int32_t old = data.CurrentIndex.As();
    auto states = GetTaskStates();
    if (act.EndType != Zur::LevelEndType::Pass) {
        std::int32_t back = 0;
        if (Config()->FailStrategy() != 1)
            for (const auto& task : loop->Tasks) {
                if (!task) continue;
                // Available and claimed tasks both count as reached, so claiming a reward does not
                // lower the point of return.
                auto it = states.find(task->Id);
                if (it != states.end() && it->second != C::TaskRewardStateUnavailable)
                    back += task->Requirement;
            }
        data.CurrentIndex.Set(nullptr, back);
        if (back != old) data.ProgressChanged.Set(nullptr, true);
        co_return;
    }
    const std::int32_t next = old + 1;
    data.CurrentIndex.Set(nullptr, next);
    std::int32_t end = 0;
    for (std::size_t i = 0; i < loop->Tasks.size(); ++i) {
        const auto& task = loop->Tasks[i];
        if (!task) continue;
        end += task->Requirement;
        auto it = states.find(task->Id);
        if (next < end) {
            if (it != states.end()) continue;
            states[task->Id] = C::TaskRewardStateUnavailable;
            WriteTaskStates(states);
            // Raised here only when the first task gets its row on a win from 0. With a
            // requirement of 3, win 1 raises the flag here, win 2 does not, and win 3 raises it
            // below.
            if (i == 0 && old == 0) data.ProgressChanged.Set(nullptr, true);
            co_return;
        }
        if (next > end) continue;
        if (it == states.end()) it = states.emplace(task->Id, C::TaskRewardStateUnavailable).first;
        // Set whenever the win lands exactly on a task's end, also for a task reached before, as
        // can happen after strategy 1 sent the index back to 0. Such a task is then skipped, so
        // its reward is not unlocked twice.
        data.NeedCheckTaskFinished.Set(nullptr, true);
        if (it->second != C::TaskRewardStateUnavailable) continue;
        it->second = C::TaskRewardStateAvailable;
        WriteTaskStates(states);
        data.ProgressChanged.Set(nullptr, true);
        ReportActivityPveTaskComplete(loop->LoopId, task->Id, static_cast<std::int32_t>(loop->Tasks.size()));
        ReportActivityTaskEnd(*loop, task->Id);
        // The last task settles the run rather than closing it, since its reward is still to be
        // claimed.
        if (i + 1 == loop->Tasks.size()) {
            ReportActivityPveAllTaskEnd(Zur::ZurActActivityPveAllTaskEnd::SuffixComplete);
            data.State.Set(nullptr, C::StateSettling);
        } else {
            // Takes the next task's index as this id plus 1, so ids are expected to run without
            // gaps.
            ReportActivityTaskBegin(*loop, task->Id + 1);
        }
        co_return;
    }
}

engine::Routine DivozAdudozDataLogic::OnRewardClaimed(Context, const std::string&,
                                                      const ActDivozAdudozOnRewardClaimed& act) {
    // Only a reached, unpaid task of the current loop pays, and it is paid before it reads as claimed.
    auto states = GetTaskStates();
    // A second claim of the same task finds it claimed and stops here, so a repeated act pays
    // once.
    auto it = states.find(act.TaskId);
    if (it == states.end() || it->second != C::TaskRewardStateAvailable || !loopManager) co_return;
    const std::optional<Loop> loop = loopManager->GetCurrentLoop();
    if (!loop) co_return;
    const ZurActivityLoopInterface::Task* task = nullptr;
    for (const auto& t : loop->Tasks)
        if (t && t->Id == act.TaskId) task = t.get();
    if (!task) co_return;
    const auto* reward = FirstReward(*task);
    ClaimReward(reward && reward->Reward ? reward->Reward->RewardStr : "", C::RewardReason);
    it->second = C::TaskRewardStateClaimed;
    WriteTaskStates(states);
    ReportActivityPveTaskGetReward(loop->LoopId, act.TaskId);
    ReportActivityTaskGetReward(*loop, *task);
    // The map already shows this claim, so claiming the last waiting reward closes a settling run;
    // a run still in gaming goes on.
    if (Scheme().State.As() == C::StateSettling && !AnyAvailable(states)) OnActivityEnd(loop);
}

void DivozAdudozDataLogic::ReportActivityStart(std::int32_t loopId) {
    Send(Zur::ZurActActivityStart{ActivityId(), loopId, {}});
}
void DivozAdudozDataLogic::ReportActivityTaskBegin(const Loop& loop, std::int32_t taskIndex) {
    Send(Zur::ZurActActivityTaskBegin{ActivityId(), loop.LoopId, taskIndex, loop.MaxTaskIndex, {}});
}
void DivozAdudozDataLogic::ReportActivityTaskEnd(const Loop& loop, std::int32_t taskIndex) {
    Zur::ZurActActivityTaskEnd act;
    act.ActivityId = ActivityId();
    act.LoopId = loop.LoopId;
    act.TaskIndex = taskIndex;
    act.MaxTaskIndex = loop.MaxTaskIndex;
    act.EndReason = 0;
    Send(std::move(act));
}
void DivozAdudozDataLogic::ReportActivityTaskGetReward(const Loop& loop,
                                                       const ZurActivityLoopInterface::Task& task) {
    Zur::ZurActActivityTaskGetReward act;
    act.ActivityId = ActivityId();
    act.LoopId = loop.LoopId;
    act.TaskIndex = task.Id;
    act.MaxTaskIndex = loop.MaxTaskIndex;
    const auto* reward = FirstReward(task);
    act.RewardType = reward && reward->IsFree ? 0 : 1;
    Send(std::move(act));
}
void DivozAdudozDataLogic::ReportActivityFinish(std::int32_t loopId) {
    Send(Zur::ZurActActivityFinish{ActivityId(), loopId, {}});
}
void DivozAdudozDataLogic::ReportActivityPveStart(std::int32_t ltStartCount, std::int32_t loopId) {
    Send(Zur::ZurActActivityPveStart{EventName(), loopId, ltStartCount});
}
void DivozAdudozDataLogic::ReportActivityPveTaskComplete(std::int32_t loopId, std::int32_t taskIndex,
                                                         std::int32_t maxTaskIndex) {
    Send(Zur::ZurActActivityPveTaskComplete{EventName(), loopId, taskIndex, maxTaskIndex});
}
void DivozAdudozDataLogic::ReportActivityPveTaskGetReward(std::int32_t loopId, std::int32_t taskIndex) {
    Send(Zur::ZurActActivityPveTaskGetReward{EventName(), loopId, taskIndex});
}
// Sends the number of saved task rows, which can be below the loop's task count: a timeout before
// the first level win sends 0.
void DivozAdudozDataLogic::ReportActivityPveAllTaskEnd(const std::string& reason) {
    const std::optional<Loop> loop = loopManager ? loopManager->GetCurrentLoop() : std::nullopt;
    Send(Zur::ZurActActivityPveAllTaskEnd{EventName(), loop ? loop->LoopId : 0,
                                          static_cast<std::int32_t>(GetTaskStates().size()), reason});
}

}  // namespace ZurActivityDivozAdudoz
