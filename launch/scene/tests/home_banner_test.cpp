// The out-of-lives popup's offer banner on the home screen: its "coin_buy_life" offers from the
// packaged tables, bought at the sandbox store, refill the lives and close the popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "engine/platform/store.h"
#include "engine/ui/button.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/refill_lives_popup.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::IAP::IAPBanner::Ui::IAPBannerView;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;

// The order of the bases matters: they are constructed as listed, so the headless screen's engine
// exists when the harness receives it.
class HomeBannerTest : public ::testing::Test,
                       protected homescene::HeadlessScreen,
                       public homescene::HomeSceneHarness {
protected:
    HomeBannerTest() : HomeSceneHarness(ownEngine) {}
    void SetUp() override {
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        ASSERT_NO_FATAL_FAILURE(UseCatalog());
        // The sandbox store offers the products of the server table and is scripted to let
        // purchases succeed. Its folder lies in this test's own temporary directory, so purchases
        // from other runs do not show up in the ledger.
        store = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse("success"));
        // The store service has to be set before InitIAP, so that the shop layer starts on the
        // sandbox.
        engine::Store::SetService(store);
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        RunFor(0.1);
    }
    void TearDown() override {
        // Popups are closed, and given a moment to finish, while the store and shop instances they
        // may use still exist. After that the process-wide instances are cleared for the next
        // test.
        PopupManager::Instance().PopAll();
        RunFor(0.1);
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPBannerView::SetLoader({});
    }
    // Presses the first button with the given name, or simply the first one in the tree when no
    // name is given. It does not advance time, so the caller has to run the engine to see the
    // effect.
    void PressButtonIn(engine::GameObject* object, const std::string& name = {}) {
        ASSERT_TRUE(object);
        engine::ui::Button* found = nullptr;
        for (auto* button : object->GetComponentsInChildren<engine::ui::Button>())
            if (name.empty() || button->GetGameObject()->Name() == name) {
                found = button;
                break;
            }
        ASSERT_TRUE(found) << "no button " << name;
        // The press goes to a point on the screen and not to the button's handler, so the button
        // must really be reachable there.
        const auto at = ArtCore::WorldSpace::Position(found->GetTransform());
        press({at.x, at.y});
    }

    // Declared before the store, so it is destroyed after it and the folder outlives this
    // reference to its user.
    corvane::testing::TempDir storeDir{"home-banner-store"};
    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store;
};

TEST_F(HomeBannerTest, TheOutOfLivesBannerRefillsTheLivesAndClosesThePopup) {
    UserAsset::SetAssetByCount(AssetEnum::coin, 100, "test");
    // Starting from zero lives makes the full count at the end evidence of the refill.
    UserAsset::SetAssetByCount(AssetEnum::life, 0, "test");
    int closed = 0;
    Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
        Corvane::Home::PopupTitleType::NoMoreLife, 0, [&closed] { ++closed; });
    RunFor(1);
    auto* banner = PopupManager::Instance().PopupParent()->GetComponentInChildren<IAPBannerView>();
    ASSERT_TRUE(banner) << "the out-of-lives popup carries the banner";
    // The count is asserted, not just expected, because the lines below index both offers.
    ASSERT_EQ(banner->Metas().size(), 2u);
    EXPECT_EQ(banner->Metas()[0]->RawMeta->Id, "life_1");
    EXPECT_EQ(banner->Metas()[1]->RawMeta->Id, "life_2");
    EXPECT_EQ(banner->Metas()[0]->ViewData->Des, "Free life refill!");
    EXPECT_EQ(banner->Metas()[0]->IapMedia, "banner_coin_buy_life");

    auto* pages = banner->pageView.Get();
    // The pager stands at index 1 or higher although the test has not swiped, so the cell is
    // picked by the pager's own index and not by an offer's place in Metas.
    ASSERT_TRUE(pages && pages->CurPageIndex() >= 1);
    PressButtonIn(pages->Cells().at(pages->CurPageIndex())->GetGameObject());
    RunFor(1);
    auto* success = PopupManager::Instance()
                        .PopupParent()
                        ->GetComponentInChildren<Corvane::Shop::Popups::IAPResultPopupSuccessInfo>();
    ASSERT_TRUE(success) << "bought at the sandbox store";
    PressButtonIn(success->GetGameObject(), "ContinueButton");
    RunFor(1);
    // Compared with the game's own maximum, so the test holds if that limit changes.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::life),
              Corvane::ServerData::Requests::Request::GetMaxLife());
    // An empty stack covers both the success popup and the lives popup beneath it.
    EXPECT_TRUE(PopupManager::Instance().Stack().empty()) << "the popup closed after the bonus";
    EXPECT_EQ(closed, 1);
    // One press must leave exactly one purchase in the ledger.
    ASSERT_EQ(store->Ledger().size(), 1u);
}

}  // namespace
