// The season pass as the player meets it on the home screen: the home flow opens its main screen,
// a free reward is claimed from its row, the premium pass is bought in the sandbox store from the
// purchase screen (or the purchase is cancelled), and the premium rewards and the eight lives
// follow.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_buy_popup.h"
#include "activities/streaks/duze_vezu/duze_vezu_feedback_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_icon_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_main_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup_data.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup_flow.h"
#include "activities/streaks/duze_vezu/duze_vezu_scroll_list.h"
#include "activities/streaks/duze_vezu/duze_vezu_shop_cells.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_finish_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_purchase_uiprefab_prefab.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/platform/store.h"
#include "engine/scene.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/duze_vezu_icon_support.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/banner/iap_banner_manager.h"
#include "shop/banner/ui/iap_banner_cells.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/iap_cells.h"
#include "shop/shop_view/iap_shop_view.h"
#include "shop/shop_view/team_iap_shop_page.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/rules/rules_activities.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/components/circle_progress.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/bubble_params.h"
#include "ui_kit/widgets/tests/bubble_fixture.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using ArtActivityDuzeVezu::Art::ArtDuzeVezuUIPrefab;
using ArtActivityDuzeVezu::Def::DuzeVezuRewardData;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuPopupFlow;
using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using FeedbackView = ArtActivityDuzeVezu::Art::ArtDuzeVezuFeedbackPrefab;
using PurchaseView = ArtActivityDuzeVezu::Gen::DuzeVezuPurchaseUIPrefab;
using Rules::Systems::DuzeVezu::IDuzeVezuSystem;

class DuzeVezuPassTest : public ::testing::Test,
                         protected homescene::HeadlessScreen,
                         public homescene::HomeSceneHarness {
protected:
    DuzeVezuPassTest() : HomeSceneHarness(ownEngine) {}
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&Logged()));
        // The root event emitter, under whose logic the screens open.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        UsePlayer(20);
        Corvane::ServerData::Durnel::RootAttr()->mutable_life()->set_current_life(5);
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(UseCatalog());
        // The pass's screens load from the shipped catalog, as in the game.
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        Rules::Data::ActivityManager::Install();
        Rules::Systems::DuzeVezu::RegisterDuzeVezuActivity();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        ASSERT_TRUE(Pass());
        ASSERT_EQ(Pass()->GetActivityState(), Rules::Enums::ActivityState::Active);
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    void TearDown() override {
        PopupManager::Instance().PopAll();
        Logic::Boot::ResetForTests();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Rules::IActivityUpdates::SetInstance(nullptr);
        Rules::IActivityQueries::SetInstance(nullptr);
    }
    void StartStore(const std::string& script) {
        store = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse(script));
        engine::Store::SetService(store);
        // The popups' components, which an earlier test's engine may have taken with it.
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        RunFor(0.1);
    }
    static std::shared_ptr<IDuzeVezuSystem> Pass() {
        return Corvane::ServerData::Requests::Request::GetSystem<IDuzeVezuSystem>(
            Rules::ActivityType::DuzeVezu);
    }
    // A won level of the level type that earns three keys: the next task completes.
    static void Win() {
        Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel model;
        model.LevelType = 2;
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
    }
    template <class T>
    T* Showing() {
        auto& scenes = ownEngine.Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
        for (auto* scene : all)
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                for (auto* view : scene->Root(r)->GetComponentsInChildren<T>())
                    if (!view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    // A screen opens once its views have loaded, which a loaded machine takes longer for.
    template <class T>
    T* WaitFor(double seconds = 8) {
        for (double waited = 0; waited < seconds && !Showing<T>(); waited += 0.1) RunFor(0.1);
        return Showing<T>();
    }
    engine::GameObject* Named(engine::GameObject* root, const std::string& name) const {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    void PressObject(engine::GameObject* go) {
        ASSERT_TRUE(go);
        const auto at = ArtCore::WorldSpace::Position(go->GetTransform());
        press({at.x, at.y});
        RunFor(0.2);
    }
    void PressItem(std::int32_t level, bool isFree) {
        auto* main = Showing<ArtDuzeVezuUIPrefab>();
        ASSERT_TRUE(main);
        // The player scrolls the row into view first.
        main->ScrollToIndex(level + 1);
        auto* button = main->ItemButton(level, isFree);
        ASSERT_TRUE(button) << "row " << level;
        PressObject(button->GetGameObject());
    }
    // The state the main screen draws for a row's reward.
    std::string StateOf(std::int32_t level, bool isFree) {
        auto* main = Showing<ArtDuzeVezuUIPrefab>();
        if (!main) return "<no screen>";
        for (const auto& row : main->TableRows())
            if (row->CellType == 0 && row->Level == level) {
                const auto& reward = isFree ? row->RewardData : row->IapRewardData;
                return reward ? reward->State : "<none>";
            }
        return "<no row>";
    }
    void OpenFromFlow() {
        flowDone = false;
        // The item the home flow runs when its script offers the pass.
        auto& flows = Corvane::FlowChance::FlowChanceManager::Instance();
        if (!flows.FindLuaFlowItem(DuzeVezuPopupFlow::PopupItem))
            Corvane::Activity::ActivityViewFlowHelper().Init();
        const auto* item = flows.FindLuaFlowItem(DuzeVezuPopupFlow::PopupItem);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->needInteract);
        item->action({"home", DuzeVezuPopupFlow::PopupItem, "duze_vezu_active", {}},
                     [this] { flowDone = true; });
        RunFor(1.5);
        ASSERT_TRUE(WaitFor<ArtDuzeVezuUIPrefab>()) << Failures();
    }
    // What the game logged as failures, for the messages of failed checks.
    static std::vector<corvane::testing::LoggedLine>& Logged() {
        static std::vector<corvane::testing::LoggedLine> lines;
        return lines;
    }
    static std::string Failures() {
        std::string text;
        for (const auto& line : Logged())
            if (line.fatal) text += line.msg + " " + corvane::testing::WhatOf(line.exception) + "\n";
        return text;
    }
    // An icon's tap: the main screen with the rule of a refresh.
    void DuzeVezuArtHelperOpen() {
        Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::OpenDuzeVezuMainPopup(
            [this] { flowDone = true; }, "activity_refresh", true);
    }
    // The purchase feedback: three taps through its benefits, then its icons fly and it closes.
    void WalkFeedback() {
        auto* feedback = Showing<FeedbackView>();
        ASSERT_TRUE(feedback) << Failures();
        for (int tap = 0; tap < 3; ++tap) {
            ASSERT_TRUE(Showing<FeedbackView>()) << "tap " << tap;
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(feedback->GetGameObject(), "TapButton")));
        }
        RunFor(2);
        EXPECT_FALSE(Showing<FeedbackView>());
    }
    static std::int64_t Coins() { return UserAsset::GetAssetCount(AssetEnum::coin); }
    static std::int32_t MaxLife() { return Corvane::Config::ServerConfig::GameIntValue("life_max_count", 0); }

    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store;
    corvane::testing::TempDir storeDir_{"duze-vezu-store"};
    bool flowDone = false;
};

// The flow opens the pass on a season in progress; the free reward of a reached row pays once,
// the premium one stays locked, and closing the screen lets the flow go on with the rule recorded.
TEST_F(DuzeVezuPassTest, TheFlowOpensThePassAndAFreeRewardPaysOnce) {
    using Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconHelper;
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    DuzeVezuIconHelper::SetShouldShowOpen(false);
    ASSERT_NO_FATAL_FAILURE(Win());
    // The won level lets the icon draw its finished task; the opened screen clears that.
    EXPECT_TRUE(DuzeVezuIconHelper::ShouldShowOpen());
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    EXPECT_FALSE(DuzeVezuIconHelper::ShouldShowOpen());
    EXPECT_EQ(StateOf(0, true), DuzeVezuRewardData::StateClaim);
    EXPECT_EQ(StateOf(0, false), DuzeVezuRewardData::StateLock);
    EXPECT_EQ(StateOf(1, true), "");

    struct Press {
        const char* what;
        std::int32_t level;
        bool isFree;
        std::int64_t coins;
        const char* state;
    };
    for (const Press& p : {Press{"reached free reward", 0, true, 50, DuzeVezuRewardData::StateComplete},
                           Press{"the same again", 0, true, 0, DuzeVezuRewardData::StateComplete},
                           Press{"an unreached row", 1, true, 0, ""}}) {
        SCOPED_TRACE(p.what);
        const auto before = Coins();
        ASSERT_NO_FATAL_FAILURE(PressItem(p.level, p.isFree));
        EXPECT_EQ(Coins() - before, p.coins);
        EXPECT_EQ(StateOf(p.level, p.isFree), p.state);
    }
    EXPECT_FALSE(flowDone);
    auto* main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "CloseButton")));
    EXPECT_TRUE(flowDone);
    EXPECT_FALSE(Showing<ArtDuzeVezuUIPrefab>());
    const auto rules = Pass()->ListPopupHasAutoShowed();
    EXPECT_NE(std::find(rules.begin(), rules.end(), "duze_vezu_active"), rules.end());
}

