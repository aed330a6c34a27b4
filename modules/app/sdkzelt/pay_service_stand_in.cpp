#include "modules/app/sdkzelt/pay_service_stand_in.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace ZurSdkZeltInterface {

engine::Routine PayServiceStandIn::Pay(Zur::ZurResultCallback<Gen::PayResult> cb,
                                       std::shared_ptr<Zur::IZurContext>, std::string productId, PayType) {
    // Refused in the first step, as an absent service would leave the purchase failed.
    if (cb) cb(std::make_exception_ptr(std::runtime_error(RefusalMessage + productId)), Gen::PayResult{});
    co_return;
}

}  // namespace ZurSdkZeltInterface
