#pragma once
// The offer banners as their host popups reach them: the manager of the offers of each chance and
// the banner view, whose loader the shop's start-up installs (until then no banner view loads).
// Main thread only.
#include <functional>
#include <string>

#include "engine/component.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "shop/banner/iap_banner_const.h"
#include "shop/banner/iap_banner_manager.h"
#include "shop/banner/iap_banner_meta.h"

namespace engine {
class GameObject;
}

namespace Corvane::Shop {

class IAPBannerView : public engine::Component, public ArtTile::Outlet::IPluginView {
public:
    using Loader = std::function<IAPBannerView*(engine::GameObject* parent)>;

    virtual void Init(bool needToAdaptHeight) = 0;
    virtual void UpdateUi(const std::string& startedPage, const std::string& chance,
                          const IAPBannerMetas& metas, const IAPBannerViewData& viewData,
                          std::function<void()> sendBonusThenCloseParentPopup,
                          engine::GameObject* parent) = 0;
    virtual void PlayShowAnim() { Display(); }

    // Loads and instantiates the banner view under the parent; null when it cannot.
    static IAPBannerView* LoadIAPBannerView(engine::GameObject* parent);
    // Empty puts back the loader that loads nothing.
    static void SetLoader(Loader loader);
};

}  // namespace Corvane::Shop