// A locked premium reward opens the purchase screen; the store's answer decides what follows.
TEST_F(DuzeVezuPassTest, BuyingThePassInTheStoreUnlocksThePremiumRowsAndEightLives) {
    struct Case {
        const char* script;
        bool bought;
        const char* premium;  // row 0's premium state after the purchase
        std::int32_t maxLife;
    };
    for (const Case& c : {Case{"cancel", false, DuzeVezuRewardData::StateLock, 5},
                          Case{"success", true, DuzeVezuRewardData::StateClaim, 8}}) {
        SCOPED_TRACE(c.script);
        PopupManager::Instance().PopAll();
        ASSERT_NO_FATAL_FAILURE(StartStore(c.script));
        if (Pass()->GetAllTasks().front()->GetTaskState() != Rules::Enums::TaskState::Completed) {
            ASSERT_NO_FATAL_FAILURE(Win());
        }
        ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
        ASSERT_NO_FATAL_FAILURE(PressItem(0, false));
        auto* purchase = WaitFor<PurchaseView>();
        ASSERT_TRUE(purchase);
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "PurchaseButton")));
        RunFor(1);
        EXPECT_EQ(Pass()->DuzeVezuPurchased(), c.bought);
        EXPECT_EQ(MaxLife(), c.maxLife);
        if (c.bought) {
            // The purchase closed its screen; the success popup's continue refreshes the main one.
            EXPECT_FALSE(Showing<PurchaseView>());
            Corvane::Shop::Popups::IAPResultPopupSuccessInfo* success = nullptr;
            for (auto* popup : PopupManager::Instance().Stack())
                if (auto* found = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(popup))
                    success = found;
            ASSERT_TRUE(success) << Failures();
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(success->GetGameObject(), "ContinueButton")));
            RunFor(1);
            EXPECT_EQ(StateOf(0, false), c.premium);
            const auto before = Coins();
            ASSERT_NO_FATAL_FAILURE(PressItem(0, false));
            EXPECT_EQ(Coins() - before, 150);
            EXPECT_EQ(StateOf(0, false), DuzeVezuRewardData::StateComplete);
        } else {
            // The store's cancelled popup on top; the purchase screen stays for another try.
            EXPECT_EQ(StateOf(0, false), c.premium);
            PopupManager::Instance().PopAll();
            auto* open = Showing<PurchaseView>();
            ASSERT_TRUE(open);
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(open->GetGameObject(), "CloseButton")));
            EXPECT_FALSE(Showing<PurchaseView>());
        }
        PopupManager::Instance().PopAll();
        if (auto* main = Showing<ArtDuzeVezuUIPrefab>()) {
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "CloseButton")));
        }
        if (c.bought) {
            // Bought on the screen: the purchase feedback comes before the flow goes on.
            EXPECT_FALSE(flowDone);
            ASSERT_NO_FATAL_FAILURE(WalkFeedback());
        }
        EXPECT_TRUE(flowDone);
    }
}

}  // namespace

namespace {

// Levels gained since the screen was last seen replay: the passed rows look unreached at first,
// then the track climbs past their marks and they turn claimable, the sign moving on.
TEST_F(DuzeVezuPassTest, LevelsGainedSinceTheLastVisitReplay) {
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    auto* main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "CloseButton")));
    ASSERT_NO_FATAL_FAILURE(Win());
    ASSERT_NO_FATAL_FAILURE(Win());

    DuzeVezuArtHelperOpen();
    RunFor(0.1);
    ASSERT_TRUE(Showing<ArtDuzeVezuUIPrefab>()) << Failures();
    EXPECT_EQ(StateOf(0, true), "");
    EXPECT_EQ(StateOf(1, true), "");
    EXPECT_EQ(StateOf(0, false), DuzeVezuRewardData::StateLock);
    RunFor(5);
    EXPECT_EQ(StateOf(0, true), DuzeVezuRewardData::StateClaim);
    EXPECT_EQ(StateOf(1, true), DuzeVezuRewardData::StateClaim);
    EXPECT_EQ(StateOf(2, true), "");
    EXPECT_EQ(StateOf(0, false), DuzeVezuRewardData::StateLock);
    std::vector<std::int32_t> signs;
    for (const auto& row : Showing<ArtDuzeVezuUIPrefab>()->TableRows())
        if (row->CellType == 0 && row->IsSign) signs.push_back(row->Level);
    EXPECT_EQ(signs, std::vector<std::int32_t>{2});
    ASSERT_NO_FATAL_FAILURE(
        PressObject(Named(Showing<ArtDuzeVezuUIPrefab>()->GetGameObject(), "CloseButton")));
    EXPECT_TRUE(flowDone);
}

// The main screen's rows stand in its scroll table: it opens on the row last seen, scrolls to any
// row (never past the last), and only the rows inside its window take taps.
TEST_F(DuzeVezuPassTest, TheMainScreensRowsScrollInItsTable) {
    DuzeVezuArtHelperOpen();
    RunFor(0.5);
    auto* main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_TRUE(main && main->uiTableView) << Failures();
    EXPECT_EQ(main->TableRows().size(), 31u) << "a header and the 30 tasks";
    ASSERT_TRUE(main->LevelBar() && main->LevelBar()->LastProgressData);
    const int opened = main->FirstShownIndex();
    EXPECT_EQ(opened, main->LevelBar()->LastProgressData->Level + 1);
    // The player drags the table up by three rows, one move a frame, and holds it before letting go.
    auto* events = engine::ui::EventSystem::Current();
    ASSERT_TRUE(events && main->rows);
    const auto area = main->rows->GetGameObject()->GetComponent<engine::ui::RectTransform>()->WorldRect();
    const float row = area.height / ArtDuzeVezuUIPrefab::ShownRows;
    const engine::ui::Vector2 from{area.x + area.width / 2, area.y + area.height / 2};
    events->InjectPointerDown(from);
    RunFor(0.02);
    for (int i = 1; i <= 6; ++i) {
        events->InjectPointerMove({from.x, from.y + row * 0.5f * static_cast<float>(i)});
        RunFor(0.02);
    }
    RunFor(0.1);
    events->InjectPointerUp({from.x, from.y + row * 3});
    RunFor(1);
    EXPECT_GE(main->FirstShownIndex(), opened + 2);
    EXPECT_LE(main->FirstShownIndex(), opened + 4);
    EXPECT_FALSE(main->ItemButton(opened - 1, true)) << "the row it opened on went up out of the window";
    EXPECT_TRUE(main->ItemButton(main->FirstShownIndex(), true));
    struct Case {
        int index, first, shown, hidden;
    };
    for (const Case& c : {Case{10, 10, 9, 0}, Case{30, 26, 29, 5}, Case{1, 1, 0, 10}}) {
        SCOPED_TRACE(c.index);
        main->ScrollToIndex(c.index);
        RunFor(0.1);
        EXPECT_EQ(main->FirstShownIndex(), c.first);
        EXPECT_TRUE(main->ItemButton(c.shown, true));
        EXPECT_FALSE(main->ItemButton(c.hidden, true));
    }
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "CloseButton")));
}

}  // namespace

