#pragma once
// Shows the weekend deal to the player: opens the popup of "art.activity.weekenddeal", fills it
// from the deal's product and loop, waits for its buttons, starts the purchase and closes it.
// The home show flow opens it by itself (autoPopup), the icon when pressed; `finishCb` runs once
// on every path, also when the view closes under it.
//
//   WeekendDealUIHelper::ShowWeekendDealPopup(true, [complete] { complete(); });
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "home/rewards/reward_data.h"
#include "shop/iap_manager.h"

namespace Corvane::Shop::Offers {

class WeekendDealUIHelper {
public:
    static constexpr const char* GroupId = "weekend_deal";
    static constexpr const char* UiSource = "weekend_deal_pop";
    static constexpr const char* IapMedia = "weekend_deal";
    static constexpr std::int32_t TitleTextId = 151121;
    static constexpr std::int32_t StateTextId = 151309;
    static constexpr std::int32_t RewardTitleTextId = 152110;

    WeekendDealUIHelper() = delete;

    static void ShowWeekendDealPopup(bool autoPopup, std::function<void()> finishCb);
    static std::string GetWeekendDealUIType();
    static std::int32_t GetShowButtonType();
    static std::int32_t GetTagShowPosIndex();

    // The discount of the product's tag: none for a tag text that holds no number.
    static std::optional<std::int32_t> GetDiscount(const PurchaseProduct& product);
    // The old price, the price multiplied by 100 / (100 - discount); "" without a discount, for
    // 100 or more, or for a product the store cannot price so.
    static std::string GetPrePrice(const PurchaseProduct& product, std::optional<std::int32_t> discount);
    // The reward's coins (asset 100) and its other items, in their order.
    static std::int32_t GetCoinCount(const PurchaseProduct& product);
    static std::vector<ArtReward::Def::RewardData> GetRewardsWithoutCoin(const PurchaseProduct& product);
};

}  // namespace Corvane::Shop::Offers
