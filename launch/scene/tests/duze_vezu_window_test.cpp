// The season pass's screens in a real window under a virtual display: the main screen with its
// rows, the purchase screen over it, and the finish screen, their parts probed by colour.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "activities/core/activity_manager.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_main_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_finish_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_purchase_uiprefab_prefab.h"
#include "core/logic/boot.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/platform/store.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup/popup_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/rules_activities.h"
#include "state/store/durnel.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using ArtActivityDuzeVezu::Art::ArtDuzeVezuUIPrefab;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper;
using Corvane::Home::Popup::PopupManager;

class DuzeVezuWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UsePlayer(20);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        Rules::Data::ActivityManager::Install();
        Rules::Systems::DuzeVezu::RegisterDuzeVezuActivity();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        engine::Store::SetService(std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse("success")));
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
    }
    void TearDown() override {
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Rules::IActivityUpdates::SetInstance(nullptr);
        Rules::IActivityQueries::SetInstance(nullptr);
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    template <class T>
    T* Showing() {
        auto& scenes = engine_->Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
        for (auto* scene : all)
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                for (auto* view : scene->Root(r)->GetComponentsInChildren<T>())
                    if (!view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    static engine::GameObject* Named(engine::Component* view, const std::string& name) {
        return view ? Named(view->GetGameObject(), name) : nullptr;
    }
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // The colour a little inside the bottom-left corner of the view's named part.
    static std::uint32_t InsideCorner(const Shot& shot, engine::Component* view, const std::string& name) {
        return view ? InsideCorner(shot, view->GetGameObject(), name) : 0;
    }
    static std::uint32_t InsideCorner(const Shot& shot, engine::GameObject* root, const std::string& name) {
        engine::GameObject* part = root ? Named(root, name) : nullptr;
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        return shot.At(static_cast<int>(rect.x) + 6, static_cast<int>(rect.y) + 6);
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Purple(std::uint32_t rgb) {
        return Channel(rgb, 0) > Channel(rgb, 8) + 60 && Channel(rgb, 16) > Channel(rgb, 8) + 40;
    }
    static bool Blue(std::uint32_t rgb) { return Channel(rgb, 0) > Channel(rgb, 16) + 80; }
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }
    static bool Yellow(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 170 && Channel(rgb, 0) < 160;
    }
    static bool Red(std::uint32_t rgb) { return Channel(rgb, 16) > Channel(rgb, 8) + 80; }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    corvane::testing::TempDir storeDir_{"duze-vezu-window-store"};
};

TEST_F(DuzeVezuWindowTest, TheMainPurchaseAndFinishScreensShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    Rules::LevelPassUpdateModel model;
    model.LevelType = 2;
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
        "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
    bool closed = false;
    DuzeVezuArtHelper::OpenDuzeVezuMainPopup([&closed] { closed = true; }, "activity_refresh", true);
    home_->RunFor(3);
    auto* main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_TRUE(main);
    main->ScrollToIndex(1);
    home_->RunFor(0.1);
    Shot shot = Screenshot("duze_vezu_main.png");
    // The panel, a claimable free reward, a locked premium one, the activate and close buttons.
    EXPECT_TRUE(Yellow(InsideCorner(shot, main, "Panel"))) << std::hex << InsideCorner(shot, main, "Panel");
    auto* row = Named(main, "Row0");
    ASSERT_TRUE(row);
    EXPECT_TRUE(Green(InsideCorner(shot, row, "Free"))) << std::hex << InsideCorner(shot, row, "Free");
    EXPECT_FALSE(Green(InsideCorner(shot, row, "Premium"))) << std::hex << InsideCorner(shot, row, "Premium");
    EXPECT_TRUE(Purple(InsideCorner(shot, main, "ActivateButton")))
        << std::hex << InsideCorner(shot, main, "ActivateButton");
    EXPECT_TRUE(Red(InsideCorner(shot, main, "CloseButton")))
        << std::hex << InsideCorner(shot, main, "CloseButton");

    const auto activate = ArtCore::WorldSpace::Position(Named(main, "ActivateButton")->GetTransform());
    home_->press({activate.x, activate.y});
    home_->RunFor(1);
    auto* purchase = Showing<ArtActivityDuzeVezu::Gen::DuzeVezuPurchaseUIPrefab>();
    ASSERT_TRUE(purchase);
    shot = Screenshot("duze_vezu_purchase.png");
    EXPECT_TRUE(Blue(InsideCorner(shot, purchase, "PurchaseButton")))
        << std::hex << InsideCorner(shot, purchase, "PurchaseButton");
    auto* price = Named(purchase, "PurchaseButton");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->GetComponentsInChildren<engine::ui::Text>().front()->GetText(), "$ 4.99");
    const auto close = ArtCore::WorldSpace::Position(Named(purchase, "CloseButton")->GetTransform());
    home_->press({close.x, close.y});
    home_->RunFor(0.5);
    EXPECT_FALSE(Showing<ArtActivityDuzeVezu::Gen::DuzeVezuPurchaseUIPrefab>());

    bool finished = false;
    RuvelCoroutine::StartCoroutine(DuzeVezuArtHelper::OpenFinish([&finished] { finished = true; }));
    home_->RunFor(1);
    auto* finish = Showing<ArtActivityDuzeVezu::Gen::DuzeVezuFinishUIPrefab>();
    ASSERT_TRUE(finish);
    shot = Screenshot("duze_vezu_finish.png");
    EXPECT_TRUE(Green(InsideCorner(shot, finish, "ContinueButton")))
        << std::hex << InsideCorner(shot, finish, "ContinueButton");
    const auto go = ArtCore::WorldSpace::Position(Named(finish, "ContinueButton")->GetTransform());
    home_->press({go.x, go.y});
    home_->RunFor(0.5);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(closed);
    const auto x = ArtCore::WorldSpace::Position(Named(main, "CloseButton")->GetTransform());
    home_->press({x.x, x.y});
    home_->RunFor(0.5);
    EXPECT_TRUE(closed);
}

// The pass's icon on the home screen: its ring, and after a won level's keys flew in, the count of
// the rewards to claim on its badge.
TEST_F(DuzeVezuWindowTest, TheHomeIconShowsItsRingAndBadge) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* icon = home_->Find("DuzeVezuIcon");
    ASSERT_TRUE(icon && icon->ActiveInHierarchy());
    Rules::LevelPassUpdateModel model;
    model.LevelType = 2;
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
        "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
    home_->view->DoPageShowFlow();
    home_->RunFor(2);
    PopupManager::Instance().PopAll();
    home_->RunFor(0.5);
    Shot shot = Screenshot("duze_vezu_icon.png");
    EXPECT_TRUE(Yellow(InsideCorner(shot, icon, "Ring"))) << std::hex << InsideCorner(shot, icon, "Ring");
    auto* number = Named(icon, "NumberRight");
    ASSERT_TRUE(number && number->ActiveInHierarchy());
    EXPECT_TRUE(Red(InsideCorner(shot, icon, "NumberRight")))
        << std::hex << InsideCorner(shot, icon, "NumberRight");
    EXPECT_EQ(number->GetComponentsInChildren<engine::ui::Text>().front()->GetText(), "1");
}

}  // namespace