namespace {

// The pass's cell in the shop opens its purchase screen; a cancel leaves the shop and the cell
// ready for another tap, a purchase leaves the shop for the pass's main screen.
TEST_F(DuzeVezuPassTest, TheShopsPassCellOpensThePurchaseScreen) {
    using Corvane::Activity::Systems::DuzeVezu::IAPCell103;
    struct Case {
        const char* script;
        bool bought;
    };
    for (const Case& c : {Case{"cancel", false}, Case{"success", true}}) {
        SCOPED_TRACE(c.script);
        PopupManager::Instance().PopAll();
        ASSERT_NO_FATAL_FAILURE(StartStore(c.script));
        Corvane::Shop::IIAPHelper::Instance().ShowIAPShop("homepage", "shop_button", {}, nullptr);
        RunFor(1);
        auto* shop = Showing<Corvane::IAP::Shop::IAPShopView>();
        ASSERT_TRUE(shop) << Failures();
        // The pass is on the full list, behind the recommended one's "more".
        auto* more = Showing<Corvane::IAP::Shop::Cell::IAPMoreCell>();
        ASSERT_TRUE(more && more->moreButton);
        ASSERT_NO_FATAL_FAILURE(PressObject(more->moreButton->GetGameObject()));
        auto* cell = Showing<IAPCell103>();
        ASSERT_TRUE(cell) << "the pass's cell in the shop";
        auto* drawn = cell->GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPDuzeVezuCellPrefab>();
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->ShowType(), "LeftBox");
        EXPECT_EQ(drawn->BasicData().ProductName, "Premium Pass");
        EXPECT_EQ(drawn->BasicData().ProductPrice, "$ 4.99");
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(cell->GetGameObject(), "BuyButton")));
        RunFor(0.5);
        auto* purchase = Showing<PurchaseView>();
        ASSERT_TRUE(purchase) << Failures();
        EXPECT_TRUE(cell->IsClicking());
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "PurchaseButton")));
        RunFor(1);
        EXPECT_EQ(Pass()->DuzeVezuPurchased(), c.bought);
        if (!c.bought) {
            // The cancelled popup, then the screen's close gives the cell its taps back.
            for (auto* popup : PopupManager::Instance().Stack())
                if (!dynamic_cast<Corvane::Shop::IAPShop*>(popup)) PopupManager::Instance().Pop(*popup);
            ASSERT_NO_FATAL_FAILURE(
                PressObject(Named(Showing<PurchaseView>()->GetGameObject(), "CloseButton")));
            EXPECT_FALSE(Showing<PurchaseView>());
            EXPECT_FALSE(cell->IsClicking());
            const auto stack = PopupManager::Instance().Stack();
            EXPECT_TRUE(stack.size() == 1 && dynamic_cast<Corvane::Shop::IAPShop*>(stack.front()));
            continue;
        }
        Corvane::Shop::Popups::IAPResultPopupSuccessInfo* success = nullptr;
        for (auto* popup : PopupManager::Instance().Stack())
            if (auto* found = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(popup))
                success = found;
        ASSERT_TRUE(success) << Failures();
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(success->GetGameObject(), "ContinueButton")));
        RunFor(1);
        EXPECT_FALSE(Showing<ArtDuzeVezuUIPrefab>()) << "the feedback comes first";
        ASSERT_NO_FATAL_FAILURE(WalkFeedback());
        for (auto* popup : PopupManager::Instance().Stack())
            EXPECT_FALSE(dynamic_cast<Corvane::Shop::IAPShop*>(popup)) << "the shop is left";
        auto* main = Showing<ArtDuzeVezuUIPrefab>();
        ASSERT_TRUE(main) << Failures();
        const auto rules = Pass()->ListPopupHasAutoShowed();
        EXPECT_NE(std::find(rules.begin(), rules.end(), "activity_refresh"), rules.end());
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "CloseButton")));
    }
}

}  // namespace

namespace {

// The Shop tab sells the pass as the popup does: its cell behind "more" opens the purchase
// screen, and a purchase there unlocks the pass and leads to its main screen.
TEST_F(DuzeVezuPassTest, TheShopTabsPassCellOpensThePurchaseScreen) {
    using Corvane::Activity::Systems::DuzeVezu::IAPCell103;
    ASSERT_TRUE(Corvane::Home::TabBarConfig::IsTabBar()) << "the shipped home has the tab bar";
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    engine::GameObject* shopTab = nullptr;
    for (auto* label : Find("Sections")->GetComponentsInChildren<engine::ui::Text>())
        if (label->GetText() == "Shop" && label->GetGameObject()->Parent() &&
            label->GetGameObject()->Parent()->Name() == "TabButton")
            shopTab = label->GetGameObject()->Parent();
    ASSERT_NO_FATAL_FAILURE(PressObject(shopTab));
    RunFor(1);
    auto* page = Showing<Corvane::IAP::Shop::TeamIAPShopPage>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(PopupManager::Instance().Stack().empty()) << "no shop popup over the tab";
    auto* more = Showing<Corvane::IAP::Shop::Cell::IAPMoreCell>();
    ASSERT_TRUE(more && more->moreButton);
    ASSERT_NO_FATAL_FAILURE(PressObject(more->moreButton->GetGameObject()));
    auto* cell = Showing<IAPCell103>();
    ASSERT_TRUE(cell) << "the pass's cell on the tab page";
    bool onPage = false;
    for (auto* t = cell->GetTransform(); t && !onPage; t = t->Parent()) onPage = t == page->GetTransform();
    EXPECT_TRUE(onPage);
    auto* drawn = cell->GetGameObject()->GetComponent<ArtIAPCell::Gen::IAPDuzeVezuCellPrefab>();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->ShowType(), "LeftBox");
    EXPECT_EQ(drawn->BasicData().ProductPrice, "$ 4.99");
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(cell->GetGameObject(), "BuyButton")));
    RunFor(0.5);
    auto* purchase = Showing<PurchaseView>();
    ASSERT_TRUE(purchase) << Failures();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "PurchaseButton")));
    RunFor(1);
    EXPECT_TRUE(Pass()->DuzeVezuPurchased());
    Corvane::Shop::Popups::IAPResultPopupSuccessInfo* success = nullptr;
    for (auto* popup : PopupManager::Instance().Stack())
        if (auto* found = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(popup))
            success = found;
    ASSERT_TRUE(success) << Failures();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(success->GetGameObject(), "ContinueButton")));
    RunFor(1);
    ASSERT_NO_FATAL_FAILURE(WalkFeedback());
    EXPECT_TRUE(Showing<ArtDuzeVezuUIPrefab>()) << Failures();
}

}  // namespace

namespace {

// The feedback's three taps: each shows a benefit and the next texts; the third starts the
// flights (to the pass's icon and the life button on the home screen, or all to the home tab),
// after which it closes and its callback runs once.
TEST_F(DuzeVezuPassTest, ThePurchaseFeedbackWalksThroughItsBenefits) {
    using ArtConst::ArtAnchorType;
    struct Case {
        bool isInHome;
        std::vector<ArtAnchorType> anchors;
    };
    const std::vector<ArtAnchorType> home{ArtAnchorType::ActivityIconDuzeVezu,
                                          ArtAnchorType::HomeTopLifeButtonIcon,
                                          ArtAnchorType::ActivityIconDuzeVezu};
    const bool tabBar = Corvane::Home::TabBarConfig::IsTabBar();
    for (const Case& c :
         {Case{true, home},
          Case{false, tabBar ? std::vector<ArtAnchorType>(3, ArtAnchorType::HomeTabView) : home}}) {
        SCOPED_TRACE(c.isInHome ? "in home" : "elsewhere");
        int closed = 0;
        RuvelCoroutine::StartCoroutine(
            Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(
                c.isInHome, [&closed] { ++closed; }));
        RunFor(0.5);
        auto* view = Showing<FeedbackView>();
        ASSERT_TRUE(view) << Failures();
        EXPECT_EQ(view->RewardsAnchor(), c.anchors);
        struct Page {
            const char* reward;
            const char* next;
            std::vector<std::int32_t> shown;
            bool ending;
        };
        for (const Page& p :
             {Page{"Unlock Special Rewards!", "Tap to Continue", {}, false},
              Page{"Premium Pass exclusive rewards!", "Tap to Continue", {0}, false},
              Page{"The maximum amount of lives is increased to 8!", "Tap to claim", {0, 1}, false},
              Page{"The maximum amount of lives is increased to 8!", "Tap to claim", {0, 1}, true}}) {
            SCOPED_TRACE(p.reward);
            EXPECT_EQ(view->RewardText(), p.reward);
            EXPECT_EQ(view->NextText(), p.next);
            EXPECT_EQ(view->ShownBenefits(), p.shown);
            EXPECT_EQ(view->InEndAnim(), p.ending);
            if (p.ending) break;
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(view->GetGameObject(), "TapButton")));
        }
        EXPECT_EQ(closed, 0);
        RunFor(2);
        EXPECT_FALSE(Showing<FeedbackView>());
        EXPECT_EQ(closed, 1);
    }
}

}  // namespace

