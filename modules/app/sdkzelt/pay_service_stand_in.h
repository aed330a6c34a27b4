#pragma once
// The pay service until the shop and the publisher's module are built: it takes no payment.
// Nothing puts it under the bootstrap root, so purchases keep going to the store; a caller that
// reaches it anyway is refused with PayServiceStandIn::RefusalMessage and the product id.
#include <memory>
#include <string>

#include "modules/app/sdkzelt/zur_sdkzelt_interface.h"

namespace ZurSdkZeltInterface {

class PayServiceStandIn final : public Zur::ZurAppService<App>, public Gen::IPayService {
public:
    static constexpr const char* RefusalMessage = "no publisher pay service in this build: ";

    PayServiceStandIn() : ZurAppService(App::Instance()) {}

    engine::Routine Pay(Zur::ZurResultCallback<Gen::PayResult> cb, std::shared_ptr<Zur::IZurContext> ctx,
                        std::string productId, PayType payType) override;
};

}  // namespace ZurSdkZeltInterface
