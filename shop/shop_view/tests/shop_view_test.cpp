// The shop list component on fake products: what each build, act and refresh does to the list,
// the subscriptions a release ends, and a cell's taps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/story_acts.h"
#include "shop/iap_helper.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_cells.h"
#include "shop/shop_view/iap_shop_view.h"
#include "shop/shop_view/iap_shop_view_service.h"
#include "shop_fixture.h"
#include "ui_kit/scroll/iap_scroll_view.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace {

using Corvane::IAP::Shop::IAPShopView;
using Corvane::IAP::Shop::IAPShopViewService;
using Corvane::IAP::Shop::Cell::IAPCellMeta;
using Corvane::IAP::Shop::Cell::IAPProductCell;

// A manager that tells its products-updated callbacks, optionally from inside a group lookup
// (a refresh landing while a list is being built).
class RefreshingShop final : public Corvane::Shop::IAPManager {
public:
    explicit RefreshingShop(std::shared_ptr<ShopFixture::Shop> inner) : inner_(std::move(inner)) {}
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    // Counts how deeply lookups nest. A rebuild started directly from a callback would look up its
    // groups before the outer lookup returns, so depth would reach 2 and maxDepth would keep that
    // value; builds that run one after another leave it at 1.
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (refreshInLookup) {
            // Cleared before Tell(), so that the lookups of a build started by a callback cannot
            // tell the callbacks again and recurse.
            refreshInLookup = false;
            Tell();
        }
        auto product = inner_->GetPurchaseProductFromGroupId(groupId);
        --depth;
        return product;
    }
    void RefreshShopProducts() override { ++refreshes; }
    void AddShopProductsUpdateCallback(const core::Delegate<void()>& callback) override {
        // Duplicates are kept, so a list that subscribed twice without removing itself would show
        // as a size of 2.
        callbacks.push_back(callback);
    }
    void RemoveShopProductsUpdateCallback(const core::Delegate<void()>& callback) override {
        std::erase(callbacks, callback);
    }
    void Tell() {
        // A callback may add or remove entries while it runs; looping over a copy keeps the
        // iterators valid.
        const auto copy = callbacks;
        for (const auto& callback : copy) callback();
    }

    std::vector<core::Delegate<void()>> callbacks;
    bool refreshInLookup = false;
    int depth = 0, maxDepth = 0, refreshes = 0;

private:
    std::shared_ptr<ShopFixture::Shop> inner_;
};

// Records what is bought but never completes a purchase: the success callback is dropped, and the
// purchase stays open until the test calls fail.
class Buying final : public Corvane::Shop::IIAPHelper {
public:
    void ShowIAPShop(const std::string&, const std::string&, const Corvane::Shop::IAPShopParam&,
                     std::function<void()>) override {}
    void BuyProduct(const std::string& productId, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                    std::function<void()> failCallback, std::function<void()>) override {
        bought.push_back(productId);
        fail = std::move(failCallback);
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}

    std::vector<std::string> bought;
    std::function<void()> fail;
};

// Sets up one list over three groups. The recommended list shows coins and pack; cardpack_01 is a
// Disabled row and appears only in the full list. The constructor does not call Init(), so each
// test starts with no build counted.
class ShopViewTest : public engine::testing::EngineTest {
protected:
    ShopViewTest() {
        Zur::IZurActService::ResetForTests();
        tables.SetRows({{"coins", 1, "Hot", 0.99f},
                        {"pack", 2, "Normal", 2.99f, "shop_pack_general_new"},
                        {"cardpack_01", 3, "Disabled", 4.99f, "shop_card_general"}});
        // The view must reach the products through the wrapper, not through tables.shop, or the
        // depth count and the callback list would see nothing.
        Corvane::Shop::IAPManager::SetInstance(shop);
        Corvane::Shop::IIAPHelper::SetInstance(helper);
        tables.values->values["shop_recommend_switch"] = true;
        tables.values->values["shop_recommend_max_count"] = 3;
        auto* go = engine::GameObject::Create("list");
        scroll = go->AddComponent<Corvane::UI::IAPScrollView>();
        // The fixed rows with negative types get an IAPProductCell as well, so one factory serves
        // every type. The button is wired by hand here because the cell is built in code.
        for (int type : {-1, -2, -3, 101, 102, 24})
            scroll->sampleCells.push_back({type, [](engine::GameObject* parent) {
                                               auto* r = engine::ui::RectTransform::Create("cell", parent);
                                               r->SetSizeDelta({5, 2});
                                               auto* cell =
                                                   r->GetGameObject()->AddComponent<IAPProductCell>();
                                               cell->cellButton =
                                                   r->GetGameObject()->AddComponent<engine::ui::Button>();
                                               return static_cast<Corvane::UI::BaseScrollCell*>(cell);
                                           }});
        view = go->AddComponent<IAPShopView>();
        view->scrollView = scroll;
        engine.RunFrames(1);
    }
    ~ShopViewTest() override {
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Zur::IZurActService::ResetForTests();
    }
    // A build asks for each group once, whichever list it makes, so the lookups of coins equal the
    // number of builds since the fixture was created.
    int Builds() const { return tables.shop->asked["coins"]; }
    // The rebuild is given three frames to happen, whereas the tests check a shop refresh straight
    // after Tell(). A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
    void StoryChanged() {
        auto* bus = Zur::IZurActService::GetInstance();
        ASSERT_TRUE(bus);
        bus->Act(Zur::ActActivityStoryDataChanged{});
        engine.RunFrames(3);
    }
    std::vector<std::string> Groups() const {
        std::vector<std::string> groups;
        // Header, "more" and closing rows are not IAPCellMeta, so the cast yields null and they
        // are skipped.
        for (const auto& meta : view->Metas())
            if (auto* cell = dynamic_cast<const IAPCellMeta*>(meta.get()))
                groups.push_back(cell->ShopRawMeta->GroupId);
        return groups;
    }