namespace {

using Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconHelper;
using Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView;
using Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView_SmallTown;

class DuzeVezuIconTest : public DuzeVezuPassTest {
protected:
    // The standard icon, in the place of the town icon the home scene holds.
    DuzeVezuIconView* Icon() {
        if (!standard_) {
            auto* entrance = Find("ActivityEntrance");
            standard_ = homescene::PlaceStandardDuzeVezuIcon(
                Find("DuzeVezuIcon"),
                entrance ? entrance->GetComponent<Corvane::Activity::Entrance::Ui::ActivityEntranceView>()
                         : nullptr);
        }
        return standard_.Get();
    }
    // The icon the home scene holds: the town home's.
    DuzeVezuIconView_SmallTown* SceneIcon() {
        auto* object = Find("DuzeVezuIcon");
        return object ? object->GetComponent<DuzeVezuIconView_SmallTown>() : nullptr;
    }
    // A part of the standard icon by name.
    engine::GameObject* Part(const std::string& name) {
        auto* icon = Icon();
        if (!icon) return nullptr;
        for (auto* t : icon->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // The first text below a part.
    std::string TextOf(const std::string& name) {
        auto* object = Part(name);
        if (!object) return "<none>";
        auto texts = object->GetComponentsInChildren<engine::ui::Text>(true);
        return texts.empty() ? "<none>" : texts.front()->GetText();
    }
    bool Shown(const std::string& name) {
        auto* object = Part(name);
        return object && object->ActiveInHierarchy();
    }
    float Ring() { return Icon()->circleProgress->LastProgress(); }
    // Back home after a won level: the page-show flow flies the keys in.
    void FlyIn() {
        view->DoPageShowFlow();
        RunFor(2);
    }

private:
    engine::Ref<DuzeVezuIconView> standard_;
};

// The pass's icon sits in the left column of the home entrance with the season's countdown; a won
// level's keys show only once they flew in, a completed task is drawn full once, then the next.
TEST_F(DuzeVezuIconTest, TheIconDrawsTheKeysAfterTheirFlightAndACompletedTaskFullOnce) {
    auto* icon = Icon();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(icon->GetTransform()->Parent());
    EXPECT_EQ(icon->GetTransform()->Parent()->GetGameObject()->Name().rfind("LeftSlot", 0), 0u);
    // The season's countdown ("1d 5h" or "01:02:05").
    const std::string countdown = TextOf("State");
    EXPECT_TRUE(countdown.find('d') != std::string::npos || countdown.find(':') != std::string::npos)
        << countdown;
    const float start = Ring();
    EXPECT_FLOAT_EQ(start, DuzeVezuIconView::RingStart);

    const auto firstTask = Pass()->GetCurrentTask();
    ASSERT_NO_FATAL_FAILURE(Win());
    ASSERT_NE(Pass()->GetCurrentTask(), firstTask);
    ASSERT_TRUE(DuzeVezuIconHelper::ShouldShowOpen());
    EXPECT_EQ(icon->GetCollectNum(), 3);
    EXPECT_FLOAT_EQ(Ring(), start);

    view->DoPageShowFlow();
    RunFor(0.1);
    EXPECT_TRUE(Shown("Collect"));
    EXPECT_FLOAT_EQ(Ring(), start);
    RunFor(2);
    EXPECT_FALSE(Shown("Collect"));
    EXPECT_EQ(icon->GetCollectNum(), 0);
    EXPECT_FLOAT_EQ(Ring(), DuzeVezuIconView::RingScale + DuzeVezuIconView::RingStart);
    EXPECT_EQ(icon->LastTask(), Pass()->GetCurrentTask());

    // The next refresh draws the new task's own keys.
    DuzeVezuIconHelper::UpdateIconView();
    RunFor(2);
    const auto [now, need] = Pass()->GetCurrentTask()->GetTaskProgress();
    EXPECT_FLOAT_EQ(Ring(), static_cast<float>(now) / static_cast<float>(need) * DuzeVezuIconView::RingScale +
                                DuzeVezuIconView::RingStart);
}

// The badge of a left-column icon sits on its right; it counts the unclaimed rewards.
TEST_F(DuzeVezuIconTest, TheBadgeCountsTheUnclaimedRewardsOnTheIconsFreeSide) {
    ASSERT_TRUE(Icon());
    struct Case {
        int wins;
        bool number;
        const char* count;
    };
    for (const Case& c : {Case{0, false, ""}, Case{1, true, "1"}, Case{1, true, "2"}}) {
        SCOPED_TRACE(c.count);
        for (int i = 0; i < c.wins; ++i) ASSERT_NO_FATAL_FAILURE(Win());
        FlyIn();
        EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), c.wins ? std::stoi(c.count) : 0);
        EXPECT_EQ(Shown("NumberRight"), c.number);
        EXPECT_FALSE(Shown("NumberLeft"));
        EXPECT_FALSE(Shown("ExclamationLeft"));
        EXPECT_FALSE(Shown("ExclamationRight"));
        if (c.number) {
            EXPECT_EQ(TextOf("NumberRight"), c.count);
        }
    }
}

// A tap on the home scene's (town) icon opens the pass and clears the won level's flag; buying the
// pass there ends, once the screen closes, with the purchase feedback flying to the icon and the
// life button.
TEST_F(DuzeVezuIconTest, ATapOpensThePassAndAPurchaseThereEndsWithTheFeedbackAtTheIcon) {
    auto* icon = SceneIcon();
    ASSERT_TRUE(icon && icon->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(icon->GetTransform()->Parent()->GetGameObject()->Name().rfind("LeftSlot", 0), 0u);
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    ASSERT_NO_FATAL_FAILURE(Win());
    FlyIn();
    EXPECT_EQ(icon->GetCollectNum(), 0) << "the keys flew in one by one";
    ASSERT_TRUE(DuzeVezuIconHelper::ShouldShowOpen());
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(icon->GetGameObject(), "Body")));
    RunFor(1);
    auto* main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_TRUE(main) << Failures();
    EXPECT_FALSE(DuzeVezuIconHelper::ShouldShowOpen());

    ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "ActivateButton")));
    for (int i = 0; i < 30 && !Showing<PurchaseView>(); ++i) RunFor(0.1);
    auto* purchase = Showing<PurchaseView>();
    ASSERT_TRUE(purchase) << Failures();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "PurchaseButton")));
    RunFor(1);
    ASSERT_TRUE(Pass()->DuzeVezuPurchased());
    PopupManager::Instance().PopAll();
    main = Showing<ArtDuzeVezuUIPrefab>();
    ASSERT_TRUE(main);
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(main->GetGameObject(), "CloseButton")));
    RunFor(0.5);

    // The flights' targets are the icon and the heart on the home screen.
    using ArtConst::ArtAnchorType;
    EXPECT_EQ(ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::ActivityIconDuzeVezu),
              icon->GetGameObject());
    auto* heart = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopLifeButtonIcon);
    ASSERT_TRUE(heart);
    EXPECT_TRUE(heart->ActiveInHierarchy());
    ASSERT_NO_FATAL_FAILURE(WalkFeedback());
    EXPECT_EQ(MaskCount(), 0);
}

