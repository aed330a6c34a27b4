#pragma once
// The offer banners: the buyable entries of a banner chance and the banner view. The shop is not
// built yet: until it is, IAPBannerManagerStandIn offers no entry and no banner view loads.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "home/outlet/art_tile_plugins.h"

namespace engine {
class GameObject;
}

namespace Corvane::Shop {

// What a banner is about: the asset the player lacks.
struct IAPBannerViewData {
    explicit IAPBannerViewData(std::int32_t assetEnum) : AssetEnum(assetEnum) {}
    std::int32_t AssetEnum;
};

// One buyable entry of a banner chance.
struct IAPBannerMeta {
    std::string ProductId;
};

using IAPBannerMetas = std::vector<std::shared_ptr<const IAPBannerMeta>>;

class IAPBannerManager {
public:
    virtual ~IAPBannerManager() = default;
    // May be empty.
    virtual IAPBannerMetas GetBannerMetasByChance(const std::string& chance,
                                                  const IAPBannerViewData& viewData) = 0;
    // The reward count of the first banner chance whose reward is this asset; 1 when none.
    virtual std::int32_t ChanceRewardAssetCount(std::int32_t /*assetEnum*/) { return 1; }

    static IAPBannerManager& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IAPBannerManager> manager);
};

class IAPBannerManagerStandIn final : public IAPBannerManager {
public:
    IAPBannerMetas GetBannerMetasByChance(const std::string&, const IAPBannerViewData&) override {
        return {};
    }
};

class IAPBannerView : public engine::Component, public ArtTile::Outlet::IPluginView {
public:
    using Loader = std::function<IAPBannerView*(engine::GameObject* parent)>;

    virtual void Init(bool isShortScreen) = 0;
    virtual void UpdateUi(const std::string& title, const std::string& chance, const IAPBannerMetas& metas,
                          const IAPBannerViewData& viewData, std::function<void()> onClaim,
                          engine::GameObject* parent) = 0;

    // Loads and instantiates the banner view under the parent; null when it cannot (always, until
    // the shop's views are built).
    static IAPBannerView* LoadIAPBannerView(engine::GameObject* parent);
    // Empty puts back the loader that loads nothing.
    static void SetLoader(Loader loader);
};

}  // namespace Corvane::Shop
