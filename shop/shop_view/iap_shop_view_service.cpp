#include "shop/shop_view/iap_shop_view_service.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/tab_bar/tab_manage_script.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_report_helper.h"

namespace Corvane::IAP::Shop {

using Corvane::Shop::IAPReportConst;
using Corvane::Shop::IAPReportHelper;

void IAPShopViewService::ShowShopView(bool tabFirst, std::string startPage, std::string iapSource,
                                      bool initiativeEntryShop) {
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, startPage);
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, iapSource);
    if (tabFirst && _hasTabShopView) {
        if (auto boot = Logic::Pb::IBoot::GetInstance())
            boot->Emit(boot->NewContext(RouteContextName), Home::TabBar::TabManageScript::HomeTabEvent,
                       Logic::Object(std::string("shop")));
        return;
    }
    try {
        Home::Popup::PopupManager::Instance().Push<Corvane::Shop::IAPShop>(
            Corvane::Shop::IAPShopParam{initiativeEntryShop}, [] {
                IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, "");
                IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, "");
            });
    } catch (...) {
        Basic::Log::LogManager::LogFatal("shop popup could not open", std::current_exception(),
                                         std::string("IAP"), "P1");
    }
}

void IAPShopViewService::ShowShopViewAndScrollToCardPack(bool tabFirst, std::string startPage,
                                                         std::string iapSource, bool initiativeEntryShop) {
    _groupId = CardPackGroups;
    ShowShopView(tabFirst, std::move(startPage), std::move(iapSource), initiativeEntryShop);
}

std::string IAPShopViewService::GetAndResetScrollToGroupId() {
    return std::exchange(_groupId, std::string());
}

}  // namespace Corvane::IAP::Shop