// The town icon flies the keys in one by one: every key but the last nudges the icon, the last one
// ends the fly-in with the particle and the idle animation, and only then the bar moves on.
TEST_F(DuzeVezuIconTest, TheTownIconTakesTheKeysOneByOne) {
    using Town = Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView_SmallTown;
    using Corvane::AnimationScript::Base::AnimationScriptBase;
    auto* object = engine::GameObject::Create("TownPassIcon", Find("ActivityEntrance"));
    auto* town = object->AddComponent<Town>();
    town->activityEntranceLocation = Corvane::Activity::Entrance::Ui::ActivityEntranceLocation::Left;
    town->onCollectAni = object->AddComponent<engine::anim::Animator>();
    // The icon's controller with its two triggers and no states, so they stay set.
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    controller->triggers = {"OnCollectTrigger", "OnCollectLastTrigger"};
    town->onCollectAni->SetController(controller);
    int particles = 0, idles = 0;
    auto* particle = engine::GameObject::Create("Particle", object)->AddComponent<AnimationScriptBase>();
    particle->OnStart = [&particles] { ++particles; };
    town->flyIn.onCollectParticle = particle;
    auto* idle = engine::GameObject::Create("Idle", object)->AddComponent<AnimationScriptBase>();
    idle->OnStart = [&idles] { ++idles; };
    town->idleAni = idle;
    town->Init();
    RunFor(0.1);
    ASSERT_TRUE(town->IconEnabled());
    const auto before = town->ItemCount();
    ASSERT_NO_FATAL_FAILURE(Win());
    ASSERT_EQ(town->GetCollectNum(), 3);

    town->GetPlayAsg(3);
    idles = 0;
    struct Arrival {
        bool nudged, last;
        int particles, idles;
        bool counted;
    };
    const Arrival arrivals[] = {
        {true, false, 0, 0, false}, {true, false, 0, 0, false}, {false, true, 1, 1, true}};
    for (const Arrival& a : arrivals) {
        town->onCollectAni->ResetTrigger(Town::OnCollectTrigger);
        town->PlayCollectScaleAnim();
        RunFor(town->playDelay + 0.05);
        EXPECT_EQ(town->onCollectAni->GetTrigger(Town::OnCollectTrigger), a.nudged);
        EXPECT_EQ(town->onCollectAni->GetTrigger(Town::OnCollectLastTrigger), a.last);
        EXPECT_EQ(particles, a.particles);
        EXPECT_EQ(idles, a.idles);
        EXPECT_EQ(town->ItemCount(), a.counted ? before + 3 : before);
    }
    EXPECT_EQ(town->GetCollectNum(), 0);
}

// Each benefit plays its state on the view's animator; the end plays "hide" through before the
// icons fly, so the close waits for both.
TEST_F(DuzeVezuPassTest, TheFeedbacksBenefitsAndEndPlayTheirAnimatorStates) {
    int closed = 0;
    RuvelCoroutine::StartCoroutine(
        Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(
            true, [&closed] { ++closed; }));
    RunFor(0.5);
    auto* view = Showing<FeedbackView>();
    ASSERT_TRUE(view && view->mainAnimator) << Failures();
    struct Write {
        std::int32_t index;
        const char* state;
    };
    for (const Write& w : {Write{0, "benefit_1"}, Write{1, "benefit_2"}, Write{2, "hide"}}) {
        SCOPED_TRACE(w.index);
        view->Scheme().rewardIndex.Set(nullptr, *view->Data(), Logic::Object(w.index));
        RunFor(0.1);
        EXPECT_TRUE(view->mainAnimator->GetCurrentAnimatorStateInfo(0).IsName(w.state));
    }
    const auto* benefits = view->mainAnimator->GetTransform();
    EXPECT_LT(benefits->localScale.x, 1) << "the texts scale away";
    EXPECT_EQ(closed, 0);
    RunFor(0.3);
    EXPECT_NEAR(benefits->localScale.x, 0, 0.05);
    RunFor(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Showing<FeedbackView>());
}

// The benefits' end starts once, at the first index of 2 or more; the close comes once, after the
// three flights; the currency views draw one below the other.
TEST_F(DuzeVezuPassTest, TheFeedbacksEndStartsOnceAndItsCurrencyViewsStack) {
    struct Case {
        std::vector<std::int32_t> writes;
    };
    for (const Case& c : {Case{{2, 2}}, Case{{3}}, Case{{0, 1, 2, 5}}}) {
        SCOPED_TRACE(c.writes.size());
        int closed = 0;
        RuvelCoroutine::StartCoroutine(
            Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(
                true, [&closed] { ++closed; }));
        RunFor(0.5);
        auto* view = Showing<FeedbackView>();
        ASSERT_TRUE(view) << Failures();
        EXPECT_EQ(view->rewardCurrency0->SortingOrder(), 7);
        EXPECT_EQ(view->rewardCurrency1->SortingOrder(), 6);
        EXPECT_EQ(view->rewardCurrency2->SortingOrder(), 5);
        EXPECT_EQ(view->rewardCurrency0->SortingLayer(), "Ui");
        for (const auto index : c.writes) {
            view->Scheme().rewardIndex.Set(nullptr, *view->Data(), Logic::Object(index));
            EXPECT_EQ(view->InEndAnim(), index >= 2);
        }
        RunFor(0.3);
        EXPECT_EQ(closed, 0);
        RunFor(2);
        EXPECT_FALSE(Showing<FeedbackView>());
        EXPECT_EQ(closed, 1);
    }
    std::vector<engine::GameObject*> objects;
    std::vector<ArtCurrency::View::ArtCurrencyView*> four;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(engine::GameObject::Create("Currency" + std::to_string(i)));
        four.push_back(objects.back()->AddComponent<ArtCurrency::View::ArtCurrencyView>());
    }
    FeedbackView::SortCurrencyViews(four);
    std::vector<int> orders;
    for (auto* v : four) orders.push_back(v->SortingOrder());
    EXPECT_EQ(orders, (std::vector<int>{7, 6, 5, 4}));
    for (auto* o : objects) engine::Object::Destroy(o);
}

// The icons count down to the season's end; once it is over the standard icon goes with nothing
// left to claim, the town icon stays until the finish popup was shown, and its tap opens it.
TEST_F(DuzeVezuIconTest, TheIconsCountDownAndTheTownIconLeadsToTheFinishScreen) {
    using Town = Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView_SmallTown;
    using QxFramework::DateTimeUtils;
    auto info = Corvane::ServerData::Requests::Request::GetInfo<Rules::System::Interface::IInfo>(
        Rules::ActivityType::DuzeVezu);
    ASSERT_TRUE(info && info->GetLoopInfo());
    const std::int64_t endMs = DateTimeUtils::DateTimeToUnixMs(info->GetLoopInfo()->EndTime);
    DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    struct Case {
        std::int64_t secondsLeft;
        const char* text;
    };
    for (const Case& c : {Case{86400 + 5 * 3600, "1d 5h"}, Case{3725, "01:02:05"}}) {
        DateTimeUtils::SetUtcNowForTests(endMs - c.secondsLeft * 1000);
        Icon()->stateView->UpdateUi();
        EXPECT_EQ(TextOf("State"), c.text);
    }

    auto* object = engine::GameObject::Create("TownPassIcon", Find("ActivityEntrance"));
    auto* town = object->AddComponent<Town>();
    town->Init();
    DateTimeUtils::SetUtcNowForTests(endMs + 3600 * 1000);
    Pass()->UpdateState();
    RunFor(1.2);
    ASSERT_EQ(Pass()->GetActivityState(), Rules::Enums::ActivityState::Expired);
    Icon()->UpdateUi();
    EXPECT_EQ(TextOf("State"), "Finished");
    EXPECT_FALSE(Icon()->IconEnabled());
    EXPECT_TRUE(town->IconEnabled());
    town->IconPressed();
    RunFor(1);
    auto* finish = Showing<ArtActivityDuzeVezu::Gen::DuzeVezuFinishUIPrefab>();
    ASSERT_TRUE(finish) << Failures();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(finish->GetGameObject(), "ContinueButton")));
    RunFor(1);
    EXPECT_FALSE(Showing<ArtActivityDuzeVezu::Gen::DuzeVezuFinishUIPrefab>());
    DateTimeUtils::ResetClockForTests();
}

// The purchase popup opened by its type sells the pass at its price and leaves after the success
// popup came; once its countdown ended, buying does nothing.
TEST_F(DuzeVezuPassTest, ThePurchasePopupSellsUntilItsCountdownEnds) {
    using BuyPopup = Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuBuyPopup;
    using QxFramework::DateTimeUtils;
    auto info = Corvane::ServerData::Requests::Request::GetInfo<Rules::System::Interface::IInfo>(
        Rules::ActivityType::DuzeVezu);
    ASSERT_TRUE(info && info->GetLoopInfo());
    const std::int64_t endMs = DateTimeUtils::DateTimeToUnixMs(info->GetLoopInfo()->EndTime);
    for (const bool ended : {true, false}) {
        SCOPED_TRACE(ended ? "countdown ended" : "in the season");
        ASSERT_NO_FATAL_FAILURE(StartStore("success"));
        int continued = 0;
        auto param = std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuBuyPopupParam>();
        param->BuySuccessContinue = [&continued] { ++continued; };
        auto* popup = PopupManager::Instance().Push<BuyPopup>(param);
        RunFor(0.5);
        ASSERT_TRUE(popup) << Failures();
        EXPECT_TRUE(popup->CanBuy());
        EXPECT_EQ(popup->price->GetText(), "$ 4.99");
        if (ended) {
            DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
            DateTimeUtils::SetUtcNowForTests(endMs + 1000);
            GrandTickTimer::Instance().TimerTick();
            RunFor(0.2);
            EXPECT_FALSE(popup->CanBuy());
        }
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(popup->GetGameObject(), "BuyButton")));
        RunFor(1);
        EXPECT_EQ(Pass()->DuzeVezuPurchased(), !ended);
        Corvane::Shop::Popups::IAPResultPopupSuccessInfo* success = nullptr;
        for (auto* open : PopupManager::Instance().Stack())
            if (auto* found = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(open))
                success = found;
        EXPECT_EQ(success != nullptr, !ended);
        EXPECT_EQ(Showing<BuyPopup>() != nullptr, ended);
        if (success) {
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(success->GetGameObject(), "ContinueButton")));
            EXPECT_EQ(continued, 1);
        }
        PopupManager::Instance().PopAll();
        RunFor(0.5);
        DateTimeUtils::ResetClockForTests();
    }
}

