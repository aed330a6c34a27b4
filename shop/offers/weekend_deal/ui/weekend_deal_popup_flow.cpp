/*
 * Lets the home flow open the weekend deal popup by itself. GetFlowItems hands the flow two static
 * functions: CanShow tests state, loop, product and gift, and DoShow opens the popup and reports
 * back through finishCb when it is over. No state is kept in the flow object, so everything is
 * read again at each test.
 */
#include "shop/offers/weekend_deal/ui/weekend_deal_popup_flow.h"

#include <memory>
#include <utility>

#include "home/popup_stack/flow/flow_chance_manager.h"
#include "shop/iap_manager.h"
#include "shop/offers/weekend_deal/ui/art_activity_weekend_deal.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_icon_view.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_popup.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_ui_helper.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/rules/request.h"

namespace Corvane::Shop::Offers {

namespace {

using ActivityType = ServerData::Requests::ActivityRelated::ActivityType;
using ServerData::Requests::Request;
using ServerData::Requests::ActivityRelated::System::IWeekendDealSystem;
using ServerData::Requests::ActivityRelated::System::Interface::IInfo;
constexpr const char* kPopupScene = "iap_popup_scene";

}  // namespace

std::vector<Activity::ActivityFlowItem> WeekendDealPopupFlow::GetFlowItems() {
    return {{FlowChance::FlowChanceConst::ShowWeekendDeal, &WeekendDealPopupFlow::DoShow,
             &WeekendDealPopupFlow::CanShow, true}};
}

bool WeekendDealPopupFlow::CanShow() {
    auto info = Request::GetInfo<IInfo>(ActivityType::WeekendDeal);
    // A state of 19 is refused and 20 passes. A loop is required because the popup closes itself
    // again without one.
    if (!info || static_cast<int>(info->GetState()) < 20 || !info->GetLoopInfo()) return false;
    if (!IAPManager::Instance().GetPurchaseProductFromGroupId(WeekendDealUIHelper::GroupId)) return false;
    auto system = Request::GetSystem<IWeekendDealSystem>(ActivityType::WeekendDeal);
    return system && system->NeedShowFlow() && system->HasGift();
}

void WeekendDealPopupFlow::DoShow(std::function<void()> finishCb) {
    // Set before the popup opens, so that a purchase made from it carries this reason.
    IAPReportHelper::SetIAPStartedReason(kPopupScene, "default");
    WeekendDealUIHelper::ShowWeekendDealPopup(true, [finishCb = std::move(finishCb)] {
        // Cleared before finishCb, so that whatever the flow starts next does not inherit the
        // reason. This also runs when the popup could not open.
        IAPReportHelper::SetIAPStartedReason(kPopupScene, "");
        if (finishCb) finishCb();
    });
}

void RegisterWeekendDealViews() {
    ArtActivityWeekendDeal::RegisterArtActivityWeekendDeal();
    RegisterWeekendDealPopups();
    Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        static_cast<std::int32_t>(ActivityType::WeekendDeal),
        [] { return std::make_unique<WeekendDealPopupFlow>(); });
}

}  // namespace Corvane::Shop::Offers
