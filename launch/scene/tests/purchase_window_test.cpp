// The purchase road in a real window under a virtual display: the sandbox store's sheet over the
// loading cover, its Buy button pressed, then a cancelled purchase and its result popup.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app_paths.h"
#include "engine/platform/store.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup/popup_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_sheet.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
namespace Popups = Corvane::Shop::Popups;
namespace Sandbox = Corvane::Shop::Sandbox;

class PurchaseWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        auto store = std::make_shared<Sandbox::SandboxStore>(&Sandbox::CatalogueFromServerTable,
                                                             storeDir_ / "sandbox_store");
        store->SetConfirm(&Sandbox::SandboxConfirmSheet::Ask);
        engine::Store::SetService(store);
    }
    void TearDown() override {
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        home_.reset();
        WindowFixture::TearDown();
    }

    engine::GameObject* TopChild(const char* name) const {
        const auto stack = PopupManager::Instance().Stack();
        if (stack.empty()) return nullptr;
        auto* popup = dynamic_cast<engine::Component*>(stack.back());
        if (!popup) return nullptr;
        for (auto* t : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static engine::ui::Vector2 CentreOf(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Blue(std::uint32_t rgb) { return Channel(rgb, 0) > Channel(rgb, 16) + 80; }
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }
    void Buy(const std::string& productId) {
        Corvane::Shop::IAPHelper::BuyProduct(
            productId, [this](Corvane::Shop::IAPPurchase) { ++bought_; }, [this] { ++failed_; });
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    int bought_ = 0, failed_ = 0;
    // Tests of this file run side by side: each store keeps its ledger apart.
    corvane::testing::TempDir storeDir_{"sandbox-store"};
};

TEST_F(PurchaseWindowTest, TheSheetAsksOverTheLoadingCoverAndACancelShowsItsPopup) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    Corvane::Launch::CommonManagerLaunchModule::InitIAP();
    home_->RunFor(0.2);
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);

    Buy("coin_pack_1");
    home_->RunFor(0.5);
    auto stack = PopupManager::Instance().Stack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(dynamic_cast<Popups::IAPLoading*>(stack[0]));
    ASSERT_TRUE(dynamic_cast<Sandbox::SandboxConfirmSheet*>(stack[1]));
    auto* buy = TopChild("BuyButton");
    ASSERT_TRUE(buy);
    Shot shot = Screenshot("purchase_sheet.png");
    const auto at = CentreOf(buy);
    EXPECT_TRUE(Blue(shot.At(static_cast<int>(at.x) - 150, static_cast<int>(at.y) + 30)))
        << std::hex << shot.At(static_cast<int>(at.x) - 150, static_cast<int>(at.y) + 30);
    auto* price = TopChild("Price");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->GetComponent<engine::ui::Text>()->GetText(), "$ 1.99");

    home_->press(at);
    home_->RunFor(0.5);
    EXPECT_EQ(bought_, 1);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0) << "the sheet and the loading cover are gone";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);

    Buy("coin_pack_1");
    home_->RunFor(0.5);
    auto* cancel = TopChild("CancelButton");
    ASSERT_TRUE(cancel);
    home_->press(CentreOf(cancel));
    home_->RunFor(0.5);
    EXPECT_EQ(failed_, 1);
    stack = PopupManager::Instance().Stack();
    ASSERT_EQ(stack.size(), 1u);
    ASSERT_TRUE(dynamic_cast<Popups::IAPResultPopupCancelInfo*>(stack.back()));
    auto* title = TopChild("Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->GetText(), "Purchase Cancelled");
    shot = Screenshot("purchase_cancelled.png");
    auto* button = TopChild("ContinueButton");
    ASSERT_TRUE(button);
    const auto ok = CentreOf(button);
    EXPECT_TRUE(Green(shot.At(static_cast<int>(ok.x) - 150, static_cast<int>(ok.y) + 30)))
        << std::hex << shot.At(static_cast<int>(ok.x) - 150, static_cast<int>(ok.y) + 30);
    home_->press(ok);
    home_->RunFor(0.5);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
}

}  // namespace