// The pass popup opened by its type replays from the saved task 3 with 2 keys to task 5 with 1
// key: the bar runs through the tasks between, the index text moving on, then the present is
// saved. Closing during the replay saves the present at once.
TEST_F(DuzeVezuPassTest, ThePassPopupReplaysTheBarFromTheSavedState) {
    using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopup;
    using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupData;
    auto tasks = Pass()->GetAllTasks();
    auto need = [&tasks](std::size_t i) { return tasks.at(i)->GetTaskProgress().second; };
    struct Case {
        bool closeEarly;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.closeEarly ? "closed during the replay" : "replayed");
        std::int32_t keys = 1 - Pass()->GetTotalKeysCount();
        for (std::size_t i = 0; i < 5; ++i) keys += need(i);
        if (keys > 0)
            Rules::Data::ActivityManager::Instance().AddItemNumber(Rules::ActivityType::DuzeVezu, keys);
        const auto now = DuzeVezuPopupData::GetData();
        ASSERT_EQ(now.FirstUndoIndex, 5);
        const std::string present = now.HistoryText();
        std::string saved = present;
        saved.replace(0, saved.find('|', saved.find('|') + 1), std::to_string(tasks[3]->GetTaskId()) + "|2");
        QxFramework::QxPreferences::SetString(DuzeVezuPopupData::LastDataKey, saved);

        auto* popup = PopupManager::Instance().Push<DuzeVezuPopup>(
            std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupParam>());
        ASSERT_TRUE(popup) << Failures();
        RunFor(0.05);
        EXPECT_TRUE(popup->Replaying());
        EXPECT_TRUE(popup->mask->ActiveSelf());
        if (c.closeEarly) {
            popup->CloseButtonPressed();
            RunFor(0.5);
            EXPECT_FALSE(popup->Replaying());
        } else {
            EXPECT_EQ(popup->progressBar->indexText->GetText(), "3");
            RunFor(3);
            EXPECT_FALSE(popup->Replaying());
            EXPECT_FALSE(popup->mask->ActiveSelf());
            EXPECT_EQ(popup->progressBar->indexText->GetText(), "5");
            EXPECT_EQ(popup->progressBar->progressText->GetText(), "1/" + std::to_string(need(5)));
            EXPECT_EQ(popup->stateText->GetText(),
                      Pass()->GetUnclaimedRewardCount() > 0 ? "Finished" : "Completed");
        }
        EXPECT_EQ(QxFramework::QxPreferences::GetString(DuzeVezuPopupData::LastDataKey, ""), present);
        PopupManager::Instance().PopAll();
        RunFor(0.5);
    }
}

}  // namespace

