/*
 * Offers the treasure chain popup to the home screen's popup flow and passes control back to that
 * flow once the popup is over. The flow item pairs CanShow as the condition with DoShow as the
 * action. DoShow opens the popup as an automatic one and runs the finish callback when the popup
 * closes or when opening it throws.
 */
#include "activities/contests/treasure_fever/screens/treasure_fever_popup_flow.h"

#include <exception>
#include <memory>
#include <utility>

#include "activities/contests/treasure_fever/screens/treasure_fever_popup.h"
#include "core/log/log_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "shop/purchase/iap_report_helper.h"

namespace Corvane::Activity::Systems::TreasureFever {

std::vector<ActivityFlowItem> TreasureFeverPopupFlow::GetFlowItems() {
    ActivityFlowItem item;
    item.FlowName = ShowEndlessTreasure;
    item.FlowAction = &TreasureFeverPopupFlow::DoShow;
    item.CanDoFlow = &TreasureFeverPopupFlow::CanShow;
    item.NeedInteract = true;
    return {std::move(item)};
}

bool TreasureFeverPopupFlow::CanShow() {
    auto system = TreasureFeverScreens::System();
    return system && system->IsOpen() && system->NeedShowFlow();
}

void TreasureFeverPopupFlow::DoShow(std::function<void()> finish) {
    Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", "default");
    auto param = std::make_shared<TreasureFeverPopupParam>();
    param->IapSource = TreasureFeverPopupParam::AutoSource;
    param->AutoPopup = true;
    // The callback sits behind a shared pointer so that each copy of close empties the same one.
    // If close has already run when Push throws, the second call finds nothing left and finish is
    // not run twice.
    auto done = std::make_shared<std::function<void()>>(std::move(finish));
    auto close = [done] {
        Shop::IAPReportHelper::SetIAPStartedReason("iap_popup_scene", "");
        if (auto f = std::exchange(*done, nullptr)) f();
    };
    try {
        Home::Popup::PopupManager::Instance().Push<TreasureFeverPopup>(param, close);
    } catch (...) {
        // A popup that cannot open must not stop the home flow.
        Basic::Log::LogManager::LogFatal("TreasureFever popup failed to open", std::current_exception(),
                                         "Activity", "P1");
        close();
    }
}

void RegisterTreasureFeverScreens() {
    RegisterTreasureFeverPopupViews();
    ActivityViewFlowHelper::RegisterPopupFlow(TreasureFeverScreens::ActivityId,
                                              [] { return std::make_unique<TreasureFeverPopupFlow>(); });
}

}  // namespace Corvane::Activity::Systems::TreasureFever
