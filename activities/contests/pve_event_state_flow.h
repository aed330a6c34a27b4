#pragma once
// What a collect-and-claim event of this subsystem does when its state changes and when a played
// loop is over: the task list built or refreshed, the end reported on expiry, the start reported
// and the loop joined as soon as it opens, everything cleared once switched off.
#include "activities/contests/pve_event_info.h"
#include "activities/core/activity_reporter.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PveEvents {

using ServerLogic::ActivityRelated::BaseActivityReporter;

template <class System>
void FollowStateChange(System& system, BaseActivityReporter* reporter, PveEventInfo* info) {
    const auto state = system.ActivityState();
    system.TryInitTasks();
    switch (state) {
        case Enums::ActivityState::Expired: {
            auto task = system.GetCurrentTask();
            if (reporter) reporter->ReportActivityEnd(task ? task->GetTaskId() : -1, 0);
            break;
        }
        case Enums::ActivityState::CanJoin:
            if (reporter) {
                reporter->ReportActivityStart("");
                reporter->ReportActivityBegin(0);
            }
            if (info) info->TryJoin();
            break;
        case Enums::ActivityState::NotEnable:
            system.ClearAllInfo();
            break;
        default:
            break;
    }
    system.UpdateTasks();
}

template <class System>
void ReportLoopFinished(System& system, BaseActivityReporter* reporter) {
    if (system.GetCurrentTask() && reporter) reporter->ReportActivityFinish("");
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PveEvents
