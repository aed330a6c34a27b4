/*
 * Turns one loop's tasks and the store's products into a chain of offers, then answers questions
 * about the window that starts at a given index. The constructor pairs each usable task with a
 * card and perhaps a product and appends it to RawData, which the inherited Get and Last read. The
 * card queries are const yet rewrite the lock and highlight flags of the shared cards, so the
 * latest call decides what every holder sees.
 */
#include "shop/offers/endless_riches/task_endless_loop_data.h"

#include "launch/language/language_manager.h"

namespace ZurActivityEndlessRiches {

bool EndlessEntry::IsFree() const {
    return TaskData && !TaskData->TaskRewards.empty() && TaskData->TaskRewards.front().IsFree;
}

ItemDataPtr TaskEndlessLoopData::GetItem(const Task& task) {
    if (task.TaskRewards.empty()) return nullptr;
    auto item = std::make_shared<ItemData>();
    item->Id = std::to_string(task.Id);
    const auto& reward = task.TaskRewards.front().Reward;
    // A task whose reward is null still gets a card, with an empty Reward and no cells, and so
    // keeps its place in the chain.
    if (reward) {
        item->Reward = reward->RewardStr;
        for (const auto& part : reward->RewardItems) {
            auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
            info->Count = part.Count;
            item->Rewards.push_back({part.CurrencyType, std::move(info)});
        }
    }
    return item;
}

TaskEndlessLoopData::TaskEndlessLoopData(const ActivityLoop& availableLoop,
                                         const std::vector<Product>& products)
    : EndlessLoopData<EndlessEntry>(WindowCount) {
    // Moves on only when a paid offer takes a product, and stops at the last one: with 3 products,
    // five paid offers get products 1, 2, 3, 3, 3.
    std::size_t cursor = 0;
    for (const auto& task : availableLoop.Tasks) {
        if (!task) continue;
        auto item = GetItem(*task);
        if (!item) continue;
        // The entry shares the card, so a title set through item below shows in the entry too.
        EndlessEntry entry{item, task, std::nullopt};
        if (entry.IsFree()) {
            item->BtnTitle = Basic::Language::LanguageManager::Instance().GetTextWithId(FreeTextId, "Free");
        } else if (!products.empty()) {
            entry.ProductData = products[cursor];
            item->BtnTitle = products[cursor].ShowAmount;
            if (cursor + 1 < products.size()) ++cursor;
        }
        // A paid offer without a product shows no price; it is never given away.
        RawData.push_back(std::move(entry));
    }
}

std::vector<ItemDataPtr> TaskEndlessLoopData::GetShowItems(std::int64_t currentIndex) const {
    std::vector<ItemDataPtr> items;
    for (const auto& entry : Get(currentIndex)) {
        const bool first = items.empty();
        entry.Item->IsLock = !first;
        entry.Item->IsHighlight = first;
        items.push_back(entry.Item);
    }
    return items;
}

std::vector<std::optional<Product>> TaskEndlessLoopData::GetShowItemDatas(std::int64_t currentIndex) const {
    std::vector<std::optional<Product>> products;
    for (const auto& entry : Get(currentIndex)) products.push_back(entry.ProductData);
    return products;
}

const EndlessEntry& TaskEndlessLoopData::GetShowLast(std::int64_t currentIndex) const {
    const auto& last = Last(currentIndex);
    last.Item->IsLock = true;
    last.Item->IsHighlight = false;
    return last;
}

}  // namespace ZurActivityEndlessRiches