namespace {

using Corvane::Activity::Systems::DuzeVezu::DuzeVezuScrollList::DuzeVezuCellView;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuScrollList::DuzeVezuScrollView;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward::DuzeVezuTaskRewardData;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward::DuzeVezuTaskRewardState;
using Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward::DuzeVezuTaskRewardView;
using PassPopup = Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopup;
using PassPopupData = Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupData;
using RewardState = DuzeVezuTaskRewardState;

// The pass popup's track, opened by the popup's type on the packaged view asset.
class DuzeVezuTrackTest : public DuzeVezuPassTest {
protected:
    void SetUp() override {
        DuzeVezuPassTest::SetUp();
        // What was seen last stays out of these cases unless a case saves it.
        QxFramework::QxPreferences::SetString(PassPopupData::LastDataKey, "");
        bubbles = std::make_shared<ArtCore::testing::CountingProvider>();
        for (const char* name : {"ArtTextBubble", "ArtAssetBubble", "ArtAssetRewardTips"})
            Infrastructure::Bubble::BubbleManager::Instance().RegisterPrefabPath(name, bubbles);
    }
    // Keys up to row `row` with `keys` more toward it.
    void ReachRow(std::size_t row, std::int32_t keys = 0) {
        auto tasks = Pass()->GetAllTasks();
        std::int32_t add = keys - Pass()->GetTotalKeysCount();
        for (std::size_t i = 0; i < row; ++i) add += tasks.at(i)->GetTaskProgress().second;
        if (add > 0)
            Rules::Data::ActivityManager::Instance().AddItemNumber(Rules::ActivityType::DuzeVezu, add);
    }
    PassPopup* OpenPopup() {
        auto* popup = PopupManager::Instance().Push<PassPopup>(
            std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupParam>());
        RunFor(0.5);
        return popup;
    }
    static DuzeVezuScrollView* List(PassPopup* popup) { return popup ? popup->listView.Get() : nullptr; }
    static DuzeVezuTaskRewardView* Reward(PassPopup* popup, std::int32_t row, bool isFree) {
        auto* cell = List(popup) ? List(popup)->RowOf(row) : nullptr;
        if (!cell) return nullptr;
        return isFree ? cell->freeTaskView.Get() : cell->iapTaskView.Get();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    // The bubble on screen: its kind and what it shows.
    std::pair<std::string, std::string> Bubble() const {
        auto* bubble = dynamic_cast<ArtCore::testing::CountingBubble*>(
            Infrastructure::Bubble::BubbleManager::Instance().Controller().CurrentBubble());
        if (!bubble || !bubble->param) return {"", ""};
        if (auto text = std::dynamic_pointer_cast<const ArtCore::ArtTextBubbleParam>(bubble->param))
            return {"text", text->Text};
        if (auto asset = std::dynamic_pointer_cast<const ArtCore::ArtAssetBubbleParam>(bubble->param))
            return {"asset", asset->Reward};
        if (auto tips = std::dynamic_pointer_cast<const ArtCore::ArtAssetRewardTipsParam>(bubble->param))
            return {"tips", tips->Reward};
        return {"other", ""};
    }
    static void HideBubble() { Infrastructure::Bubble::BubbleManager::Instance().Controller()._HideBubble(); }
    // The list's visible window holds the row.
    static bool InView(DuzeVezuScrollView* list, DuzeVezuCellView* row) {
        if (!list || !row || !list->scrollView) return false;
        const auto* viewport = dynamic_cast<engine::ui::RectTransform*>(list->scrollView->GetTransform());
        const auto* cell = row->Rect();
        if (!viewport || !cell) return false;
        const auto box = viewport->WorldRect();
        const auto at = ArtCore::WorldSpace::Position(cell);
        return at.y > box.y && at.y < box.y + box.height;
    }

    std::shared_ptr<ArtCore::testing::CountingProvider> bubbles;
};

// The track holds the head rows, one row per task and the foot; it opens on the current row, the
// start row shows the star instead of its number, the current row its golden line and the rows
// not reached their unreached marker.
TEST_F(DuzeVezuTrackTest, TheTrackOpensOnTheCurrentRowWithTheStartRowStarred) {
    const auto count = static_cast<std::int32_t>(Pass()->GetAllTasks().size());
    struct Case {
        std::int32_t row;
    };
    for (const Case& c : {Case{2}, Case{count - 1}}) {
        SCOPED_TRACE("current row " + std::to_string(c.row));
        QxFramework::QxPreferences::SetString(PassPopupData::LastDataKey, "");
        ReachRow(static_cast<std::size_t>(c.row));
        auto* popup = OpenPopup();
        ASSERT_TRUE(List(popup)) << Failures();
        auto* list = List(popup);
        EXPECT_EQ(list->Cells().size(), static_cast<std::size_t>(count + 3));
        ASSERT_EQ(list->CellViews().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list->CurrentCell(), list->RowOf(c.row));
        EXPECT_TRUE(InView(list, list->RowOf(c.row)));
        for (const std::int32_t row : {0, 1, c.row}) {
            SCOPED_TRACE("row " + std::to_string(row));
            auto* index = list->RowOf(row)->indexView.Get();
            ASSERT_TRUE(index);
            EXPECT_EQ(Shown(index->indexGreenStar), row == 0);
            EXPECT_EQ(index->indexTextGreen->GetGameObject()->ActiveSelf(), row != 0);
            if (row != 0) {
                EXPECT_EQ(index->indexTextGreen->GetText(), std::to_string(row));
            }
            EXPECT_EQ(Shown(index->goldenLine), row == c.row);
            EXPECT_EQ(Shown(index->normalLine), row != c.row);
        }
        if (c.row + 1 < count) {
            auto* next = list->RowOf(c.row + 1)->indexView.Get();
            EXPECT_TRUE(Shown(next->indexBlueGo));
            EXPECT_FALSE(Shown(next->indexGreenGo));
        }
        PopupManager::Instance().PopAll();
        RunFor(0.5);
        EXPECT_TRUE(list->Cells().empty()) << "the rows go with the popup";
    }
}

// The highlight moves from the row seen last to the current one, 0.23 s a row passed, the rows
// passed showing both markers while it moves; no move when the rows did not advance.
TEST_F(DuzeVezuTrackTest, TheHighlightMovesDownTheRowsPassed) {
    ReachRow(6);
    auto* popup = OpenPopup();
    auto* list = List(popup);
    ASSERT_TRUE(list) << Failures();
    struct Case {
        std::int32_t from, to;
        float seconds;  // 0: no move
    };
    for (const Case& c : {Case{2, 6, 0.92f}, Case{3, 5, 0.46f}, Case{5, 6, 0.23f}, Case{6, 6, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        list->Init(popup->NewData().CellMetaList);
        const auto taskOf = [list](std::int32_t row) {
            return list->RowOf(row)->CellMeta()->FreeTaskDate.TaskId;
        };
        auto seen = popup->NewData();
        seen.RefreshHistory(taskOf(c.from), 0, false);
        auto now = popup->NewData();
        now.RefreshHistory(taskOf(c.to), 1, false);
        auto* asg = list->GetScrollAsg(&seen, &now);
        if (c.seconds == 0) {
            EXPECT_EQ(asg, nullptr);
            continue;
        }
        ASSERT_TRUE(asg);
        QxFramework::CoroutineUtil::StartCoroutine(asg->Play());
        RunFor(0.15);
        EXPECT_NEAR(list->maskAni->duration, c.seconds, 1e-4);
        EXPECT_TRUE(Shown(list->maskGo)) << "the highlight moves";
        for (std::int32_t row = c.from; row < c.to; ++row) {
            auto* index = list->RowOf(row)->indexView.Get();
            EXPECT_TRUE(Shown(index->indexBlueGo) && Shown(index->indexGreenGo)) << "row " << row;
        }
        RunFor(c.seconds - 0.1);
        EXPECT_TRUE(Shown(list->maskGo)) << "still moving just before its time";
        RunFor(0.4);
        EXPECT_FALSE(Shown(list->maskGo));
        EXPECT_TRUE(InView(list, list->RowOf(c.to)));
    }
}

// A tap on a reward, by its state: a collected one and an unreached plain one say so, an
// unreached or locked box shows its contents, a locked plain one offers the pass.
TEST_F(DuzeVezuTrackTest, ATapOnARewardActsByItsState) {
    auto* popup = OpenPopup();
    ASSERT_TRUE(Reward(popup, 1, false)) << Failures();
    const std::string box = "901|100_50;502_1";
    struct Case {
        RewardState state;
        std::string reward;
        std::pair<std::string, std::string> bubble;
        bool offersPass;
    };
    const Case cases[] = {
        {RewardState::Claimed,
         "100_50",
         {"text", "This Reward has already been collected\xEF\xBC\x81"},
         false},
        {RewardState::Unmet,
         "100_50",
         {"text", "Collect more keys to unlock the stage and get this reward\xEF\xBC\x81"},
         false},
        {RewardState::Unmet, box, {"asset", box}, false},
        {RewardState::Lock, box, {"asset", box}, false},
        {RewardState::Lock, "100_150", {"", ""}, true},
        {RewardState::None, "100_50", {"", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward + " in state " + std::to_string(static_cast<int>(c.state)));
        auto* view = Reward(popup, 1, false);
        DuzeVezuTaskRewardData data(Pass()->GetAllTasks().at(1)->GetTaskId(), 2);
        data.SetRewardData(Corvane::ServerData::Helper::RewardHelper::ParseReward(c.reward));
        data.RewardState = c.state;
        view->InitTaskReward(data);
        const auto coins = Coins();
        ASSERT_NO_FATAL_FAILURE(PressObject(view->GetGameObject()));
        RunFor(0.2);
        EXPECT_EQ(Bubble(), c.bubble);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(WaitFor<PurchaseView>(c.offersPass ? 8 : 0.3) != nullptr, c.offersPass);
        if (auto* purchase = Showing<PurchaseView>()) {
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "CloseButton")));
            RunFor(0.5);
        }
        HideBubble();
        RunFor(0.2);
    }
}

// A claim from the track grants the reward, then claims it, in one turn: the coins are there when
// the rules take the claim, and the reward is Claimed once the tap is over. The button
// gives way to the checkmark and the reward's tip shows. A row drawn claimable whose reward was
// claimed elsewhere since pays nothing and turns claimed.
TEST_F(DuzeVezuTrackTest, AClaimFromTheTrackGrantsThenClaimsOnce) {
    struct Case {
        bool claimedElsewhere;
        std::int64_t pays;
    };
    for (const Case& c : {Case{false, 50}, Case{true, 0}}) {
        SCOPED_TRACE(c.claimedElsewhere ? "claimed elsewhere" : "claimable");
        PopupManager::Instance().PopAll();
        RunFor(0.5);
        ReachRow(1);
        auto task = Pass()->GetAllTasks().front();
        auto& free = task->GetFreeReward();
        auto* popup = OpenPopup();
        auto* view = Reward(popup, 0, true);
        ASSERT_TRUE(view) << Failures();
        if (c.claimedElsewhere) {
            // The main screen took it meanwhile.
            Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::ClaimReward(task->GetTaskId(), 1);
            DuzeVezuTaskRewardData stale(task->GetTaskId(), 1);
            stale.SetRewardData(free.GetTaskReward());
            stale.RewardState = RewardState::CanClaim;
            view->InitTaskReward(stale);
        }
        ASSERT_EQ(view->Data()->RewardState, RewardState::CanClaim);
        ASSERT_TRUE(Shown(view->taskRewardClaimView->claimButton));
        // What the coins were when the rules took the claim.
        const auto coins = Coins();
        std::vector<std::int64_t> atClaim;
        Rules::ActivityUpdateCallback seen([&atClaim, coins](Rules::ActivityUpdateSource source) {
            if (source == Rules::ActivityUpdateSource::DuzeVezuClaimReward)
                atClaim.push_back(Coins() - coins);
        });
        Pass()->AddUpdateCallback(seen);
        ASSERT_NO_FATAL_FAILURE(PressObject(view->GetGameObject()));
        Pass()->RemoveUpdateCallback(seen);
        EXPECT_EQ(Coins() - coins, c.pays);
        EXPECT_EQ(free.GetTaskRewardState(), Rules::Enums::TaskRewardState::Claimed);
        if (c.pays) {
            EXPECT_EQ(atClaim, std::vector<std::int64_t>{50}) << "granted, then claimed";
            EXPECT_EQ(view->Data()->RewardState, RewardState::Claimed);
            RunFor(0.2);
            EXPECT_EQ(Bubble(), (std::pair<std::string, std::string>{"tips", "100_50"}));
            RunFor(1);
            EXPECT_FALSE(Shown(view->taskRewardClaimView->claimButton));
            ASSERT_TRUE(Shown(view->taskRewardClaimView->claimedIcon));
            EXPECT_FLOAT_EQ(view->taskRewardClaimView->claimedIcon->GetTransform()->localScale.x, 1);
            HideBubble();
            const auto after = Coins();
            ASSERT_NO_FATAL_FAILURE(PressObject(view->GetGameObject()));
            EXPECT_EQ(Coins(), after) << "a second tap pays nothing";
        } else {
            EXPECT_TRUE(atClaim.empty());
            EXPECT_EQ(view->Data()->RewardState, RewardState::Claimed) << "drawn as the rules hold it";
        }
        HideBubble();
    }
}

// Buying from the popup draws the rows with the premium rewards still locked, then opens each
// lock with its animation: a reached row's premium reward turns claimable, a later one unreached.
TEST_F(DuzeVezuTrackTest, BuyingFromThePopupOpensTheLocks) {
    ASSERT_NO_FATAL_FAILURE(StartStore("success"));
    ReachRow(1);
    auto* popup = OpenPopup();
    ASSERT_TRUE(Reward(popup, 0, false)) << Failures();
    for (const std::int32_t row : {0, 3})
        EXPECT_TRUE(Shown(Reward(popup, row, false)->taskRewardLockView->lockObject)) << "row " << row;
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(popup->GetGameObject(), "PayButton")));
    auto* purchase = WaitFor<PurchaseView>();
    ASSERT_TRUE(purchase) << Failures();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "PurchaseButton")));
    RunFor(1);
    ASSERT_TRUE(Pass()->DuzeVezuPurchased());
    Corvane::Shop::Popups::IAPResultPopupSuccessInfo* success = nullptr;
    for (auto* open : PopupManager::Instance().Stack())
        if (auto* found = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(open))
            success = found;
    ASSERT_TRUE(success) << Failures();
    ASSERT_NO_FATAL_FAILURE(PressObject(Named(success->GetGameObject(), "ContinueButton")));
    struct Row {
        std::int32_t row;
        RewardState state;
        bool claimButton;
    };
    for (const Row& r : {Row{0, RewardState::CanClaim, true}, Row{3, RewardState::Unmet, false}}) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        auto* reward = Reward(popup, r.row, false);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Data()->RewardState, r.state);
        EXPECT_TRUE(Shown(reward->taskRewardLockView->lockObject)) << "the lock plays its opening";
    }
    RunFor(1);
    for (const Row& r : {Row{0, RewardState::CanClaim, true}, Row{3, RewardState::Unmet, false}}) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        auto* reward = Reward(popup, r.row, false);
        EXPECT_FALSE(Shown(reward->taskRewardLockView->lockObject));
        EXPECT_EQ(Shown(reward->taskRewardClaimView->claimButton), r.claimButton);
    }
    EXPECT_FALSE(popup->payButton->ActiveSelf());
    EXPECT_TRUE(popup->activatedBadge->ActiveSelf());
}

