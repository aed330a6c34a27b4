#pragma once
// What the feature modules' host asks of the shop and the purchase flow: opening the shop,
// buying a product, the banner discounts and the purchase reports' context.
//
// Until the common managers install the purchase road, the service is IAPHelperStandIn: the shop does not
// open (its close callback runs at once), no purchase succeeds (the fail callback runs at once, the success
// callback never), banners carry no discount and nothing is reported. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Shop {

// The result of a purchase the store completed.
struct IAPPurchase {
    std::string ProductId;
    std::string Receipt;
    std::string TransactionId;
};

struct IAPShopParam {
    bool InitiativeEntryShop = false;  // the player opened it
};

class IIAPHelper {
public:
    virtual ~IIAPHelper() = default;

    virtual void ShowIAPShop(const std::string& page, const std::string& source, const IAPShopParam& param,
                             std::function<void()> closeCallback) = 0;
    // `successCallback` after a verified and granted purchase, else `failCallback`; with
    // `showFailPopup` a failure other than a cancel or an unavailable store shows it instead of
    // the generic failure popup.
    virtual void BuyProduct(const std::string& productId,
                            std::function<void(const IAPPurchase&)> successCallback,
                            std::function<void()> failCallback,
                            std::function<void()> showFailPopup = nullptr) = 0;
    virtual std::int32_t GetBannerDiscount(std::int32_t tagId) = 0;
    // IAPManager.UiSource and IapMedia of the next purchase reports.
    virtual void SetPurchaseSource(const std::string& uiSource, const std::string& iapMedia) = 0;
    // IAPReportHelper.LogIapShow.
    virtual void LogIapShow(const std::string& productId, const std::string& startPage,
                            const std::string& startSource) = 0;

    static IIAPHelper& Instance();
    // Null puts the stand-in back.
    static void SetInstance(std::shared_ptr<IIAPHelper> helper);
};

class IAPHelperStandIn final : public IIAPHelper {
public:
    void ShowIAPShop(const std::string&, const std::string&, const IAPShopParam&,
                     std::function<void()> closeCallback) override {
        if (closeCallback) closeCallback();
    }
    void BuyProduct(const std::string&, std::function<void(const IAPPurchase&)>,
                    std::function<void()> failCallback, std::function<void()>) override {
        if (failCallback) failCallback();
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string& uiSource, const std::string& iapMedia) override;
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace Corvane::Shop
