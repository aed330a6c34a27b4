#include "shop/shop_view/iap_shop_view.h"

#include <sstream>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act_types/story_acts.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_shop_view_service.h"
#include "state/config/client_config.h"

namespace Corvane::IAP::Shop {

using Cell::IAPCellMeta;
using Corvane::Shop::IAPManager;

namespace {

engine::Routine YieldOnce() {
    co_yield engine::NextFrame;
}

}  // namespace

void IAPShopViewReporter::ReportIapListShow(bool isRecommended) {
    if (!_shopView.IsShowingOnScreen()) return;
    Infrastructure::ServerLogs::ServerLog::Log(
        Infrastructure::ServerLogs::ES, isRecommended ? RecommendShowEvent : PageShowEvent,
        Logic::Dictionary{{"iap_source", Logic::Object(IAPManager::Instance().UiSource)}});
}

void IAPShopViewReporter::OnCellShowed(const std::shared_ptr<const IAPCellMeta>& meta) {
    if (!meta) return;
    auto found = _cellReportedDict.find(meta);
    if (found != _cellReportedDict.end() && found->second) return;
    _cellReportedDict[meta] = false;
    _isDirty = true;
    ReportCellShow();
}

void IAPShopViewReporter::ReportCellShow() {
    if (!_shopView.IsShowingOnScreen() || !_isDirty) return;
    std::vector<std::shared_ptr<const IAPCellMeta>> keys;
    for (const auto& [meta, reported] : _cellReportedDict)
        if (!reported) keys.push_back(meta);
    for (const auto& meta : keys) {
        Corvane::Shop::IAPReportHelper::LogIapShowFromShop(meta->ProductId);
        _cellReportedDict[meta] = true;
    }
    _isDirty = false;
}

void IAPShopView::SetIsShowRecommendList(bool recommended) {
    _isShowRecommendList = recommended;
    IAPManager::Instance().IapMedia = recommended ? "shop_recommend" : "shop";
}

Data::CellMetas IAPShopView::RefreshScrollMetas() {
    if (!_shopMetasCreator) _shopMetasCreator = std::make_unique<Data::IAPShopMetasCreator>();
    _building = true;
    try {
        _metas = _shopMetasCreator->GetCellMetas(_isShowRecommendList);
    } catch (...) {
        _building = false;
        throw;
    }
    _building = false;
    return _metas;
}

void IAPShopView::UpdateList() {
    auto metas = RefreshScrollMetas();
    if (scrollView) scrollView->UpdateData(metas);
    if (_refreshScrollAction) _refreshScrollAction();
    if (_refreshPending) {
        _refreshPending = false;
        IapProductsChange();
    }
}

void IAPShopView::Init() {
    SetIsShowRecommendList(Config::ClientConfig::GameBoolValue(RecommendSwitchKey, false));
    _reporter = std::make_unique<IAPShopViewReporter>(*this);
    IAPManager::Instance().RefreshShopProducts();
    auto metas = RefreshScrollMetas();
    if (scrollView) scrollView->Init(metas);
    if (_refreshScrollAction) _refreshScrollAction();

    // One subscription of each kind per Init: a second Init (the tab page's each appearance)
    // replaces the first instead of adding to it.
    if (_storyChanged) _storyChanged();
    _storyChanged = nullptr;
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        engine::Ref<IAPShopView> self = this;
        _storyChanged = bus->On<Zur::ActActivityStoryDataChanged>(
            [self](std::shared_ptr<Zur::IZurContext>, const std::string&,
                   const Zur::ActActivityStoryDataChanged&) {
                if (self) self->UpdateList();
                return YieldOnce();
            });
    }
    if (!_productsSubscribed) {
        IAPManager::Instance().AddShopProductsUpdateCallback({this, &IAPShopView::IapProductsChange});
        _productsSubscribed = true;
    }
    if (_refreshPending) {
        _refreshPending = false;
        IapProductsChange();
    }
}

bool IAPShopView::ScrollToGroups(const std::string& groups) {
    std::vector<std::string> parts;
    std::stringstream in(groups);
    for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
    for (const auto& meta : _metas) {
        auto* cell = dynamic_cast<const IAPCellMeta*>(meta.get());
        if (!cell || !cell->ShopRawMeta) continue;
        for (const auto& part : parts)
            if (cell->ShopRawMeta->GroupId == part) {
                if (scrollView) scrollView->ScrollTo(meta, false);
                return true;
            }
    }
    return false;
}

void IAPShopView::Appear() {
    auto* service = Corvane::Assets::Bootstrap::GetComponentInChildren<IAPShopViewService>(true);
    if (!service) return;
    const std::string target = service->GetAndResetScrollToGroupId();
    if (!target.empty()) {
        if (!ScrollToGroups(target) && _isShowRecommendList) {
            SetIsShowRecommendList(false);
            UpdateList();
            ScrollToGroups(target);
        }
    } else if (Config::ClientConfig::GameBoolValue(RecommendSwitchKey, false) && !_isShowRecommendList) {
        SetIsShowRecommendList(true);
        UpdateList();
    }
    _isShowingOnScreen = true;
    IAPManager::Instance().IapMedia = _isShowRecommendList ? "shop_recommend" : "shop";
    ShowVisibleCells();
}

void IAPShopView::ShowVisibleCells() {
    if (scrollView) {
        scrollView->CleanCellVisibleInfoDict();
        scrollView->CheckVisibleCells();
    }
    if (!_reporter) return;
    _reporter->ReportIapListShow(_isShowRecommendList);
    _reporter->ReportCellShow();
}

void IAPShopView::OnClickMoreBtn() {
    SetIsShowRecommendList(false);
    UpdateList();
    ShowVisibleCells();
}

void IAPShopView::IapProductsChange() {
    if (_building) {
        _refreshPending = true;
        return;
    }
    if (!_productsSubscribed) return;
    auto* view = scrollView ? scrollView->ScrollView() : nullptr;
    if (!view) {
        UpdateList();
        return;
    }
    const auto offset = view->GetContentOffset();
    UpdateList();
    view->SetContentOffset(offset, false, 0);
}

void IAPShopView::OnCellShowed(const std::shared_ptr<const IAPCellMeta>& meta) {
    if (_reporter) _reporter->OnCellShowed(meta);
}

void IAPShopView::Release() {
    if (_productsSubscribed)
        IAPManager::Instance().RemoveShopProductsUpdateCallback({this, &IAPShopView::IapProductsChange});
    _productsSubscribed = false;
    _refreshPending = false;
    if (_storyChanged) _storyChanged();
    _storyChanged = nullptr;
    if (scrollView) scrollView->Release();
    if (_reporter) _reporter->Release();
}

}  // namespace Corvane::IAP::Shop
