#include "modules/app/sdkzelt/pay_service_stand_in.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "modules/app/tests/app_support.h"
#include "modules/app/zur_service.h"

namespace apptest {
namespace {

using ZurSdkZeltInterface::PayServiceStandIn;
using ZurSdkZeltInterface::PayType;
using ZurSdkZeltInterface::Gen::IPayService;
using ZurSdkZeltInterface::Gen::PayResult;

using PayServiceStandInTest = AppTest;

TEST_F(PayServiceStandInTest, RefusesEveryPaymentOnceWithItsError) {
    EXPECT_EQ(Zur::IZurService::Get<IPayService>(), nullptr) << "a build has no pay service of its own";
    IPayService* pay = Root()->AddComponent<PayServiceStandIn>();
    for (PayType type : {PayType::Normal, PayType::Fast}) {
        int calls = 0;
        std::string what;
        // Filled with text beforehand, so the empty receipt and transaction id checked below must
        // have come from the callback.
        PayResult result{"t", "r", "p"};
        ASSERT_TRUE(Run(pay->Pay(
            [&](std::exception_ptr ex, PayResult r) {
                ++calls;
                result = r;
                try {
                    // Rethrowing is how the message is read; a null error would leave what empty
                    // and fail the comparison.
                    if (ex) std::rethrow_exception(ex);
                } catch (const std::exception& e) {
                    what = e.what();
                }
            },
            std::make_shared<Zur::ZurContext>(), "coin_pack_1", type)));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(what, std::string(PayServiceStandIn::RefusalMessage) + "coin_pack_1");
        EXPECT_TRUE(result.Receipt.empty() && result.TransactionId.empty()) << "nothing proves a payment";
    }
    EXPECT_EQ(&pay->App(), &ZurSdkZeltInterface::App::Instance());
    EXPECT_EQ(pay->App().Name(), "zur.sdkzelt.interface");
}

}  // namespace
}  // namespace apptest
