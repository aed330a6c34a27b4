/*
 * Moves the race between states from its stored state, the meta's switches and whether its loop
 * still runs. RecalculateState opens, clears or expires a race, while TryFinish ends one that is
 * Completed or Expired. Both end a loop by clearing the join info, after which RecalculateState
 * can pick up the next loop. Finish actions run for an Expired race, not for a Completed one.
 */
#include "activities/races/water_race/water_race_info.h"

#include "activities/core/persist_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace {

using Enums::ActivityState;

void WaterRaceInfo::Run(const std::vector<LoopAction>& actions) {
    // Iterates a copy, so an action that adds another one cannot invalidate the loop; the addition
    // waits for the next Run.
    const auto copy = actions;
    for (const auto& action : copy)
        if (action) action();
}

void WaterRaceInfo::FinishLoop(bool loopFinishAction) {
    RecordHasFinishedLoop();
    // Runs before ClearJoinInfo, while the ended loop's join info is still there.
    if (loopFinishAction) Run(_loopFinishAction);
    ClearJoinInfo();
    RecalculateState();
}

void WaterRaceInfo::TryFinish() {
    const auto state = GetState();
    if (state == ActivityState::Completed) {
        if (InLoop()) {
            Helper::PersistHelper::ClearRecord(ActivityType::WaterRace);
            ChangeToState(ActivityState::CanJoin);
            return;
        }
        FinishLoop(false);
        return;
    }
    if (state == ActivityState::Expired) FinishLoop(true);
}

void WaterRaceInfo::RecalculateState() {
    const auto meta = GetMeta();
    if (!meta) return;
    const auto state = GetState();
    if (!(meta->SwitchOnByLevel() && meta->SwitchOnByServer())) {
        if (state == ActivityState::NotEnable) return;
        if (state == ActivityState::Expired) Run(_loopFinishAction);
        ClearJoinInfo();
        return;
    }
    switch (state) {
        case ActivityState::NotEnable: {
            auto loop = meta->GetCurrentLoop();
            if (!loop) return;
            ChangeToStateAndLoop(ActivityState::CanJoin, *loop);
            if (GetState() == ActivityState::CanJoin) Run(_loopStartAction);
            return;
        }
        case ActivityState::CanJoin:
            if (InLoop()) return;
            ClearJoinInfo();
            // Recurses only once the clearing has led to NotEnable, so the next pass takes the
            // branch that looks for a loop.
            if (GetState() == ActivityState::NotEnable) RecalculateState();
            return;
        case ActivityState::Active:
        case ActivityState::Completed:
            if (!InLoop()) ChangeToState(ActivityState::Expired);
            return;
        default:
            return;
    }
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace
