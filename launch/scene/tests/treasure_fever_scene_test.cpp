// The offer chain from the home screen on the packaged tables, catalog and sandbox store, the
// clock fixed: its icon, the home flow's popup once a loop, a locked step's tip, a free step
// claimed once, and a paid step cancelled, failed and bought once however often it is tapped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/contests/contest_activities.h"
#include "activities/contests/treasure_fever/screens/treasure_fever_icon_view.h"
#include "activities/contests/treasure_fever/screens/treasure_fever_popup.h"
#include "activities/contests/treasure_fever/screens/treasure_fever_popup_flow.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "engine/platform/store.h"
#include "engine/ui/screen.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_presentations.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "state/rules/rules_activities.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace TF = Corvane::Activity::Systems::TreasureFever;
namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using QxFramework::DateTime;

// Bases are constructed in the order listed, so HeadlessScreen is ready before the harness
// receives ownEngine. SetUp launches the activities under a fixed clock; each test then calls
// StartStore with its script, opens the home, and works the chain through TapStep and PressAt,
// reading the results from the popup, the chain and the store's ledger.
class TreasureFeverSceneTest : public ::testing::Test,
                               protected homescene::HeadlessScreen,
                               public homescene::HomeSceneHarness {
protected:
    TreasureFeverSceneTest() : HomeSceneHarness(ownEngine) {}
    void SetUp() override {
        // Added before boot so that its lines are recorded too. Fatal() reads them back into the
        // failure messages.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Tuesday 2026-03-10 12:00, inside the chain's weekly loop.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        // With the offset at zero, the hour given here is also the local hour. It has to be fixed
        // before the activity systems launch below, since they decide from it whether the chain is
        // open.
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 10, 12)));
        UsePlayer(20);
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        UseToast();
        // As the launch's interface module does: the reward tip's template.
        auto* shows = Corvane::Component::AssetsShowManager::Instance();
        ASSERT_TRUE(shows);
        shows->Init();
        // The template arrives while the engine runs, so the wait is bounded and asserted. Without
        // it a claimed step could have no tip to raise, and the flow test counts that tip.
        ASSERT_TRUE(ownEngine.RunUntil([shows] { return shows->HasTipTemplate(); }, 600));
        TF::RegisterTreasureFeverScreens();
        // The loop state is reset and the manager installed before the contest activities
        // register, and the launch comes last so that it finds them registered.
        Rules::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rules::Data::ActivityManager::Install();
        Corvane::Activities::Contests::RegisterContestActivities();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        ASSERT_TRUE(Chain() && Chain()->IsOpen());
        // The tests' step numbers rest on a length of four: the list after step 2 is expected as
        // 2, 3, 0.
        ASSERT_EQ(Chain()->GetShowDataList().size(), 4u) << "the packaged chain: free, paid, free, paid";
    }
    void TearDown() override {
        // Popups go first, while the store, the clock and the booted game they were opened with
        // are still in place.
        PopupManager::Instance().PopAll();
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
    }
    // The script holds one outcome per line, used up by successive purchases. The service must be
    // set before InitIAP, and the tests call this before OpenHome so that the home comes up with a
    // working store.
    void StartStore(const std::string& script) {
        store = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse(script));
        engine::Store::SetService(store);
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        RunFor(0.1);
    }
    static std::shared_ptr<Rules::Systems::TreasureFever::ITreasureFeverSystem> Chain() {
        return TF::TreasureFeverScreens::System();
    }
    // Null when the chain's popup is not on the stack, which is how the tests check that it has
    // closed.
    static TF::TreasureFeverPopup* Popup() {
        for (auto* popup : PopupManager::Instance().Stack())
            if (auto* found = dynamic_cast<TF::TreasureFeverPopup*>(popup)) return found;
        return nullptr;
    }
    // Closes what the purchase road put over the chain (its result popups).
    static void CloseStoreResults() {
        // The chain's own popup is left open, so the next TapStep still has a list to tap.
        for (auto* popup : PopupManager::Instance().Stack())
            if (!dynamic_cast<TF::TreasureFeverPopup*>(popup)) PopupManager::Instance().Pop(*popup);
    }
    // A missing popup or list gives an empty vector, so a comparison fails with readable values
    // instead of dereferencing null.
    std::vector<std::int32_t> Shown() {
        auto* popup = Popup();
        return popup && popup->listView ? popup->listView->ShownSteps() : std::vector<std::int32_t>{};
    }
    // Runs only a tenth of a second after the press, so two calls in a row make a quick double
    // tap. Tests that need the list to move on run the clock further themselves.
    void PressAt(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        press({at.x, at.y});
        RunFor(0.1);
    }
    // The slot is a position in the visible list, not an index in the chain: once step 0 has been
    // claimed and the list has moved, slot 0 holds step 1.
    void TapStep(std::size_t slot) {
        auto* popup = Popup();
        ASSERT_TRUE(popup && popup->listView) << Fatal();
        auto* step = popup->listView->StepAt(slot);
        ASSERT_TRUE(step && step->btnTransform) << "slot " << slot;
        ASSERT_NO_FATAL_FAILURE(PressAt(step->btnTransform.Get()));
    }
    // Passing true takes in inactive objects as well. Null when no name matches, which PressAt
    // reports as a failure.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    std::string ButtonText(std::size_t slot) {
        auto* step = Popup() ? Popup()->listView->StepAt(slot) : nullptr;
        return step && step->btnText ? step->btnText->GetText() : "<none>";
    }
    // The ledger's size is the total since StartStore, not the count for one attempt; zero while
    // no store was started.
    std::size_t Charges() const { return store ? store->Ledger().size() : 0; }
    static std::int64_t Coins() { return UserAsset::GetAssetCount(AssetEnum::coin); }
    std::string Fatal() const {
        std::string text;
        for (const auto& line : logged)
            if (line.fatal) text += line.msg + " " + corvane::testing::WhatOf(line.exception) + "\n";
        return text;
    }

    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store;
    corvane::testing::TempDir storeDir{"treasure-fever-store"};
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST(TreasureFeverChainWrap, StepsAreTakenAroundTheChain) {
    struct Case {
        std::int32_t start, length;
        std::vector<std::int32_t> shown;
    };
    // Starting at 3 of 4, the indices 3, 4 and 5 become 3, 0 and 1. Starting at -1 must give 3
    // first, where a bare remainder would leave -1, and a chain of one repeats its only step.
    const Case cases[] = {
        {0, 2, {0, 1, 0}}, {1, 2, {1, 0, 1}}, {3, 4, {3, 0, 1}}, {0, 1, {0, 0, 0}}, {-1, 4, {3, 0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> shown;
        for (std::int32_t i = 0; i < TF::TreasureFeverPopup::ListShowCount; ++i)
            shown.push_back(TF::TreasureFeverScreens::Wrap(c.start + i, c.length));
        EXPECT_EQ(shown, c.shown) << c.start << " of " << c.length;
    }
}

// The home flow opens the chain once a loop; the steps move only by a claim or a purchase, and
// each is paid once.
TEST_F(TreasureFeverSceneTest, TheFlowsPopupClaimsFreeStepsAndBuysPaidOnesOnce) {
    // One line for each of the three paid attempts in the loop below, in the same order.
    ASSERT_NO_FATAL_FAILURE(StartStore("cancel\nfail 1\npending 30\n"));
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* icon = Find("TreasureFeverIcon");
    ASSERT_TRUE(icon);
    auto* iconView = icon->GetComponent<TF::TreasureFeverIconView>();
    ASSERT_TRUE(iconView && iconView->IconEnabled());
    EXPECT_TRUE(icon->ActiveInHierarchy()) << "placed by the entrance";
    EXPECT_EQ(iconView->activityEntranceLocation,
              Corvane::Activity::Entrance::Ui::ActivityEntranceLocation::Right);

    const auto* item = Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(
        TF::TreasureFeverPopupFlow::ShowEndlessTreasure);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->canShow());
    // A counter and not a flag, so a completion reported twice would show at the end as 2.
    int completed = 0;
    item->action([&completed] { ++completed; });
    RunFor(0.5);
    auto* popup = Popup();
    ASSERT_TRUE(popup) << Fatal();
    EXPECT_FALSE(item->canShow()) << "once a loop";
    EXPECT_EQ(popup->titleText->GetText(), "Zaverovo Dodoz");
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(ButtonText(0), "FREE");
    EXPECT_EQ(ButtonText(1), "$ 0.99");

    // A locked step only tells the player.
    ASSERT_NO_FATAL_FAILURE(TapStep(1));
    EXPECT_EQ(Toast(), "Claim previous offer to unlock");
    EXPECT_EQ(Chain()->GetNowBuyIndex(), 0);

    // The free step pays once, however quick the second tap.
    auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(TapStep(0));
    ASSERT_NO_FATAL_FAILURE(TapStep(0));
    // 100 would mean that the second tap had paid the step again.
    EXPECT_EQ(Coins() - coins, 50);
    EXPECT_EQ(Chain()->GetNowBuyIndex(), 1);
    // The claimed reward's tip rises over the list, once.
    const auto tips = popup->listView->GetGameObject()
                          ->GetComponentsInChildren<Corvane::Home::Popup::Assets::AssetsTipPopup>(true);
    ASSERT_EQ(tips.size(), 1u) << Fatal();
    ASSERT_TRUE(tips[0]->Param);
    EXPECT_EQ(Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(tips[0]->Param->Reward),
              "100_50");
    // Gives the list time to move on, so that slot 0 holds paid step 1 for the attempts below.
    RunFor(1.5);
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{1, 2, 3}));
    // No value is a different answer from 0: nothing has been reported so far, while 0 is itself a
    // report, made when the popup closes without a purchase.
    EXPECT_FALSE(popup->AbClickLogged()) << "a free step is no purchase";

    // charges is the ledger's running total and buyIndex the chain's position afterwards, while
    // coins is the gain of that one attempt.
    struct Try {
        const char* store;
        std::size_t charges;
        std::int32_t buyIndex;
        std::int64_t coins;
    };
    for (const Try& t :
         {Try{"cancel", 0, 1, 0}, Try{"fail", 0, 1, 0}, Try{"pending, tapped twice", 1, 2, 500}}) {
        SCOPED_TRACE(t.store);
        coins = Coins();
        ASSERT_NO_FATAL_FAILURE(TapStep(0));
        // Only the pending purchase is tapped again, and while it is under way, so the second tap
        // must add neither a charge nor a second reward. After a cancel or failure a second tap
        // would be a new purchase and would use up the next line of the script.
        if (t.charges) {
            ASSERT_NO_FATAL_FAILURE(TapStep(0));
        }
        // The first wait lets the purchase finish and raise its result popups; once they are
        // closed, the second lets the list move before the next attempt taps slot 0.
        RunFor(1);
        CloseStoreResults();
        RunFor(1.5);
        EXPECT_EQ(Charges(), t.charges);
        EXPECT_EQ(Chain()->GetNowBuyIndex(), t.buyIndex);
        EXPECT_EQ(Coins() - coins, t.coins);
    }
    // The chain stands at step 2, so the visible three are 2, 3 and then 4 wrapped round to 0.
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{2, 3, 0}));
    EXPECT_EQ(popup->AbClickLogged(), 1);

    ASSERT_NO_FATAL_FAILURE(PressAt(Child(popup->GetGameObject(), "CloseButton")));
    RunFor(0.5);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(completed, 1);
}

