/*
 * Walks the pass through its event states, one transition per turn of the loop, so a single
 * recalculation can close an expired loop and go straight on to offer the next one.
 */
#include "activities/streaks/duze_vezu/duze_vezu_info.h"

#include "activities/streaks/duze_vezu/duze_vezu_record.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

using Enums::ActivityState;

// No record counts as not shown, which keeps an expired loop in place.
bool DuzeVezuInfo::FinishPopupShown() const {
    const auto* record = PassRecord();
    return record && record->finishpopupautoshowed();
}

void DuzeVezuInfo::RecalculateState() {
    const auto meta = GetMeta();
    if (!meta) return;
    // Each pass either stops or changes the state; an unchanged state (a released info writes
    // nothing) ends the walk too.
    for (;;) {
        const auto state = GetState();
        if (!(meta->SwitchOnByLevel() && meta->SwitchOnByServer())) {
            if (state != ActivityState::NotEnable) ClearJoinInfo();
            return;
        }
        switch (state) {
            case ActivityState::NotEnable: {
                auto loop = meta->GetCurrentLoop();
                if (loop && !HasFinishedLoop(*loop)) ChangeToStateAndLoop(ActivityState::CanJoin, *loop);
                return;
            }
            case ActivityState::CanJoin:
                if (InLoop()) return;
                ClearJoinInfo();
                break;
            case ActivityState::Active:
                if (!InLoop()) ChangeToState(ActivityState::Expired);
                return;
            case ActivityState::Expired: {
                if (GetUnclaimedRewardCount() > 0 || !FinishPopupShown()) return;
                // Must come before the join info is cleared: the next turn, in NotEnable, asks
                // HasFinishedLoop and would otherwise offer the same loop again.
                RecordHasFinishedLoop();
                // Iterates over a copy, so an action that calls AddLoopFinishAction does not
                // invalidate the iteration.
                const auto actions = _loopFinishAction;
                for (const auto& action : actions)
                    if (action) action();
                ClearJoinInfo();
                break;
            }
            default:
                return;
        }
        if (GetState() == state) return;
    }
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
