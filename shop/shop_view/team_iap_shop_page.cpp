#include "shop/shop_view/team_iap_shop_page.h"

#include "engine/game_object.h"
#include "launch/bootstrap/bootstrap.h"
#include "modules/strategy/zur_shop_interface.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/shop_view/iap_shop_view.h"

namespace Corvane::IAP::Shop {

using Corvane::Shop::IAPReportConst;
using Corvane::Shop::IAPReportHelper;

void TeamIAPShopPage::OnInit() {
    UI::UiSectionPage::OnInit();
    if (!_shopView) {
        auto lists = GetGameObject()->GetComponentsInChildren<IAPShopView>(true);
        if (!lists.empty()) _shopView = lists.front();
    }
    if (_shopView) _shopView->Init();
    if (auto* service =
            Corvane::Assets::Bootstrap::GetComponentInChildren<ZurShopInterface::Gen::IShopViewService>(true))
        service->MarkTabShopView();
    for (auto* node = GetTransform()->Parent(); node && !_sectionView; node = node->Parent())
        _sectionView = node->GetGameObject()->GetComponent<UI::UiSectionView>();
    if (_sectionView && !_subscribed) {
        engine::Ref<TeamIAPShopPage> self = this;
        _pageWillChange = _sectionView->OnPageWillChangeToIndex.Add([self](int index, std::string reason) {
            if (self) self->OnPageWillChange(index, reason);
        });
        _subscribed = true;
    }
}

void TeamIAPShopPage::OnPageWillChange(int index, const std::string& reason) {
    const auto* data = _sectionView ? _sectionView->GetSectionViewData(index) : nullptr;
    if (!data || data->GetSectionTag() != ShopTag) return;
    if (reason != UI::UiSectionView::ChangeReasonDrag && reason != UI::UiSectionView::ChangeReasonClickTab)
        return;
    Corvane::Shop::IAPManager::Instance().UiSource = "shop_tab";
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, IAPReportConst::HomePage);
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, IAPReportConst::ShopButton);
}

void TeamIAPShopPage::WillAppear() {
    UI::UiSectionPage::WillAppear();
    Cell::IAPCellHelper::InitiativeEntryShop = true;
    if (!_shopView) return;
    _shopView->Release();
    _shopView->Init();
    _shopView->Appear();
}

void TeamIAPShopPage::WillDisappear() {
    UI::UiSectionPage::WillDisappear();
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, "");
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, "");
    if (_shopView) _shopView->Disappear();
}

void TeamIAPShopPage::OnDestroy() {
    if (_subscribed && _sectionView) _sectionView->OnPageWillChangeToIndex.Remove(_pageWillChange);
    _subscribed = false;
}

}  // namespace Corvane::IAP::Shop