// A flow-opened popup closed after a free step reports the purchase popup's click as 0, once.
TEST_F(TreasureFeverSceneTest, ClosingTheFlowsPopupAfterAFreeStepReportsNoPurchase) {
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    const auto* item = Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(
        TF::TreasureFeverPopupFlow::ShowEndlessTreasure);
    ASSERT_TRUE(item && item->canShow());
    // The popup has to be opened through the flow's action, not the icon, for its closing to
    // report a click value at all.
    item->action([] {});
    RunFor(0.5);
    auto* popup = Popup();
    ASSERT_TRUE(popup) << Fatal();
    ASSERT_NO_FATAL_FAILURE(TapStep(0));
    RunFor(1.5);
    EXPECT_FALSE(popup->AbClickLogged());
    ASSERT_NO_FATAL_FAILURE(PressAt(Child(popup->GetGameObject(), "CloseButton")));
    // Closing is what turns the empty value checked above into 0.
    EXPECT_EQ(popup->AbClickLogged(), 0);
}

// The icon's tap opens the chain for the player, whose purchases are no automatic popup's; a
// closed event only says so.
TEST_F(TreasureFeverSceneTest, TheIconOpensTheChainOrSaysItIsClosed) {
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* icon = Find("TreasureFeverIcon");
    ASSERT_TRUE(icon && icon->ActiveInHierarchy());
    ASSERT_NO_FATAL_FAILURE(PressAt(Child(icon, "Body")));
    RunFor(0.5);
    auto* popup = Popup();
    ASSERT_TRUE(popup) << Fatal();
    ASSERT_TRUE(popup->Param());
    EXPECT_EQ(popup->Param()->IapSource, "treasure_fever_click");
    // Opening from the icon uses up the flow's turn for this loop.
    EXPECT_FALSE(Chain()->NeedShowFlow()) << "seen from the icon, the flow leaves it";
    ASSERT_NO_FATAL_FAILURE(TapStep(0));
    RunFor(1.5);
    // The list has moved by now, so the same slot holds paid step 1, and the purchase takes the
    // index from 1 to 2.
    ASSERT_NO_FATAL_FAILURE(TapStep(0));
    RunFor(1);
    CloseStoreResults();
    RunFor(1.5);
    EXPECT_EQ(Chain()->GetNowBuyIndex(), 2);
    ASSERT_NO_FATAL_FAILURE(PressAt(Child(popup->GetGameObject(), "CloseButton")));
    RunFor(0.5);
    EXPECT_FALSE(Popup());
    // Still empty after both a purchase and the close, where a popup opened by the flow would hold
    // 1 or 0.
    EXPECT_FALSE(popup->AbClickLogged());

    // Below the start level the event is closed.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(10);
    // Changing the level alone is not enough; the activities have to update before the icon is
    // asked again.
    Rules::IActivityUpdates::Instance().TryUpdateInfo();
    auto* view = icon->GetComponent<TF::TreasureFeverIconView>();
    EXPECT_FALSE(view->IconEnabled());
    // Called directly, so the handler's own answer to a closed event is tested whether or not the
    // icon can still be touched.
    view->IconPressed();
    RunFor(0.3);
    EXPECT_EQ(Toast(), "Treasure Closed!");
    EXPECT_FALSE(Popup());
}

