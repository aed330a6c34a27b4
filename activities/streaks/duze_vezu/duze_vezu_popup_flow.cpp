#include "activities/streaks/duze_vezu/duze_vezu_popup_flow.h"

#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/routines/ruvel_coroutine.h"
#include "state/rules/request.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

namespace Rules = ::Corvane::ServerData::Requests::ActivityRelated;

}  // namespace

std::vector<ActivityFlowItem> DuzeVezuPopupFlow::GetFlowItems() {
    ActivityFlowItem finished;
    finished.FlowName = FinishedPopupItem;
    finished.FlowAction = [](std::function<void()> complete) {
        ShowActivityDuzeVezuFinishPopup(std::move(complete));
    };
    finished.CanDoFlow = &CanShowFinishPopup;
    finished.NeedInteract = true;
    return {std::move(finished)};
}

bool DuzeVezuPopupFlow::CanShowFinishPopup() {
    auto pass = ServerData::Requests::Request::GetSystem<Rules::Systems::DuzeVezu::IDuzeVezuSystem>(
        Rules::ActivityType::DuzeVezu);
    if (!pass) return false;
    const auto state = pass->GetActivityState();
    return (state == Rules::Enums::ActivityState::Expired ||
            state == Rules::Enums::ActivityState::Completed) &&
           !pass->FinishPopupHasAutoShowed();
}

void DuzeVezuPopupFlow::ShowActivityDuzeVezuFinishPopup(std::function<void()> finishCb) {
    RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenFinish([finishCb = std::move(finishCb)]() mutable {
        DuzeVezuArtHelper::OpenFinishAssetPopup(std::move(finishCb));
    }));
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