// The pass popup's track takes the screen's height less the parts above and below it, never more
// than its view asset gives it.
TEST_F(DuzeVezuTrackTest, ThePopupsTrackTakesTheScreensHeightLessItsHeadAndFoot) {
    using Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopup;
    constexpr float AssetHeight = 660;
    struct Case {
        int height;
        bool whole;
    };
    for (const Case& c : {Case{1200, true}, Case{700, false}}) {
        SCOPED_TRACE(c.height);
        engine::ui::Screen::SetSize(800, c.height);
        RunFor(0.1);
        auto* popup = PopupManager::Instance().Push<DuzeVezuPopup>(
            std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuPopupParam>());
        RunFor(0.5);
        ASSERT_TRUE(popup && popup->scrollAreaSprite && popup->maskColliderSprite) << Failures();
        auto* area = popup->scrollAreaSprite.Get();
        // Laid out before the popup is fitted to the screen, while the canvas draws a unit a pixel.
        const float room = static_cast<float>(c.height) - popup->maskColliderSprite->SizeDelta().y;
        if (c.whole) {
            EXPECT_FLOAT_EQ(area->SizeDelta().y, AssetHeight);
        } else {
            EXPECT_LT(area->SizeDelta().y, AssetHeight);
            EXPECT_NEAR(area->SizeDelta().y, room, 1);
        }
        EXPECT_FLOAT_EQ(area->SizeDelta().x, 620);
        PopupManager::Instance().PopAll();
        RunFor(0.5);
    }
    engine::ui::Screen::SetSize(800, 1200);
}

// The purchase popup fits a screen shorter than its background by shrinking as a whole; on a
// tall enough screen it keeps its size.
TEST_F(DuzeVezuTrackTest, ThePurchasePopupShrinksToAShortScreen) {
    using BuyPopup = Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuBuyPopup;
    struct Case {
        int height;
        bool shrinks;
    };
    for (const Case& c : {Case{1200, false}, Case{500, true}}) {
        SCOPED_TRACE(c.height);
        engine::ui::Screen::SetSize(800, c.height);
        RunFor(0.1);
        auto* popup = PopupManager::Instance().Push<BuyPopup>(
            std::make_shared<Corvane::Activity::Systems::DuzeVezu::Popup::DuzeVezuBuyPopupParam>());
        RunFor(0.5);
        ASSERT_TRUE(popup && popup->spriteRendererPopup) << Failures();
        const float shown = popup->spriteRendererPopup->WorldRect().height;
        const float screen = static_cast<float>(c.height);
        if (c.shrinks) {
            EXPECT_LT(popup->contentTransform->localScale.y, 1);
            EXPECT_LE(shown, screen + 1) << "the background fits the screen's height";
        } else {
            EXPECT_FLOAT_EQ(popup->contentTransform->localScale.y, 1);
        }
        PopupManager::Instance().PopAll();
        RunFor(0.5);
    }
    engine::ui::Screen::SetSize(800, 1200);
}

}  // namespace

namespace {

// The offer banner's pass cell opens the pass's purchase screen: closing it gives the banner its
// turning back, a purchase tells the banner once the success popup closes.
TEST_F(DuzeVezuPassTest, TheBannersPassCellOpensThePurchaseScreen) {
    using Corvane::IAP::IAPBanner::Ui::IAPBannerCell11And12;
    Corvane::IAP::IAPBanner::Ui::RegisterIAPBannerComponents();
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "bought" : "closed");
        PopupManager::Instance().PopAll();
        ASSERT_NO_FATAL_FAILURE(StartStore("success"));
        auto offer = std::make_shared<Corvane::Shop::IAPBannerMeta>();
        auto row = std::make_shared<Corvane::Config::ConfigClientIapBannerRawMeta>();
        row->Chance = "coin_buy_life";
        offer->RawMeta = row;
        offer->ViewData = std::make_shared<Corvane::Shop::IAPBannerViewData>(200);
        offer->IapMedia = "banner_coin_buy_life";
        int fails = 0, succeeds = 0;
        offer->OnCellFail = [&fails] { ++fails; };
        offer->OnCellSucceed = [&succeeds] { ++succeeds; };
        auto* root = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                                   Corvane::Shop::IAPBannerManager::CellPrefabPath(11))
                         ->Instantiate(nullptr);
        auto* cell = root->GetComponent<IAPBannerCell11And12>();
        ASSERT_TRUE(cell);
        cell->UpdateUi(Corvane::IAP::IAPBanner::Ui::MakePageMeta(offer));
        EXPECT_EQ(cell->buttonText->GetText(), "Activate");
        cell->OnClickBtn();
        RunFor(0.5);
        auto* purchase = Showing<PurchaseView>();
        ASSERT_TRUE(purchase) << Failures();
        if (!buy) {
            ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "CloseButton")));
            RunFor(0.5);
            EXPECT_FALSE(Showing<PurchaseView>());
            EXPECT_EQ(fails, 1);
            EXPECT_EQ(succeeds, 0);
            EXPECT_TRUE(cell->CanClick());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(purchase->GetGameObject(), "PurchaseButton")));
        RunFor(1);
        EXPECT_TRUE(Pass()->DuzeVezuPurchased());
        Corvane::Shop::Popups::IAPResultPopupSuccessInfo* success = nullptr;
        for (auto* popup : PopupManager::Instance().Stack())
            if (auto* found = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(popup))
                success = found;
        ASSERT_TRUE(success) << Failures();
        EXPECT_EQ(succeeds, 0) << "not before the success popup closes";
        ASSERT_NO_FATAL_FAILURE(PressObject(Named(success->GetGameObject(), "ContinueButton")));
        RunFor(1);
        EXPECT_EQ(succeeds, 1);
        EXPECT_EQ(fails, 0) << "a purchase is no failure";
    }
}

}  // namespace
