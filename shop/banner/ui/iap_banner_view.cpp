/*
 * Runs the offer banner from loading to release. UpdateUi stores the host's data, hooks up the
 * page view and the change listener, and hands the offers on as pages; the offers' callbacks then
 * lead back here to pause the page turning, resume it, or hide the banner and run the host's
 * bonus. A change of offers asks the manager for a new list with the stored chance and view data,
 * and an empty answer releases the banner. Release undoes the listener and the page hook, and
 * destruction falls back on it if nobody called it before.
 */
#include "shop/banner/ui/iap_banner_view.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/tween/tweener.h"
#include "shop/banner/ui/iap_banner_cells.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_report_helper.h"
#include "state/config/client_config.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::IAP::IAPBanner::Ui {

namespace {

using Infrastructure::Component::UiPageView::UiPageView;

engine::GameObject* LoadFromCatalog(const std::string& path, engine::GameObject* parent) {
    try {
        return ArtCore::ObjectTemplate::InstantiateFromCatalog(path, parent, false);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("IAPBanner view did not load: " + path, std::current_exception(),
                                         "IAPBanner", "P1");
        return nullptr;
    }
}

}  // namespace

// Replaces a running animation. The new finish overwrites the old one before the tween is killed,
// so the earlier finish is never called.
void IAPCellShowAnim::Play(std::function<void()> finish) {
    _showFinished = std::move(finish);
    if (showAnim) showAnim->Kill();
    auto* transform = GetTransform();
    transform->localScale = {0.8f, 0.8f, 1};
    engine::Ref<IAPCellShowAnim> self = this;
    auto tween = engine::tween::DOScale(transform, 1.0f, duration);
    tween->OnComplete([self] {
        if (self) self->OnAllAnimationFinished();
    });
    showAnim = tween;
}

void IAPCellShowAnim::OnAllAnimationFinished() {
    // The callback is moved out and the members cleared before it runs, so Playing() is already
    // false inside it and a Play started from there keeps its own state. The explicit nullptr is
    // needed because a moved-from std::function has no specified content.
    auto finish = std::move(_showFinished);
    _showFinished = nullptr;
    showAnim = nullptr;
    if (finish) finish();
}

Corvane::Shop::IAPBannerView* IAPBannerView::Load(engine::GameObject* parent) {
    engine::GameObject* made = LoadFromCatalog(PrefabPath, parent);
    if (!made) return nullptr;
    auto* view = made->GetComponent<IAPBannerView>();
    // An asset without the view component would otherwise stay behind under the parent with nobody
    // holding it.
    if (!view) engine::Object::Destroy(made);
    return view;
}

void IAPBannerView::Init(bool needToAdaptHeight) {
    if (pageView)
        pageView->Init(pageHeight,
                       static_cast<float>(Config::ClientConfig::GameIntValue("iap_banner_interval", 2)),
                       needToAdaptHeight ? 1.0f : 0.0f);
}

void IAPBannerView::UpdateUi(const std::string& page, const std::string& chance,
                             const Corvane::Shop::IAPBannerMetas& metas,
                             const Corvane::Shop::IAPBannerViewData& viewData,
                             std::function<void()> sendBonus, engine::GameObject* parent) {
    startedPage = page;
    _chance = chance;
    // A private copy, because OnBannerDataChanged needs it long after the caller's object may have
    // gone.
    _sourceViewData = viewData.Clone();
    _sendBonusThenCloseParentPopup = std::move(sendBonus);
    // Clearing both here makes each UpdateUi a new showing: pages are reported again and the entry
    // animation may play once more.
    _cellReportIapShow.clear();
    _playedShowAnim = false;
    engine::Ref<IAPBannerView> self = this;
    if (pageView)
        pageView->OnPageChanged = [self](int index) {
            if (self) self->OnPageShow(index);
        };
    auto* root = GetGameObject();
    if (!root->ActiveSelf()) root->SetActive(true);
    if (parent) root->SetParent(parent);
    auto* transform = GetTransform();
    transform->localScale = {1, 1, 1};
    const auto& p = _startPos;
    // A squared length under 1e-10 means that no position is stored yet, so the current one is
    // recorded. Later calls put it back: a stored (0, 0.5, 0) gives 0.25 and is restored. This has
    // to follow SetParent, since the position is relative to the parent.
    if (p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f)
        _startPos = transform->localPosition;
    else
        transform->localPosition = _startPos;
    UpdateCells(metas);
    // The flag keeps repeated UpdateUi calls from adding the listener twice; Release clears it.
    if (!_listening) {
        Corvane::Shop::IAPBannerManager::Instance().AddBannerChangeListener(
            {this, &IAPBannerView::OnBannerDataChanged});
        _listening = true;
    }
}

