#pragma once
// The one purchase road every buy button takes: it checks the product id and the network,
// covers the screen with the loading popup, buys through the store service and, when the
// outcome arrives, closes the loading popup, shows the result popup of a failure, records the
// first-purchase facts and raises "tile.buy_success" on success, and then calls the caller
// back. The grant has already happened inside the store service when the success callback runs.
//
//   IIAPHelper::SetInstance(std::make_shared<StoreIAPHelper>(manager));
//   IAPHelper::BuyProduct("coin_pack_1", onBought, onFailed);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shop/iap_banner.h"
#include "shop/iap_helper.h"

namespace engine {
class GameObject;
}

namespace Corvane::Shop {

class StoreIAPManager;

// The product group ids.
struct IAPGroupIds {
    static constexpr const char* no_ads = "no_ads";
    static constexpr const char* duze_vezu = "duze_vezu";
    static constexpr const char* newbie_special_offer = "newbie_special_offer";
    static constexpr const char* weekend_deal = "weekend_deal";
    static constexpr const char* treasure_fever = "treasure_fever";
    static constexpr const char* piggy_bank = "piggy_bank";
    static constexpr const char* special_deal = "special_deal";
    static constexpr const char* beginner_bundle = "beginner_bundle";
    static constexpr const char* big_bundle = "big_bundle";
    static constexpr const char* super_bundle = "super_bundle";
    static constexpr const char* mega_bundle = "mega_bundle";
    static constexpr const char* giant_bundle = "giant_bundle";
    static constexpr const char* champion_bundle = "champion_bundle";
    static constexpr const char* coin_pack_mini = "coin_pack_mini";
    static constexpr const char* coin_pack_small = "coin_pack_small";
    static constexpr const char* coin_pack_medium = "coin_pack_medium";
    static constexpr const char* coin_pack_big = "coin_pack_big";
    static constexpr const char* coin_pack_super = "coin_pack_super";
    static constexpr const char* coin_pack_mega = "coin_pack_mega";
    static constexpr const char* mini_prop_favor = "mini_prop_favor";
    static constexpr const char* prop_favor = "prop_favor";
    static constexpr const char* cardpack_01 = "cardpack_01";
    static constexpr const char* cardpack_02 = "cardpack_02";
    static constexpr const char* cardpack_03 = "cardpack_03";
};

class StoreIAPHelper final : public IIAPHelper {
public:
    explicit StoreIAPHelper(std::shared_ptr<StoreIAPManager> manager) : manager_(std::move(manager)) {}

    // Stores the start reasons and pushes the shop popup; one that cannot open closes at once.
    void ShowIAPShop(const std::string& startPage, const std::string& startSource, const IAPShopParam& param,
                     std::function<void()> closeCallback) override;
    void BuyProduct(const std::string& productId, std::function<void(const IAPPurchase&)> successCallback,
                    std::function<void()> failCallback,
                    std::function<void()> showFailPopup = nullptr) override;
    std::int32_t GetBannerDiscount(std::int32_t tagId) override;
    void SetPurchaseSource(const std::string& uiSource, const std::string& iapMedia) override;
    void LogIapShow(const std::string& productId, const std::string& startPage,
                    const std::string& startSource) override;

    static std::string GetProductIdFromGroupId(const std::string& groupId);
    static std::int32_t ConvertStringUITypeToInt(const std::string& uiType);
    // The banner view for the chance under `parent`, or null when the chance has no buyable entry
    // or no view loads.
    static IAPBannerView* ShowIAPBanner(const std::string& startPage, const std::string& chance,
                                        std::int32_t viewdata, engine::GameObject* parent,
                                        bool needScaleDownRoot,
                                        std::function<void()> sendBonusTheCloseParentPopup);

private:
    std::shared_ptr<StoreIAPManager> manager_;
};

}  // namespace Corvane::Shop
