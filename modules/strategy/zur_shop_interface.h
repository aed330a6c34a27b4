#pragma once
// The shop's module interface "zur.shop.interface": what modules need of the game's shop to
// sell inside their own popups — buy a product, report an offer as shown, read a product's
// price. The game serves it with ZurShopPayService and ZurShopProductService. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/fields.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/interface_app.h"
#include "modules/app/zur_app.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/context/i_zur_context.h"

namespace ZurShopInterface {

namespace Gen {

class IZurShopInterfaceConfig {
public:
    virtual ~IZurShopInterfaceConfig() = default;
};

// The purchase-report context a module passes with a purchase or a shown offer.
struct UpEventData {
    std::string IapMedia;
    std::string IapSource;
};
LOGIC_FIELDS(UpEventData, {"IapMedia", &UpEventData::IapMedia}, {"IapSource", &UpEventData::IapSource});

struct Product {
    std::string ProductId;
    // The price in hundredths of the currency unit.
    std::int64_t Amount = 0;
    std::string ShowAmount;
    // The ISO currency code.
    std::string Symbol;
};
LOGIC_FIELDS(Product, {"ProductId", &Product::ProductId}, {"Amount", &Product::Amount},
             {"ShowAmount", &Product::ShowAmount}, {"Symbol", &Product::Symbol});

struct PayResult {
    std::string ProductId;
    std::string Receipt;
    std::string TransactionId;
};
LOGIC_FIELDS(PayResult, {"ProductId", &PayResult::ProductId}, {"Receipt", &PayResult::Receipt},
             {"TransactionId", &PayResult::TransactionId});

}  // namespace Gen

class ZurShopInterfaceConfig : public engine::Component, public Gen::IZurShopInterfaceConfig {};

inline constexpr char ModuleName[] = "zur.shop.interface";
// Made at the first call, kept for the whole process.
using App = Zur::InterfaceApp<Gen::IZurShopInterfaceConfig, ZurShopInterfaceConfig, ModuleName>;

namespace Gen {

class IPayService : public virtual Zur::IZurAppService<App> {
public:
    // Reports the offer as shown; ends without calling cb.
    virtual engine::Routine Show(Zur::ZurResultCallback<PayResult> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                 std::string productId, UpEventData upEventData) = 0;
    virtual engine::Routine Pay(Zur::ZurResultCallback<PayResult> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                std::string productId, UpEventData upEventData) = 0;
};

class IProductService : public virtual Zur::IZurAppService<App> {
public:
    virtual engine::Routine Get(Zur::ZurResultCallback<Product> cb, std::shared_ptr<Zur::IZurContext> ctx,
                                std::string productId) = 0;
};

// Opening the shop's own view, which the shop implements.
class IShopViewService : public virtual Zur::IZurAppService<App> {
public:
    virtual void ShowShopView(bool tabFirst, std::string startPage, std::string iapSource,
                              bool initiativeEntryShop) = 0;
    // The same, scrolled to the card packs.
    virtual void ShowShopViewAndScrollToCardPack(bool tabFirst, std::string startPage, std::string iapSource,
                                                 bool initiativeEntryShop) = 0;
    // Called by the shop tab page when it initialises.
    virtual void MarkTabShopView() = 0;
    virtual void SetScrollToGroupId(std::string groupId) = 0;
    virtual std::string GetAndResetScrollToGroupId() = 0;
};

}  // namespace Gen

}  // namespace ZurShopInterface
