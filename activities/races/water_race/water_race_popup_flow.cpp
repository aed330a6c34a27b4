/*
 * Puts the race's windows into the home popup flow. CanShow decides whether there is something to
 * show, and DoShow picks the window from the state and hands it the flow's callback. The state is
 * read anew in each of them, so DoShow also copes with one that CanShow would have refused.
 * Registration binds the views first, then the flow.
 */
#include "activities/races/water_race/water_race_popup_flow.h"

#include <memory>
#include <utility>

#include "activities/races/water_race/water_race_popups.h"

namespace Corvane::Activity::Systems::WaterRace {

namespace {

using ServerData::Requests::ActivityRelated::Enums::ActivityState;

}  // namespace

std::vector<ActivityFlowItem> WaterRacePopupFlow::GetFlowItems() {
    return {{ShowWaterRacePopup, &WaterRacePopupFlow::DoShow, &WaterRacePopupFlow::CanShow, true}};
}

bool WaterRacePopupFlow::CanShow() {
    auto system = WaterRacePopupHelper::System();
    if (!system || !system->NeedShowFlow()) return false;
    const auto state = WaterRacePopupHelper::State();
    // Active is left out: a running race does not open its window from the flow.
    return state == ActivityState::CanJoin || state == ActivityState::Expired ||
           state == ActivityState::Completed;
}

void WaterRacePopupFlow::DoShow(std::function<void()> finishCb) {
    auto system = WaterRacePopupHelper::System();
    switch (WaterRacePopupHelper::State()) {
        case ActivityState::Completed:
            WaterRacePopupHelper::OpenRankWindow(false, std::move(finishCb));
            return;
        case ActivityState::Expired:
            if (system && !system->GetFinishReward().empty())
                WaterRacePopupHelper::OpenRankWindow(false, std::move(finishCb));
            else
                WaterRacePopupHelper::OpenFinishWindow(false, std::move(finishCb));
            return;
        case ActivityState::CanJoin:
            WaterRacePopupHelper::OpenJoinWindow(false, std::move(finishCb));
            return;
        default:
            // No window takes the callback here, so it is called directly; otherwise the flow
            // would wait for it.
            if (finishCb) finishCb();
            return;
    }
}

void RegisterWaterRaceScreens() {
    RegisterWaterRaceViews();
    ActivityViewFlowHelper::RegisterPopupFlow(WaterRacePopupHelper::ActivityId,
                                              [] { return std::make_unique<WaterRacePopupFlow>(); });
}

}  // namespace Corvane::Activity::Systems::WaterRace
