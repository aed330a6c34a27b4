#pragma once
// The endless riches chain of one loop: every task with a reward becomes an offer, in the loop's
// order; an offer whose first reward is free is claimed with a tap, any other one sells a
// product, the cheaper products going to the earlier paid offers and the dearest serving all
// paid offers past the last product. Six offers show at a time, the first one open.
//
//   TaskEndlessLoopData chain(loop, productsByAmount);
//   auto items = chain.GetShowItems(taskIndex);          // six cards, the first open
//   auto newcomer = chain.GetShowLast(taskIndex + 1);    // the card that enters after a claim
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/configs/activity_loop_service.h"
#include "modules/strategy/zur_shop_interface.h"
#include "shop/offers/endless_riches/endless_loop_data.h"
#include "shop/offers/endless_riches/endless_riches_records.h"

namespace ZurActivityEndlessRiches {

using ArtActivityEndlessRiches::Def::ItemData;
using ArtActivityEndlessRiches::Def::ItemDataPtr;
using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::Task;
using ZurShopInterface::Gen::Product;

// One offer: its card, its task and, for a paid offer that has one, its product.
struct EndlessEntry {
    ItemDataPtr Item;
    std::shared_ptr<const Task> TaskData;
    std::optional<Product> ProductData;

    // The first reward alone decides.
    bool IsFree() const;
    bool SameOffer(const EndlessEntry& other) const {
        return Item == other.Item && TaskData == other.TaskData && ProductId() == other.ProductId();
    }
    std::string ProductId() const { return ProductData ? ProductData->ProductId : std::string(); }
};

class TaskEndlessLoopData : public EndlessLoopData<EndlessEntry> {
public:
    static constexpr std::int32_t WindowCount = 6;
    static constexpr std::int32_t FreeTextId = 151129;

    TaskEndlessLoopData(const ActivityLoop& availableLoop, const std::vector<Product>& products);

    // The card of a task; none for a task without rewards.
    static ItemDataPtr GetItem(const Task& task);
    std::vector<ItemDataPtr> GetShowItems(std::int64_t currentIndex) const;
    std::vector<std::optional<Product>> GetShowItemDatas(std::int64_t currentIndex) const;
    const EndlessEntry& GetShowLast(std::int64_t currentIndex) const;
};

}  // namespace ZurActivityEndlessRiches
