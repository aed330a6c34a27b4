#pragma once
// The offer banner inside a host popup: the offers of one chance as pages of a page view that
// turns by itself, an entry animation the first time it shows, one show report per page and
// offers change, and the host's bonus once a purchase from a page has succeeded.
//
//   auto* banner = IAPBannerView::LoadIAPBannerView(parent);   // through IAPHelper::ShowIAPBanner
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/tween/tween.h"
#include "shop/iap_banner.h"
#include "ui_kit/scroll/ui_page_view.h"

namespace Corvane::IAP::IAPBanner::Ui {

// The entry animation: the banner grows into place, then the wrap-around pages show.
class IAPCellShowAnim : public engine::Behaviour {
public:
    float duration = 0.25f;
    void Play(std::function<void()> finish);
    void OnAllAnimationFinished();
    bool Playing() const { return static_cast<bool>(_showFinished); }

private:
    engine::tween::TweenPtr showAnim;
    std::function<void()> _showFinished;
};

class IAPBannerView final : public Corvane::Shop::IAPBannerView {
public:
    static constexpr const char* PrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/IAPBanner/IAPBannerView.view";

    engine::Ref<Infrastructure::Component::UiPageView::UiPageView> pageView;
    engine::Ref<IAPCellShowAnim> showAnim;
    // The page height in the canvas's units.
    float pageHeight = 5;
    std::string startedPage;
    bool needHideExtraItem = true;

    // The loader the shop's start-up installs.
    static Corvane::Shop::IAPBannerView* Load(engine::GameObject* parent);

    void Init(bool needToAdaptHeight) override;
    void UpdateUi(const std::string& startedPage, const std::string& chance,
                  const Corvane::Shop::IAPBannerMetas& metas,
                  const Corvane::Shop::IAPBannerViewData& viewData,
                  std::function<void()> sendBonusThenCloseParentPopup, engine::GameObject* parent) override;
    void PlayShowAnim() override;
    void Display() override { PlayShowAnim(); }
    void Close() override { Release(); }
    void Release();
    void ReleaseThenDestroy();

    void OnCellClicked();
    void OnCellFail();
    void OnCellSucceed();
    void OnPageShow(int index);
    void OnBannerDataChanged();

    const Corvane::Shop::IAPBannerMetas& Metas() const { return _iapBannerMetas; }
    const std::string& Chance() const { return _chance; }

private:
    void HandleDestroy() override;
    void UpdateCells(const Corvane::Shop::IAPBannerMetas& metas);

    bool _playedShowAnim = false;
    std::string _chance;
    std::shared_ptr<Corvane::Shop::IAPBannerViewData> _sourceViewData;
    std::function<void()> _sendBonusThenCloseParentPopup;
    Corvane::Shop::IAPBannerMetas _iapBannerMetas;
    engine::Vector3 _startPos{};
    std::map<int, bool> _cellReportIapShow;
    bool _listening = false;
};

// Registers the banner's and its cells' view asset components.
void RegisterIAPBannerComponents();
// Installs the banner loader and the page view's cell loader.
void InstallIAPBanner();

}  // namespace Corvane::IAP::IAPBanner::Ui
