// The endless riches chain: the circular window, the free and paid offers and their products.
#include "shop/offers/endless_riches/task_endless_loop_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ZurActivityEndlessRiches::EndlessLoopData;
using ZurActivityEndlessRiches::Product;
using ZurActivityEndlessRiches::TaskEndlessLoopData;
using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::Task;
using ZurActivityLoopInterface::TaskReward;

// Works on a chain of plain numbers, which tests the window rules apart from tasks, cards and
// products.
std::vector<int> Window(const EndlessLoopData<int>& data, int index) {
    return data.Get(index);
}

TEST(EndlessLoopDataTest, TheWindowWrapsAndAShortChainShowsEachEntryOnce) {
    struct Case {
        int length;
        int index;
        std::vector<int> window;
        int first;
        int last;
    };
    // The index is taken modulo the length: at length 8, index 21 starts at 5 and runs 5, 6, 7, 0,
    // 1, 2. A chain shorter than the window stops after one round: at length 3, index 4 starts at
    // 1 and gives 1, 2, 0, so its last entry is 0.
    const Case cases[] = {
        {8, 0, {0, 1, 2, 3, 4, 5}, 0, 5},
        {8, 7, {7, 0, 1, 2, 3, 4}, 7, 4},
        {8, 21, {5, 6, 7, 0, 1, 2}, 5, 2},
        {6, 1, {1, 2, 3, 4, 5, 0}, 1, 0},
        {6, 6, {0, 1, 2, 3, 4, 5}, 0, 5},
        {3, 4, {1, 2, 0}, 1, 0},
        {1, 5, {0}, 0, 0},
    };
    for (const auto& c : cases) {
        EndlessLoopData<int> data(6);
        // Each entry holds its own position, so an expected window reads as a list of positions.
        for (int i = 0; i < c.length; ++i) data.RawData.push_back(i);
        EXPECT_EQ(Window(data, c.index), c.window) << c.length << " at " << c.index;
        EXPECT_EQ(data.First(c.index), c.first) << c.length << " at " << c.index;
        EXPECT_EQ(data.Last(c.index), c.last) << c.length << " at " << c.index;
    }
    EndlessLoopData<int> empty(6);
    // An empty chain has an empty window, but First has no entry to refer to and throws instead.
    EXPECT_TRUE(empty.Get(3).empty());
    EXPECT_THROW(empty.First(0), std::out_of_range);
}

// Tasks 1.. with `free` telling each task's first reward; an empty entry has no rewards.
ActivityLoop LoopOf(const std::string& kinds) {
    ActivityLoop loop;
    loop.LoopId = 7;
    int id = 0;
    for (char kind : kinds) {
        auto task = std::make_shared<Task>();
        // The id grows for a task without rewards too, so ids show gaps where such tasks were
        // skipped: "f-p" gives offers 1 and 3.
        task->Id = ++id;
        if (kind != '-') {
            auto reward = std::make_shared<ZurRewardInterface::Reward>();
            // The text and the items below describe the same reward; for id 1 both say 10 of type
            // 100 and 1 of type 502.
            reward->RewardStr = "100_" + std::to_string(id * 10) + ";502_1";
            reward->RewardItems = {{100, 0, id * 10, {}}, {502, 0, 1, {}}};
            task->TaskRewards.push_back({reward, kind == 'f'});
            // What follows the first reward never decides.
            task->TaskRewards.push_back({reward, kind != 'f'});
        }
        loop.Tasks.push_back(task);
    }
    loop.MaxTaskIndex = id;
    return loop;
}

// Listed from cheapest to dearest, since the chain hands products out in list order and repeats
// the last.
std::vector<Product> Products(int count) {
    std::vector<Product> products;
    for (int i = 1; i <= count; ++i)
        products.push_back({"p" + std::to_string(i), i * 100, "$" + std::to_string(i) + ".00", "USD"});
    return products;
}

// Each offer as "id:button"; a locked one marked "*", the highlighted one "!".
std::vector<std::string> Shown(const TaskEndlessLoopData& chain, int index) {
    std::vector<std::string> shown;
    // Asking for a window sets the flags on the shared cards, so the marks read here hold for this
    // index until the next call.
    for (const auto& item : chain.GetShowItems(index))
        shown.push_back(item->Id + ":" + item->BtnTitle + (item->IsLock ? "*" : "") +
                        (item->IsHighlight ? "!" : ""));
    return shown;
}

TEST(TaskEndlessLoopDataTest, PaidOffersTakeTheProductsInOrderAndTheDearestServesTheRest) {
    struct Case {
        const char* name;
        const char* kinds;  // f free, p paid, - no reward
        int products;
        int index;
        std::vector<std::string> shown;
    };
    // In the first case the paid offers 2, 3, 4, 6 and 7 get products 1, 2, 3, 3 and 3, and offer
    // 7 falls outside the window of six. In the second, index 6 starts at offer 7 and wraps after
    // 8. In the last, offer 2 has an empty title, so nothing stands between its colon and the
    // mark.
    const Case cases[] = {
        {"3 products for 5 paid offers",
         "fpppfpp",
         3,
         0,
         {"1:Free!", "2:$1.00*", "3:$2.00*", "4:$3.00*", "5:Free*", "6:$3.00*"}},
        {"eight offers seen from the seventh",
         "fpppfppf",
         3,
         6,
         {"7:$3.00!", "8:Free*", "1:Free*", "2:$1.00*", "3:$2.00*", "4:$3.00*"}},
        {"tasks without rewards take no place",
         "f-p-pf",
         2,
         0,
         {"1:Free!", "3:$1.00*", "5:$2.00*", "6:Free*"}},
        {"no product: a paid offer shows no price", "fpf", 0, 1, {"2:!", "3:Free*", "1:Free*"}},
    };
    for (const auto& c : cases) {
        TaskEndlessLoopData chain(LoopOf(c.kinds), Products(c.products));
        EXPECT_EQ(Shown(chain, c.index), c.shown) << c.name;
    }
}

TEST(TaskEndlessLoopDataTest, TheWindowsProductsAndTheNewcomerAfterAClaim) {
    TaskEndlessLoopData chain(LoopOf("fpppfp"), Products(3));
    std::vector<std::string> ids;
    for (const auto& product : chain.GetShowItemDatas(0))
        ids.push_back(product ? product->ProductId : "none");
    // The list keeps one slot for each card: free offers 1 and 5 hold no product, and paid offer 6
    // comes after the last product and gets p3 again.
    EXPECT_EQ(ids, (std::vector<std::string>{"none", "p1", "p2", "p3", "none", "p3"}));
    ASSERT_FALSE(chain.First(0).IsFree() && chain.First(1).IsFree());
    EXPECT_TRUE(chain.First(0).IsFree());
    EXPECT_FALSE(chain.First(1).IsFree());

    // Exactly six offers: the one just taken re-enters at the end, locked and dark.
    chain.GetShowItems(0);
    // The call before this one opened offer 1. The window at index 1 is 2, 3, 4, 5, 6, 1, so the
    // same card is now last and its flags must be turned round.
    const auto& newcomer = chain.GetShowLast(1);
    EXPECT_TRUE(newcomer.SameOffer(chain.First(0)));
    EXPECT_TRUE(newcomer.Item->IsLock);
    EXPECT_FALSE(newcomer.Item->IsHighlight);
    // The cards are shared: the next window sees the flags it sets.
    auto next = chain.GetShowItems(1);
    // Compares pointers, not contents: the window hands out the chain's own cards, not copies.
    EXPECT_EQ(next.front(), chain.First(1).Item);
    EXPECT_TRUE(next.front()->IsHighlight);
    EXPECT_EQ(next.back(), newcomer.Item);

    // The card's reward cells come from the first reward.
    const auto& first = *chain.First(0).Item;
    EXPECT_EQ(first.Reward, "100_10;502_1");
    ASSERT_EQ(first.Rewards.size(), 2u);
    EXPECT_EQ(first.Rewards[0].Type, 100);
    EXPECT_EQ(first.Rewards[0].Info->Count, 10);
    EXPECT_EQ(first.Rewards[1].Type, 502);
}

TEST(TaskEndlessLoopDataTest, AShortChainOpensItsFirstOfferOnce) {
    TaskEndlessLoopData chain(LoopOf("fp"), Products(1));
    EXPECT_EQ(Shown(chain, 0), (std::vector<std::string>{"1:Free!", "2:$1.00*"}));
    EXPECT_EQ(Shown(chain, 1), (std::vector<std::string>{"2:$1.00!", "1:Free*"}));
    // With two offers the window at index 1 is 2, 1, so the newcomer is the offer just taken.
    EXPECT_TRUE(chain.GetShowLast(1).SameOffer(chain.First(0)));
    // Tasks without rewards leave the chain empty although products exist, and the window is then
    // empty rather than an error.
    TaskEndlessLoopData empty(LoopOf("--"), Products(2));
    EXPECT_TRUE(empty.GetShowItems(0).empty());
}

}  // namespace
