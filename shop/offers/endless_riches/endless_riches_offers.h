#pragma once
// Taking an endless riches offer (the popup logic's offer step): only the open offer can be
// taken; a paid one is bought through the pay service first; then the chain moves on by one
// (taskIndex + 1), the reward is granted under "activity_endless_fortune" and the popup is told
// which card enters and which one was taken. An offer is taken only when its reward can be
// granted, and a paid offer without a product is never given away.
//
//   co_yield EndlessRichesOffers::TakeOffer(ctx, chain, loop, tapped, upEventData, popupKeys);
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "modules/context/i_zur_context.h"
#include "shop/offers/endless_riches/task_endless_loop_data.h"

namespace ZurActivityEndlessRiches {

using ZurShopInterface::Gen::UpEventData;

// The popup's keys the offer step writes.
struct EndlessPopupKeys {
    std::function<void(const ItemDataPtr&)> standbyRichesItem;
    std::function<void(const ItemDataPtr&)> claimRichItem;
};

class EndlessRichesOffers {
public:
    static constexpr std::int32_t LockedTextId = 151128;
    static constexpr float LockedTipSeconds = 3;

    EndlessRichesOffers() = delete;

    // The event's products the store knows, cheapest first.
    static engine::Routine GetProducts(std::shared_ptr<Zur::IZurContext> ctx,
                                       std::vector<std::string> productIds,
                                       std::shared_ptr<std::vector<Product>> products);
    // Reports each product as shown, once per offer it serves; none are skipped.
    static engine::Routine IapShow(std::shared_ptr<Zur::IZurContext> ctx,
                                   std::vector<std::optional<Product>> products, UpEventData upEventData);
    // The offer step for a tap on `tapped`, at the stored position.
    static engine::Routine TakeOffer(std::shared_ptr<Zur::IZurContext> ctx,
                                     std::shared_ptr<TaskEndlessLoopData> chain, ActivityLoop loop,
                                     ItemDataPtr tapped, UpEventData upEventData, EndlessPopupKeys keys);
};

}  // namespace ZurActivityEndlessRiches
