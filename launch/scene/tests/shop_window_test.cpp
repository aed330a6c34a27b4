// The shop popup in a real window under a virtual display: the recommended cells with the hot
// pack's red tag, the "more" row, then the full list with its bundles.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/store.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "home/popup/popup_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/iap_shop.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "testing/temp_dir.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::Popup::PopupManager;
namespace Sandbox = Corvane::Shop::Sandbox;

class ShopWindowTest : public engine::testing::WindowFixture {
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
        engine::Store::SetService(std::make_shared<Sandbox::SandboxStore>(&Sandbox::CatalogueFromServerTable,
                                                                          storeDir_ / "sandbox_store"));
    }
    void TearDown() override {
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        home_.reset();
        WindowFixture::TearDown();
    }
    engine::GameObject* Child(const std::string& name) const {
        const auto stack = PopupManager::Instance().Stack();
        if (stack.empty()) return nullptr;
        auto* popup = dynamic_cast<engine::Component*>(stack.back());
        if (!popup) return nullptr;
        for (auto* t : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name && t->GetGameObject()->ActiveInHierarchy())
                return t->GetGameObject();
        return nullptr;
    }
    static engine::ui::Vector2 CentreOf(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Red(std::uint32_t rgb) {
        return Channel(rgb, 16) > Channel(rgb, 8) + 80 && Channel(rgb, 16) > 150;
    }
    static bool Orange(std::uint32_t rgb) { return Channel(rgb, 16) > 200 && Channel(rgb, 0) < 100; }
    static bool Pale(std::uint32_t rgb) { return Channel(rgb, 16) > 180 && Channel(rgb, 8) > 180; }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    corvane::testing::TempDir storeDir_{"shop-window-store"};
};

TEST_F(ShopWindowTest, TheRecommendedCellsShowTheirTagAndTheMoreRowUnfoldsTheList) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    Corvane::Launch::CommonManagerLaunchModule::InitIAP();
    home_->RunFor(0.2);
    Corvane::Shop::IIAPHelper::Instance().ShowIAPShop("homepage", "top_add_coin",
                                                      Corvane::Shop::IAPShopParam{true}, nullptr);
    home_->RunFor(1.0);
    Shot shot = Screenshot("shop_recommended.png");

    auto* tag = Child("RedTag");
    ASSERT_TRUE(tag) << "the hot coin pack carries the red tag";
    const auto tagAt = CentreOf(tag);
    EXPECT_TRUE(Red(shot.At(static_cast<int>(tagAt.x) - 40, static_cast<int>(tagAt.y))))
        << std::hex << shot.At(static_cast<int>(tagAt.x) - 40, static_cast<int>(tagAt.y));
    auto* title = Child("Title");
    ASSERT_TRUE(title);
    auto* more = Child("MoreButton");
    ASSERT_TRUE(more);
    const auto moreAt = CentreOf(more);
    EXPECT_TRUE(Orange(shot.At(static_cast<int>(moreAt.x) - 120, static_cast<int>(moreAt.y))))
        << std::hex << shot.At(static_cast<int>(moreAt.x) - 120, static_cast<int>(moreAt.y));
    auto* cellTitle = Child("IAPCell101");
    ASSERT_TRUE(cellTitle);
    const auto cellAt = CentreOf(cellTitle);
    EXPECT_TRUE(Pale(shot.At(static_cast<int>(cellAt.x) - 100, static_cast<int>(cellAt.y) - 20)))
        << std::hex << shot.At(static_cast<int>(cellAt.x) - 100, static_cast<int>(cellAt.y) - 20);

    home_->press(moreAt);
    home_->RunFor(1.0);
    shot = Screenshot("shop_full_list.png");
    EXPECT_FALSE(Child("MoreButton")) << "the full list has no \"more\" row";
    auto* pack = Child("IAPCell102");
    ASSERT_TRUE(pack);
    const auto packAt = CentreOf(pack);
    EXPECT_TRUE(Pale(shot.At(static_cast<int>(packAt.x) - 200, static_cast<int>(packAt.y))))
        << std::hex << shot.At(static_cast<int>(packAt.x) - 200, static_cast<int>(packAt.y));
}

}  // namespace
