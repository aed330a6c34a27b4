// The classic weekend deal popup V3 from its registered asset: its button layouts and the
// discount tag's place by the client values, the old price, and a popup without a product.
#include "shop/offers/weekend_deal/ui/weekend_deal_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/core/tests/activity_test_support.h"
#include "activities/entrance/activity_entrance_components.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/currency_components.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "launch/modules/popup_prefab_path_provider.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace activitytest {
namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::Shop::Offers::PopupWeekendDealParam;
using Corvane::Shop::Offers::WeekendDealPopupV3;

// A store manager with at most one product to give. GetIAPProduct finds nothing, so the price on
// the popup can only come from the purchase product below.
class Products final : public Corvane::Shop::IAPManager {
public:
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        // Null stands for no product on sale, which is what the test of the popup that closes at
        // once relies on.
        if (!offered || groupId != "weekend_deal") return nullptr;
        Corvane::ServerData::Model::Reward2 reward;
        return std::make_shared<Corvane::Shop::StorePurchaseProduct>(
            "weekend_deal_pack", "weekend_deal", 0,
            Corvane::Shop::IAPProductPrice{*engine::Decimal::Parse("4.99"), 4.99f, "USD"}, reward);
    }
    bool offered = true;
};

class WeekendDealPopupTest : public ActivityTest {
protected:
    // The popup and component types must be registered before an asset that names them is
    // instantiated, and both store helpers must be set before a popup opens. The template loader
    // reads the real view asset from the content folder, so these tests also cover the asset's own
    // wiring.
    WeekendDealPopupTest() {
        Corvane::Shop::Offers::RegisterWeekendDealPopups();
        ArtCurrency::View::RegisterCurrencyComponents();
        Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
        Corvane::Shop::IAPManager::SetInstance(products);
        Corvane::Shop::IIAPHelper::SetInstance(std::make_shared<Corvane::Shop::StoreIAPHelper>(nullptr));
        auto& popups = PopupManager::Instance();
        popups.Init({std::make_shared<Corvane::Launch::PopupPrefabPathProvider>()});
        popups.SetTemplateLoader([](const std::string& path, bool, engine::GameObject* parent) {
            return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
                ->Instantiate(parent);
        });
    }
    ~WeekendDealPopupTest() override {
        // Popups are closed while the store instances still exist, since a popup may use them
        // until it is gone.
        PopupManager::Instance().PopAll();
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
    }
    void SetClient(int buttonUi, int rebateArea) {
        // The same value goes into all five value columns, so the outcome does not depend on which
        // column is read for the player.
        auto row = [](const char* key, int value) {
            const std::string v = std::to_string(value);
            return std::string(key) + "," + v + "," + v + "," + v + "," + v + "," + v + "\n";
        };
        tables->SetTableText("config_client_game",
                             "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n"
                             "-,-,-,-,-,-\n" +
                                 row("weekend_deal_button_ui", buttonUi) +
                                 row("weekend_deal_rebate_area", rebateArea));
    }
    WeekendDealPopupV3* Push() {
        auto param = std::make_shared<PopupWeekendDealParam>();
        return PopupManager::Instance().Push<WeekendDealPopupV3>(param);
    }
    std::shared_ptr<Products> products = std::make_shared<Products>();
};

TEST_F(WeekendDealPopupTest, TheButtonLayoutAndTheTagsPlaceFollowTheClientValues) {
    struct Case {
        int buttonUi, rebateArea;
        bool second;
        const char* anchor;
    };
    // Only button value 2 selects the second layout; 0 and 3 fall back to the first. Rebate areas
    // 1 to 4 select the anchor of the same number, and 0 and 5 fall back to TagPos1.
    const Case cases[] = {{1, 1, false, "TagPos1"}, {2, 2, true, "TagPos2"}, {0, 3, false, "TagPos3"},
                          {3, 4, false, "TagPos4"}, {2, 5, true, "TagPos1"}, {1, 0, false, "TagPos1"}};
    for (const auto& c : cases) {
        // The client values must be set before Push, because the popup takes its layout from them
        // as it opens.
        SetClient(c.buttonUi, c.rebateArea);
        auto* popup = Push();
        ASSERT_TRUE(popup) << c.buttonUi << " " << c.rebateArea;
        EXPECT_EQ(popup->buttonType2->ActiveSelf(), c.second) << c.buttonUi;
        EXPECT_EQ(popup->buttonType1->ActiveSelf(), !c.second) << c.buttonUi;
        engine::GameObject* anchor = popup->GetGameObject();
        // Passing true includes inactive children, so an anchor is found even under a hidden
        // object.
        for (auto* t : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == c.anchor) anchor = t->GetGameObject();
        // World positions are compared because the tag and its anchor need not share a parent,
        // which would make their local positions differ.
        const auto at = ArtCore::WorldSpace::Position(anchor->GetTransform());
        const auto tag = ArtCore::WorldSpace::Position(popup->tagTrans->GetTransform());
        EXPECT_NEAR(tag.x, at.x, 0.01) << c.rebateArea;
        EXPECT_NEAR(tag.y, at.y, 0.01) << c.rebateArea;
        // The tag takes on the anchor's scale along with its place.
        EXPECT_EQ(popup->tagTrans->GetTransform()->localScale.x, anchor->GetTransform()->localScale.x);
        // The three texts must agree: 4.99 is a tenth of 49.90, which makes the discount 90
        // percent.
        EXPECT_EQ(popup->prePriceText->GetText(), "$ 49.90");
        EXPECT_EQ(popup->priceBText->GetText(), "$ 4.99");
        EXPECT_EQ(popup->tagText->GetText(), "90");
        EXPECT_EQ(popup->ProductId(), "weekend_deal_pack");
        // Closing the popup and running two frames lets it go before the next case pushes its own.
        PopupManager::Instance().PopAll();
        engine.RunFrames(2);
    }
}

TEST_F(WeekendDealPopupTest, WithoutAProductThePopupClosesAtOnce) {
    SetClient(1, 1);
    // Must come before Push, since the popup looks for its product as it opens. The result of Push
    // is not used, as the popup may already be closing.
    products->offered = false;
    Push();
    // The frames give the popup time to finish closing before the stack is counted.
    engine.RunFrames(2);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
}

}  // namespace
}  // namespace activitytest
