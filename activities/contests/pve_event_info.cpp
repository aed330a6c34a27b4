/*
 * Calls the loop-finish actions for a loop that is over with nothing left to claim, then hands on
 * to the shared state machine; the balloon rise can also be put into its completed state directly.
 */
#include "activities/contests/pve_event_info.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PveEvents {

void PveEventInfo::RecalculateState() {
    const auto meta = GetMeta();
    const auto state = GetState();
    // Without a meta, or when switched off, only the actions are skipped; the base recalculation
    // below still runs.
    if (meta && meta->SwitchOn() &&
        (state == Enums::ActivityState::Expired || state == Enums::ActivityState::Completed) &&
        GetUnclaimedRewardCount() == 0) {
        // A copy: an action may add another.
        const auto actions = _loopFinishAction;
        for (const auto& action : actions)
            if (action) action();
    }
    DefaultInfo::RecalculateState();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PveEvents

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise {

void BalloonRiseInfo::TryComplete() {
    ChangeToState(Enums::ActivityState::Completed);
    UpdateState();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise
