// A cell's reward list: the layout made for its length shows the items, a larger layout's grid
// is rebuilt to the item count, and a list with no fitting layout shows none.
#include "shop/shop_view/art/art_reward_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui_kit/views/art_grid_layout.h"

namespace ArtIAPCell::View {
namespace {

using ArtCurrency::View::ArtCurrencyView;

// Members are built before the constructor body and destroyed after the destructor body, so both
// singleton resets run while engine is alive. State left in a singleton by one test is therefore
// not carried into the next.
class ArtRewardListViewTest : public ::testing::Test {
protected:
    ArtRewardListViewTest() { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }
    ~ArtRewardListViewTest() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Layouts of fixed slots for each count; the one of `gridCount` is a generated grid.
    ArtIAPRewardListView* MakeList(const std::vector<int>& counts, int gridCount = 0) {
        // A second call overwrites root, so a test that builds several lists must destroy the old
        // tree through root before calling again.
        root = engine::GameObject::Create("rewardList");
        auto* list = root->AddComponent<ArtIAPRewardListView>();
        for (int count : counts) {
            auto* layout = engine::GameObject::Create("layout" + std::to_string(count), root);
            // With the default gridCount of 0 no positive count matches, so the whole list is made
            // of fixed slots.
            if (count == gridCount) {
                auto* items = engine::GameObject::Create("items", layout);
                auto* grid = layout->AddComponent<ArtCore::ArtGridLayoutView>();
                grid->parentTransform = items;
                // Gives the grid one currency view per item, so the number of views found under
                // the layout equals the number of grid items.
                grid->layoutPrefab = [](engine::GameObject* parent) {
                    auto* item = engine::GameObject::Create("item", parent);
                    item->AddComponent<ArtCurrencyView>();
                    return item;
                };
                // The grid is first laid out at its full count, so a shorter list has to shrink
                // it: a grid built for 3 must end with 1 view for a list of 1.
                grid->totalCount = count;
                grid->Layout();
            } else {
                for (int i = 0; i < count; ++i)
                    engine::GameObject::Create("slot", layout)->AddComponent<ArtCurrencyView>();
            }
            // Layouts are added in the order of `counts`, which lets the tests use an index into
            // `counts` as an index into rewardLayouts.
            list->rewardLayouts.push_back({count, layout});
        }
        return list;
    }
    // Collects the currency views of a layout in traversal order. Views whose object is already
    // marked for destruction are skipped, since after a grid rebuild they would inflate the count
    // and shift the indexes.
    static std::vector<ArtCurrencyView*> Views(const engine::GameObject* layout) {
        std::vector<ArtCurrencyView*> live;
        for (auto* v : layout->GetComponentsInChildren<ArtCurrencyView>(true))
            if (!v->GetGameObject()->DestroyPending()) live.push_back(v);
        return live;
    }
    static std::vector<IAPRewardData> Items(int n) {
        std::vector<IAPRewardData> items;
        // Id and amount both depend on the position, so a swapped or repeated item is caught: n =
        // 3 gives 100 with 10, 101 with 20 and 102 with 30.
        for (int i = 0; i < n; ++i) items.push_back({100 + i, 10 * (i + 1)});
        return items;
    }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
};

// Each case builds a new list, fills it with n items and compares the active flag of its layouts
// with the expected index. It then reads the views of the shown layout in item order.
TEST_F(ArtRewardListViewTest, TheLayoutForTheLengthShowsTheItems) {
    struct Case {
        std::vector<int> counts;
        int gridCount;
        int n;
        int shownIndex;  // -1: no layout shows
        // Can be smaller than n: five items in a layout of three slots show the first three.
        int itemsShown;
    };
    // In order: an exact match, more items than the largest layout holds, a length between two
    // layouts without a match, a grid of 3 cut to 1, and two layouts of equal count where the
    // later one is taken.
    for (const auto& c : std::vector<Case>{{{1, 2, 3}, 0, 2, 1, 2},
                                           {{1, 2, 3}, 0, 5, 2, 3},
                                           {{2, 4}, 0, 3, -1, 0},
                                           {{3}, 3, 1, 0, 1},
                                           {{2, 3, 3}, 0, 3, 2, 3}}) {
        SCOPED_TRACE(c.n);
        auto* list = MakeList(c.counts, c.gridCount);
        list->SetRewardList(Items(c.n));
        engine.RunFrames(1);
        for (std::size_t i = 0; i < list->rewardLayouts.size(); ++i) {
            auto* layout = list->rewardLayouts[i].layout.Get();
            // Checks the hidden layouts as well as the shown one, so a second layout left active
            // fails too.
            EXPECT_EQ(layout->ActiveSelf(), static_cast<int>(i) == c.shownIndex) << "layout " << i;
        }
        // The root stays active even when no layout fits; an empty list, in contrast, hides it.
        EXPECT_TRUE(root->ActiveSelf());
        // An index of -1 has no layout to read and must not reach the vector access below.
        if (c.shownIndex < 0) continue;
        const auto views = Views(list->rewardLayouts[c.shownIndex].layout.Get());
        if (c.gridCount) {
            EXPECT_EQ(views.size(), static_cast<std::size_t>(c.n)) << "the grid is rebuilt to n";
        }
        // A fixed layout may have more slots than items, so this is a lower bound. It asserts
        // because the loop below indexes views up to itemsShown.
        ASSERT_GE(views.size(), static_cast<std::size_t>(c.itemsShown));
        for (int i = 0; i < c.itemsShown; ++i) {
            EXPECT_EQ(views[i]->CurrencyType(), 100 + i);
            ASSERT_TRUE(views[i]->Info());
            EXPECT_EQ(views[i]->Info()->Count, 10 * (i + 1));
        }
        engine::Object::Destroy(root);
        engine.RunFrames(1);
    }
}

// Hiding acts on the root, while choosing a layout acts on the layout's own flag. After an empty
// list, one item still activates the layout for 1 although the root above it stays hidden.
TEST_F(ArtRewardListViewTest, AnEmptyListHidesTheView) {
    auto* list = MakeList({1, 2});
    list->SetRewardList({});
    EXPECT_FALSE(root->ActiveSelf());
    list->SetRewardList(Items(1));
    EXPECT_FALSE(root->ActiveSelf()) << "a later list does not show it by itself";
    EXPECT_TRUE(list->rewardLayouts[0].layout->ActiveSelf());
}

TEST_F(ArtRewardListViewTest, TheHelperWritesIconAndANewAmount) {
    auto* go = engine::GameObject::Create("reward");
    auto* helper = go->AddComponent<ArtCurrencyHelper>();
    helper->currencyView = go->AddComponent<ArtCurrencyView>();
    // Sets the icon id and the amount in one call; the amount of 5 is repeated below on purpose.
    helper->SetRewardData(IAPRewardData{101, 5});
    const auto first = helper->currencyView->Info();
    EXPECT_EQ(helper->currencyView->CurrencyType(), 101);
    helper->SetAssetNum(5);
    EXPECT_NE(helper->currencyView->Info(), first) << "the same amount still redraws";
    // A missing reward changes nothing: the id 101 and the amount 5 from the earlier calls must
    // both remain.
    helper->SetRewardData(std::nullopt);
    EXPECT_EQ(helper->currencyView->CurrencyType(), 101);
    EXPECT_EQ(helper->currencyView->Info()->Count, 5);
}

}  // namespace
}  // namespace ArtIAPCell::View