// A screen under 22 layout units high shrinks the steps to fit and lifts them; a taller one
// keeps them as laid out.
TEST(TreasureFeverListFit, AShortScreenShrinksAndLiftsTheList) {
    struct Case {
        float height, adjust;
        bool fits;
        float scale, y;
    };
    // The expected scale is half the height plus 6.6 plus the adjustment, over 16.9, and the lift
    // is the remaining part times 6.6. For 19.02 that is 9.51 + 6.6 = 16.11, a scale of about
    // 0.953 and a lift of about 0.31. A height of exactly 22 gets no fit.
    const Case cases[] = {
        {25.32f, 0, false, 1, 0},
        {22, 0, false, 1, 0},
        {21.2f, 0, true, 17.2f / 16.9f, (1 - 17.2f / 16.9f) * 6.6f},
        {19.02f, 0, true, 16.11f / 16.9f, (1 - 16.11f / 16.9f) * 6.6f},
        {19.02f, -0.5f, true, 15.61f / 16.9f, (1 - 15.61f / 16.9f) * 6.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const auto fit = TF::TreasureFeverTaskListView::FitFor(c.height, c.adjust);
        // Asserted, so the values below are read only where a fit was both expected and returned.
        ASSERT_EQ(fit.has_value(), c.fits);
        if (!fit) continue;
        EXPECT_NEAR(fit->scale, c.scale, 1e-4f);
        EXPECT_NEAR(fit->y, c.y, 1e-4f);
    }
}

TEST_F(TreasureFeverSceneTest, TheChainsStepsFitAShortScreen) {
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    struct Case {
        int height;
        bool shrinks;
    };
    // What counts is the height in layout units, not pixels: 800 by 1300 comes out below 22 units,
    // which the assertion in the shrinking branch confirms before the scale is compared.
    for (const Case& c : {Case{1200, false}, Case{1300, true}}) {
        SCOPED_TRACE(c.height);
        engine::ui::Screen::SetSize(800, c.height);
        RunFor(0.1);
        ASSERT_NO_FATAL_FAILURE(PressAt(Child(Find("TreasureFeverIcon"), "Body")));
        RunFor(0.5);
        auto* popup = Popup();
        ASSERT_TRUE(popup && popup->listView) << Fatal();
        auto* list = popup->listView->GetTransform();
        const float height = Infrastructure::Layout::LayoutControl::GetScreenSize().y;
        if (c.shrinks) {
            ASSERT_LT(height, 22);
            // The same formula as in the table above, with no adjustment, from the height measured
            // after the resize.
            EXPECT_NEAR(list->localScale.x, (height / 2 + 6.6f) / 16.9f, 1e-3f);
            EXPECT_GT(list->localPosition.y, 0) << "lifted";
        } else {
            EXPECT_FLOAT_EQ(list->localScale.x, 1);
        }
        // The steps stay on the screen's width.
        auto* step = popup->listView->StepAt(0);
        ASSERT_TRUE(step && step->btnTransform);
        const auto at = ArtCore::WorldSpace::Position(step->btnTransform->GetTransform());
        // The value compared is the button's y, which must lie between 0 and the case's height in
        // pixels.
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, static_cast<float>(c.height));
        // Closed so that the next round opens a new popup, laid out for its own screen size.
        PopupManager::Instance().PopAll();
        RunFor(0.5);
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    engine::ui::Screen::SetSize(800, 1200);
}

// A box among a step's rewards shows its contents in a bubble below its icon on a tap; a plain
// reward's tap shows nothing. The packaged chain has no box step, so the top step is given one.
TEST_F(TreasureFeverSceneTest, ABoxRewardsTapShowsItsContentsBelowTheIcon) {
    ASSERT_NO_FATAL_FAILURE(StartStore(""));
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    auto* shows = Corvane::Component::AssetsShowManager::Instance();
    ASSERT_TRUE(ownEngine.RunUntil([shows] { return shows->HasBubbleTemplate(); }, 600));
    ASSERT_NO_FATAL_FAILURE(PressAt(Child(Find("TreasureFeverIcon"), "Body")));
    RunFor(1);
    auto* popup = Popup();
    ASSERT_TRUE(popup && popup->listView) << Fatal();
    auto* step = popup->listView->StepAt(0);
    ASSERT_TRUE(step && step->rewardItem0 && step->rewardItem1);
    using Bubble = Corvane::Home::Popup::Assets::Bubble::AssetsBubblePopup;

    // A step may show just one of its two reward items, so the active one is taken; a tap on a
    // hidden item would prove nothing.
    auto* plain =
        step->rewardItem0->GetGameObject()->ActiveSelf() ? step->rewardItem0.Get() : step->rewardItem1.Get();
    ASSERT_NO_FATAL_FAILURE(PressAt(plain->GetGameObject()));
    EXPECT_EQ(plain->BubblesShown(), 0);

    // After the bar come two items parted by a semicolon, the number the bubble has to show.
    const std::string box = "901|100_50;502_1";
    auto* icon = step->rewardItem1.Get();
    // The second item may be hidden on the packaged step, so it is switched on before it is filled
    // and pressed.
    icon->GetGameObject()->SetActive(true);
    icon->UpdateRewardBox(Corvane::ServerData::Helper::RewardHelper::ParseReward(box), box);
    ASSERT_NO_FATAL_FAILURE(PressAt(icon->GetGameObject()));
    EXPECT_EQ(icon->BubblesShown(), 1);
    auto* bubble = icon->GetGameObject()->GetComponentInChildren<Bubble>();
    ASSERT_TRUE(bubble && bubble->Param) << "under the icon";
    EXPECT_EQ(bubble->bubble->Items().size(), 2u) << "the box's two items";
    // Subtracting the two converted points cancels the origin's offset and leaves the pixels in
    // one layout unit. If 0 maps to 400 and 1 to 440, the unit is 40 and the bubble belongs 80
    // pixels below the icon; y grows upwards, hence the minus.
    const float unit = Infrastructure::Layout::LayoutControl::LayoutToScreen({1, 0, 0}).x -
                       Infrastructure::Layout::LayoutControl::LayoutToScreen({0, 0, 0}).x;
    const auto at = ArtCore::WorldSpace::Position(icon->GetTransform());
    EXPECT_NEAR(bubble->Param->InputPosition.y, at.y - 2 * unit, 0.5f) << "two units below the icon";
    EXPECT_NEAR(bubble->Param->InputPosition.x, at.x, 0.5f);
}

}  // namespace