void IAPBannerView::UpdateCells(const Corvane::Shop::IAPBannerMetas& metas) {
    // An empty list leaves the current pages alone, which is why OnBannerDataChanged deals with
    // that case itself.
    if (metas.empty() || !pageView) return;
    engine::Ref<IAPBannerView> self = this;
    std::vector<Infrastructure::Component::UiPageView::UiPageViewMeta> pages;
    for (const auto& meta : metas) {
        meta->OnCellClicked = [self] {
            if (self) self->OnCellClicked();
        };
        meta->OnCellFail = [self] {
            if (self) self->OnCellFail();
        };
        meta->OnCellSucceed = [self] {
            if (self) self->OnCellSucceed();
        };
        pages.push_back(MakePageMeta(meta));
    }
    // Stored before the page view is updated, so that a page change reported during that call is
    // checked against the new list.
    _iapBannerMetas = metas;
    pageView->UpdateCells(pages, needHideExtraItem);
}

// The page view's DidShow follows on either path: after the animation the first time, at once when
// it has already played or there is none.
void IAPBannerView::PlayShowAnim() {
    engine::Ref<UiPageView> pages = pageView;
    auto didShow = [pages] {
        if (pages) pages->DidShow();
    };
    if (_playedShowAnim || !showAnim) {
        didShow();
        return;
    }
    _playedShowAnim = true;
    showAnim->Play(didShow);
}

void IAPBannerView::OnPageShow(int index) {
    // The range test comes first because operator[] on the map adds an entry for an unknown index.
    // Flags go by page index, not by product.
    if (index < 0 || index >= static_cast<int>(_iapBannerMetas.size()) || _cellReportIapShow[index]) return;
    const auto& meta = _iapBannerMetas[index];
    auto& manager = Corvane::Shop::IAPManager::Instance();
    // Both values live in the shared manager and are set before the report is written.
    manager.IapMedia = meta->IapMedia;
    manager.UiSource = meta->IapMedia;
    Corvane::Shop::IAPReportHelper::LogIapShow(meta->Product ? meta->Product->ProductId() : std::string(),
                                               startedPage, "");
    _cellReportIapShow[index] = true;
}

void IAPBannerView::OnBannerDataChanged() {
    if (!_sourceViewData) return;
    const auto metas =
        Corvane::Shop::IAPBannerManager::Instance().GetBannerMetasByChance(_chance, *_sourceViewData);
    if (metas.empty()) {
        Release();
        return;
    }
    UpdateCells(metas);
}

void IAPBannerView::OnCellClicked() {
    if (pageView) pageView->StopAutoMoveCountDown();
}

void IAPBannerView::OnCellFail() {
    if (pageView) pageView->StartAutoMoveCountDown();
}

void IAPBannerView::OnCellSucceed() {
    if (pageView) pageView->StartAutoMoveCountDown();
    GetGameObject()->SetActive(false);
    // Called through a local copy and as the last step, since the host may close the popup and
    // take this view, with its stored function, down during the call.
    if (auto bonus = _sendBonusThenCloseParentPopup) bonus();
}

void IAPBannerView::Release() {
    if (_listening) {
        // The pair must match the one given to AddBannerChangeListener for the entry to be found.
        Corvane::Shop::IAPBannerManager::Instance().RemoveBannerChangeListener(
            {this, &IAPBannerView::OnBannerDataChanged});
        _listening = false;
    }
    _chance = "unknown";
    _sourceViewData = nullptr;
    _iapBannerMetas.clear();
    if (pageView) {
        // Unhooked first, so that a page change during the page view's own release does not count
        // as a showing.
        pageView->OnPageChanged = nullptr;
        pageView->Release();
    }
}

void IAPBannerView::ReleaseThenDestroy() {
    Release();
    engine::Object::Destroy(GetGameObject());
}

// The listener entry holds a bare this, so it must not outlive the view. After an earlier Release
// both conditions are false and nothing runs twice.
void IAPBannerView::HandleDestroy() {
    if (_sourceViewData || _listening) Release();
}

}  // namespace Corvane::IAP::IAPBanner::Ui