    ShopFixture::Tables tables;
    // Wraps tables.shop, so it has to be declared after tables, which is then constructed first.
    std::shared_ptr<RefreshingShop> shop = std::make_shared<RefreshingShop>(tables.shop);
    std::shared_ptr<Buying> helper = std::make_shared<Buying>();
    Corvane::UI::IAPScrollView* scroll = nullptr;
    IAPShopView* view = nullptr;
};

// Two Init() calls give 2 builds, the story change makes 3 and the shop refresh 4. A subscription
// doubled by the second Init() would have raised the count by 2 at one of those steps.
TEST_F(ShopViewTest, EachInitSubscribesOnceAndReleaseEndsEverySubscription) {
    view->Init();
    view->Init();  // the tab page's next appearance
    EXPECT_EQ(Builds(), 2);
    StoryChanged();
    EXPECT_EQ(Builds(), 3) << "one rebuild per story change, however often the list was initialised";
    shop->Tell();
    EXPECT_EQ(Builds(), 4);
    EXPECT_EQ(shop->callbacks.size(), 1u);

    view->Release();
    StoryChanged();
    shop->Tell();
    EXPECT_EQ(Builds(), 4) << "a released list is not rebuilt";
    EXPECT_TRUE(shop->callbacks.empty());
}

// Release() is not called here: destroying the object alone has to end the subscriptions.
TEST_F(ShopViewTest, ADestroyedListIsNotRebuilt) {
    view->Init();
    engine::Object::Destroy(view->GetGameObject());
    engine.RunFrames(1);
    StoryChanged();
    EXPECT_EQ(Builds(), 1);
    EXPECT_TRUE(shop->callbacks.empty());
}

// The first lookup of the full list's build fires the refresh. The view may only remember it,
// finish that build (count 2) and then build once more (count 3). The second build must keep the
// full list the player asked for.
TEST_F(ShopViewTest, ARefreshDuringABuildIsAppliedAfterIt) {
    view->Init();
    EXPECT_EQ(Builds(), 1);
    shop->refreshInLookup = true;
    view->OnClickMoreBtn();
    EXPECT_EQ(shop->maxDepth, 1) << "no build inside a build";
    EXPECT_EQ(Builds(), 3) << "the more row's build, then the refresh's";
    EXPECT_FALSE(view->IsShowRecommendList());
}

TEST_F(ShopViewTest, ScrollTargetMissingFromTheRecommendedListSwitchesToTheFullList) {
    auto* service = Corvane::Assets::Bootstrap::RootObject()->AddComponent<IAPShopViewService>();
    // Several groups are separated by bars. Only cardpack_01 has a row in the table, and that one
    // match is enough to switch lists.
    service->SetScrollToGroupId("cardpack_01|cardpack_02|cardpack_03");
    view->Init();
    EXPECT_EQ(Groups(), (std::vector<std::string>{"coins", "pack"}));
    view->Appear();
    EXPECT_FALSE(view->IsShowRecommendList());
    EXPECT_EQ(Groups(), (std::vector<std::string>{"coins", "pack", "cardpack_01"}));
    EXPECT_EQ(service->GetAndResetScrollToGroupId(), "") << "taken by the appearance";
    EXPECT_TRUE(view->IsShowingOnScreen());
    // The next appearance without a target goes back to the recommended list.
    view->Appear();
    EXPECT_TRUE(view->IsShowRecommendList());
    // The service was added to the bootstrap's root object, not to the list, so the test removes
    // it itself.
    engine::Object::Destroy(service);
}

TEST_F(ShopViewTest, ACellBuysOnceAtATimeAndNeverAtTheEndOfADrag) {
    view->Init();
    IAPProductCell* cell = nullptr;
    // Cells of fixed rows may carry no product meta, hence the null check before the product id is
    // compared.
    for (auto* c : view->GetGameObject()->GetComponentsInChildren<IAPProductCell>())
        if (c->IapMeta() && c->IapMeta()->ProductId == "coins_p") cell = c;
    ASSERT_TRUE(cell);
    cell->cellButton->onClick();
    cell->cellButton->onClick();
    EXPECT_EQ(helper->bought, (std::vector<std::string>{"coins_p"})) << "a double tap buys once";
    ASSERT_TRUE(helper->fail);
    helper->fail();
    // The drag flag is static, shared by all scroll views. The next tap is swallowed and clears
    // the flag, so the tap after it counts again.
    Corvane::UI::UiScrollView::SetIsDrag(true);
    cell->cellButton->onClick();
    EXPECT_EQ(helper->bought.size(), 1u) << "the tap that ends a drag does not buy";
    EXPECT_FALSE(Corvane::UI::UiScrollView::IsDrag());
    // This tap also proves that fail() reopened the cell: a cell still locked would have passed
    // the drag check above just as well.
    cell->cellButton->onClick();
    EXPECT_EQ(helper->bought.size(), 2u) << "after the failure the cell takes taps again";
}

}  // namespace
