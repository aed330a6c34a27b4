/*
 * Drives one shop page through its life. OnInit finds the list view, stills the sample cells,
 * enters the page in a static list and subscribes to the enclosing section view, whose page
 * changes then decide the purchase source. An appearance refreshes the coin counters and rebuilds
 * the list, while a disappearance blanks the report reasons again. The static list holds
 * weak-style references that are checked before use, so a balance refresh can reach pages other
 * than the one on screen. OnDestroy gives back the section view subscription.
 */
#include "shop/shop_view/team_iap_shop_page.h"

#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "home/view/base_coin_view.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/strategy/zur_shop_interface.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_cell_helper.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/shop_view/iap_shop_view.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::IAP::Shop {

using Corvane::Shop::IAPReportConst;
using Corvane::Shop::IAPReportHelper;

void TeamIAPShopPage::OnInit() {
    UI::UiSectionPage::OnInit();
    if (!_shopView) {
        auto lists = GetGameObject()->GetComponentsInChildren<IAPShopView>(true);
        if (!lists.empty()) _shopView = lists.front();
    }
    if (shopScrollView)
        for (auto* animator : shopScrollView->GetComponentsInChildren<engine::anim::Animator>(true)) {
            // With its animator off, a cell would stay at whatever x it holds, so x is set to 0 by
            // hand while y and z keep their laid-out values.
            animator->SetEnabled(false);
            auto* t = animator->GetTransform();
            auto at = ArtCore::WorldSpace::LocalPosition(t);
            ArtCore::WorldSpace::SetLocalPosition(t, {0, at.y, at.z});
        }
    if (_shopView) {
        engine::Ref<TeamIAPShopPage> self = this;
        // Added before Init, so a refresh raised during the first build already reaches
        // ChangeBtnLayer. The callback holds a checked reference, as the page may be gone when it
        // runs.
        _shopView->AddRefreshScrollAction([self] {
            if (self) self->ChangeBtnLayer();
        });
        _shopView->Init();
    }
    for (auto* counter : {coinView.Get(), artCoinView.Get()})
        if (counter) counter->Init();
    auto& pages = Pages();
    // Drops dead entries and this page's own, so a repeated OnInit still leaves the page listed
    // once.
    std::erase_if(pages,
                  [this](const engine::Ref<TeamIAPShopPage>& page) { return !page || page.Get() == this; });
    pages.emplace_back(this);
    if (auto* service =
            Corvane::Assets::Bootstrap::GetComponentInChildren<ZurShopInterface::Gen::IShopViewService>(true))
        service->MarkTabShopView();
    // Climbs the parents and stops at the first one with a section view; a view that is already
    // set skips the walk.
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

std::vector<engine::Ref<TeamIAPShopPage>>& TeamIAPShopPage::Pages() {
    static auto* pages = new std::vector<engine::Ref<TeamIAPShopPage>>();  // never destroyed at exit
    return *pages;
}

void TeamIAPShopPage::ShowBalanceOnEveryPage() {
    // OnDestroy does not take a page out of the list, so an entry can be empty until a later
    // OnInit sweeps it.
    for (const auto& page : Pages())
        if (auto* p = page.Get())
            for (auto* counter : {p->coinView.Get(), p->artCoinView.Get()})
                if (counter) counter->UpdateCoinCount();
}

void TeamIAPShopPage::OnPageWillChange(int index, const std::string& reason) {
    const auto* data = _sectionView ? _sectionView->GetSectionViewData(index) : nullptr;
    if (!data || data->GetSectionTag() != ShopTag) return;
    // Any other reason leaves the source and both report reasons as they were.
    if (reason != UI::UiSectionView::ChangeReasonDrag && reason != UI::UiSectionView::ChangeReasonClickTab)
        return;
    Corvane::Shop::IAPManager::Instance().UiSource = "shop_tab";
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, IAPReportConst::HomePage);
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, IAPReportConst::ShopButton);
}

void TeamIAPShopPage::WillAppear() {
    UI::UiSectionPage::WillAppear();
    Cell::IAPCellHelper::InitiativeEntryShop = true;
    for (auto* counter : {coinView.Get(), artCoinView.Get()})
        if (counter) counter->UpdateCoinCount();
    if (!_shopView) return;
    // The order counts: the last build is released before Init makes a new one, and Appear acts on
    // the new one.
    _shopView->Release();
    _shopView->Init();
    _shopView->Appear();
}

void TeamIAPShopPage::WillDisappear() {
    UI::UiSectionPage::WillDisappear();
    // Blanked so that a purchase started after leaving the page is not reported as coming from the
    // shop tab.
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartPage, "");
    IAPReportHelper::SetIAPStartedReason(IAPReportConst::IAPShopStartSource, "");
    if (_shopView) _shopView->Disappear();
}

void TeamIAPShopPage::ChangeBtnLayer() {
    for (auto* button : GetGameObject()->GetComponentsInChildren<ArtCore::ArtCommonButton>(true)) {
        auto* go = button->GetGameObject();
        if (go->ChildCount() == 0) continue;
        if (auto* canvas = go->Child(0)->GetComponent<engine::ui::Canvas>())
            canvas->SetSortingLayerName("Default");
    }
}

void TeamIAPTopHeightLayout::Awake() {
    using Infrastructure::Layout::LayoutControl;
    // All four conditions must hold. A height delta of 200 with a TopOffset of 40 then becomes
    // 160, and the width is kept.
    if (!TopOffsetLayout || !headerGo || LayoutControl::GetSafeArea().Top != 0 ||
        !LayoutControl::IsShortScreen())
        return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(headerGo->GetTransform())) {
        auto size = rect->SizeDelta();
        rect->SetSizeDelta({size.x, size.y - TopOffset});
    }
}

void TeamIAPShopPage::OnDestroy() {
    if (_subscribed && _sectionView) _sectionView->OnPageWillChangeToIndex.Remove(_pageWillChange);
    _subscribed = false;
}

}  // namespace Corvane::IAP::Shop
