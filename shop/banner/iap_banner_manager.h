#pragma once
// The offers of each banner chance, built from "config_client_iap_banner" on every request: the
// rows whose group has a product the player can buy now and whose rule holds, one per banner id
// (the smallest priority), in banner-id order. Open banners listen for offer changes.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "shop/banner/iap_banner_meta.h"
#include "state/config/client_tables.h"
#include "state/config/config_base.h"

namespace Corvane::Shop {

class IAPBannerManager {
public:
    // Listens for shop product changes and loads the IAP-chance rows.
    IAPBannerManager();
    virtual ~IAPBannerManager();
    IAPBannerManager(const IAPBannerManager&) = delete;
    IAPBannerManager& operator=(const IAPBannerManager&) = delete;

    // Empty when the chance has no offer. Each offer carries a copy of the view data with its
    // description and the chance's reward count.
    virtual IAPBannerMetas GetBannerMetasByChance(const std::string& chance,
                                                  const IAPBannerViewData& sourceViewData);
    // The count of the first IAP-chance row rewarding this asset; 1 without one.
    virtual std::int32_t ChanceRewardAssetCount(std::int32_t assetEnum);

    void AddBannerChangeListener(const core::Delegate<void()>& listener);
    void RemoveBannerChangeListener(const core::Delegate<void()>& listener);
    void BannerInfoChanged();

    // One offer per banner id, a smaller priority replacing an earlier one; in banner-id order.
    static IAPBannerMetas PickOnePerBannerId(const IAPBannerMetas& metas);
    // The description a chance's cell shows for the host's asset.
    static std::string GetDescription(const std::string& chance, const std::string& descriptionId,
                                      std::int32_t assetEnum);
    static std::string CellPrefabPath(std::int32_t cellType);

    static IAPBannerManager& Instance();
    // Tests: another manager; null makes a fresh one at the next use.
    static void SetInstance(std::shared_ptr<IAPBannerManager> manager);

private:
    void RegenerateMetas();

    std::map<std::string, IAPBannerMetas> _allBannerMetas;
    std::vector<core::Delegate<void()>> _bannerChangeCallbacks;
    Config::RawMetaList<Config::ConfigClientIapChanceRawMeta> _iapChanceMetas;
};

}  // namespace Corvane::Shop
