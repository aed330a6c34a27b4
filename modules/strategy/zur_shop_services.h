#pragma once
// The game's shop services for modules: purchases through the game's purchase flow and the
// store's price of a product. Main thread only.
#include <memory>
#include <string>

#include "modules/app/zur_service.h"
#include "modules/strategy/zur_shop_interface.h"

namespace Corvane::AppBootstrap {

class ZurShopPayService final : public Zur::ZurAppService<ZurShopInterface::App>,
                                public ZurShopInterface::Gen::IPayService {
public:
    static constexpr const char* FailMessage = "iap fail ";

    ZurShopPayService() : ZurAppService(ZurShopInterface::App::Instance()) {}

    engine::Routine Show(Zur::ZurResultCallback<ZurShopInterface::Gen::PayResult> cb,
                         std::shared_ptr<Zur::IZurContext> ctx, std::string productId,
                         ZurShopInterface::Gen::UpEventData upEventData) override;
    engine::Routine Pay(Zur::ZurResultCallback<ZurShopInterface::Gen::PayResult> cb,
                        std::shared_ptr<Zur::IZurContext> ctx, std::string productId,
                        ZurShopInterface::Gen::UpEventData upEventData) override;
};

class ZurShopProductService final : public Zur::ZurAppService<ZurShopInterface::App>,
                                    public ZurShopInterface::Gen::IProductService {
public:
    static constexpr const char* NotFoundMessage = "not found iap product ";

    ZurShopProductService() : ZurAppService(ZurShopInterface::App::Instance()) {}

    engine::Routine Get(Zur::ZurResultCallback<ZurShopInterface::Gen::Product> cb,
                        std::shared_ptr<Zur::IZurContext> ctx, std::string productId) override;

    // The module's product for a store price: "$ 4.99" in US dollars, else the code, a blank and
    // the price with two decimals and thousands separators ("EUR 1,234.50").
    static ZurShopInterface::Gen::Product MakeProduct(const std::string& productId, double localizedPrice,
                                                      const std::string& isoCurrencyCode);
};

}  // namespace Corvane::AppBootstrap
