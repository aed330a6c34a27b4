/*
 * Checks that the purchase effect popup needs both a config switch and the static
 * InitiativeEntryShop flag, by changing each in turn and asking the helper again after every
 * change.
 */
#include "shop/purchase/iap_cell_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "core/pattern/singleton_registry.h"
#include "state/config/client_config.h"
#include "state/config/game_value.h"

namespace {

using Corvane::IAP::Shop::Cell::IAPCellHelper;

// Has three states: unset gives no answer, which leaves the default in force, while true and false
// answer for the switch key. Other keys are never answered.
class Switch : public Corvane::Config::IGameConfigInterceptor {
public:
    std::int32_t GetPriority() override { return 0; }
    std::optional<Corvane::Config::GameValue> GetConfigValue(std::string_view key) override {
        if (key != IAPCellHelper::PurchaseEffectShopSwitchKey || !on) return std::nullopt;
        return Corvane::Config::GameValue(*on);
    }
    std::optional<bool> on;
};

class PurchaseEffectMode : public ::testing::Test {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Corvane::Config::ClientConfig::RegisterGameConfigInterceptor(config);
        // The flag is static and outlives a test, so it is put back both before and after each
        // one.
        IAPCellHelper::InitiativeEntryShop = false;
    }
    void TearDown() override {
        Corvane::Config::ClientConfig::UnRegisterGameConfigInterceptor(config);
        IAPCellHelper::InitiativeEntryShop = false;
    }
    // The test keeps this pointer to flip the value while registered, and TearDown needs the same
    // object to unregister it.
    std::shared_ptr<Switch> config = std::make_shared<Switch>();
};

TEST_F(PurchaseEffectMode, NeedsTheSwitchAndFollowsTheLastShopThatAppeared) {
    // Off by default, whatever the flag says.
    IAPCellHelper::InitiativeEntryShop = true;
    EXPECT_FALSE(IAPCellHelper::PurchaseEffectShopSwitch());
    EXPECT_FALSE(IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup());

    // Read afresh: switching it on takes effect at the next call.
    config->on = true;
    EXPECT_TRUE(IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup());
    // A shop opened by another screen turns the mode off until the player opens one again.
    IAPCellHelper::InitiativeEntryShop = false;
    EXPECT_FALSE(IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup());
    IAPCellHelper::InitiativeEntryShop = true;
    EXPECT_TRUE(IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup());
    // The flag is still true here, so only the switch can turn the popup off.
    config->on = false;
    EXPECT_FALSE(IAPCellHelper::IapBuySuccessShowAssetEffectRewardPopup());
}

}  // namespace
