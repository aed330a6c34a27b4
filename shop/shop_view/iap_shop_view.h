#pragma once
// The shop's list, hosted by the shop popup and the shop tab page: the recommended few or the
// full list of product cells, the "more" row that unfolds it, the scroll target a caller left
// with the shop view service, and the reports of the list and of each cell seen.
//
// Each Init builds the list afresh and subscribes to products refreshes and story-event
// changes; Release (and destruction) cancels both, so nothing rebuilds a released list. A
// refresh that arrives while a build runs is applied once the build has finished.
#include <functional>
#include <map>
#include <memory>

#include "engine/behaviour.h"
#include "modules/act/i_zur_act_service.h"
#include "shop/iap_shop.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "ui_kit/scroll/iap_scroll_view.h"

namespace Corvane::IAP::Shop {

namespace Cell {
class IAPCellMeta;
}

class IAPShopViewReporter {
public:
    explicit IAPShopViewReporter(const Corvane::Shop::IIAPShopView& shopView) : _shopView(shopView) {}

    static constexpr const char* RecommendShowEvent = "shop_recommend_show";
    static constexpr const char* PageShowEvent = "shop_page_show";

    void ReportIapListShow(bool isRecommended);
    void OnCellShowed(const std::shared_ptr<const Cell::IAPCellMeta>& meta);
    // "iap_show" once per cell meta seen, while the view is on screen.
    void ReportCellShow();
    void ReportIapCellsShow() { ReportCellShow(); }
    void Release() { _cellReportedDict.clear(); }

private:
    std::map<std::shared_ptr<const Cell::IAPCellMeta>, bool> _cellReportedDict;
    const Corvane::Shop::IIAPShopView& _shopView;
    bool _isDirty = false;
};

class IAPShopView : public engine::Behaviour, public Corvane::Shop::IIAPShopList {
public:
    static constexpr const char* RecommendSwitchKey = "shop_recommend_switch";

    UI::IAPScrollView* scrollView = nullptr;

    void Init() override;
    void Appear() override;
    void Disappear() override { _isShowingOnScreen = false; }
    void Release() override;
    bool IsShowingOnScreen() const override { return _isShowingOnScreen; }

    void OnClickMoreBtn();
    void AddRefreshScrollAction(std::function<void()> action) { _refreshScrollAction = std::move(action); }
    void OnCellShowed(const std::shared_ptr<const Cell::IAPCellMeta>& meta);

    bool IsShowRecommendList() const { return _isShowRecommendList; }
    const Data::CellMetas& Metas() const { return _metas; }

protected:
    void OnDestroy() override { Release(); }

private:
    void SetIsShowRecommendList(bool recommended);
    Data::CellMetas RefreshScrollMetas();
    // New metas into the scroll view, then the refresh action.
    void UpdateList();
    void IapProductsChange();
    void ShowVisibleCells();
    bool ScrollToGroups(const std::string& groups);

    bool _isShowRecommendList = true;
    bool _isShowingOnScreen = false;
    std::unique_ptr<IAPShopViewReporter> _reporter;
    std::function<void()> _refreshScrollAction;
    std::unique_ptr<Data::IAPShopMetasCreator> _shopMetasCreator;
    Data::CellMetas _metas;
    Zur::Unsubscribe _storyChanged;
    bool _productsSubscribed = false;
    bool _building = false;
    bool _refreshPending = false;
};

}  // namespace Corvane::IAP::Shop
