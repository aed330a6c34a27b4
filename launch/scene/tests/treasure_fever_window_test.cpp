// The offer chain in a real window under a virtual display, on the home scene with the packaged
// tables and the sandbox store: the icon's tap opens the popup, the open top step stands bright
// over the locked ones, and a free and a bought step move the chain on screen. A machine without
// Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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
#include "core/logic/boot.h"
#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace TF = Corvane::Activity::Systems::TreasureFever;
namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using Corvane::Home::Popup::PopupManager;
using QxFramework::DateTime;

// Drives one offer chain from the home icon to a purchase and judges it by pixels, list contents
// and the store's ledger. SetUp fixes the clock, registers screens and activities, launches the
// activity systems and puts a sandbox store behind the purchase code, in that order. The test then
// presses objects through home_, runs frames so the result can be drawn, and samples colours from
// screenshots. TearDown takes the global services away again while the window still exists.
class TreasureFeverWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it has to be
        // asked for here, before engine_ is dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // With a zero offset and a fixed instant, local time and UTC are both noon on 10 March
        // 2026, so the activity calendar gives the same answer on any machine and day.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 10, 12)));
        home_->UsePlayer(20);
        home_->UseGameActions();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        engine::ui::SpriteResources::LoadAtlases(engine::AppPaths::ContentPath() / "PlaceholderArt");
        playscene::UseGamePopupViews();
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        TF::RegisterTreasureFeverScreens();
        Rules::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rules::Data::ActivityManager::Install();
        Corvane::Activities::Contests::RegisterContestActivities();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        // The ledger file lies in this fixture's own temporary directory, so no purchase of
        // another run can add to the count the test checks at its end.
        store_ = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse("success\n"));
        engine::Store::SetService(store_);
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        home_->RunFor(0.1);
    }
    // Runs after a skipped SetUp too, where home_ is still null. Popups go while the harness
    // lives, and the harness goes before the base closes the window, because it was built on the
    // base's engine.
    void TearDown() override {
        if (home_) PopupManager::Instance().PopAll();
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        QxFramework::DateTimeUtils::ResetClockForTests();
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    // Brightness as the plain sum of the three channels, 0 to 765: 0x102030 gives 16 + 32 + 48 =
    // 96. Bits above the lowest 24 are masked out.
    static int Light(std::uint32_t rgb) {
        return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
    }
    // Searches the whole stack, so the popup is found even under another one. Null means it is not
    // open.
    static TF::TreasureFeverPopup* Popup() {
        for (auto* popup : PopupManager::Instance().Stack())
            if (auto* found = dynamic_cast<TF::TreasureFeverPopup*>(popup)) return found;
        return nullptr;
    }
    // The asserts return only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Press(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        home_->press({at.x, at.y});
        home_->RunFor(0.2);
    }
    // The step board's light a little left of its centre, past the reward icons.
    static int BoardLight(const Shot& shot, TF::TreasureFeverTaskItemView* step) {
        const auto at = ArtCore::WorldSpace::Position(step->GetTransform());
        return Light(shot.At(static_cast<int>(at.x) + 20, static_cast<int>(at.y) - 30));
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    // Shared with engine::Store; the test keeps its own reference to read the ledger.
    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store_;
    corvane::testing::TempDir storeDir_{"treasure-fever-window-store"};
};

TEST_F(TreasureFeverWindowTest, TheChainOpensFromItsIconAndMovesOnWhenAStepIsTaken) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
    home_->RunFor(2);
    auto* icon = home_->Find("TreasureFeverIcon");
    ASSERT_TRUE(icon && icon->ActiveInHierarchy());
    engine::GameObject* body = nullptr;
    // The press and the colour sample use the Body child rather than the icon's root object.
    for (auto* t : icon->GetComponentsInChildren<engine::Transform>())
        if (t->GetGameObject()->Name() == "Body") body = t->GetGameObject();
    ASSERT_TRUE(body);
    const Shot home = Screenshot("treasure_fever_home.png");
    const auto rect = body->GetComponent<engine::ui::RectTransform>()->WorldRect();
    // Four pixels in from the corner, to sample the icon's background and not its edge or the
    // picture in its middle.
    const std::uint32_t iconColour = home.At(static_cast<int>(rect.x) + 4, static_cast<int>(rect.y) + 4);
    EXPECT_GT((iconColour >> 16) & 0xFF, 180u) << "the orange icon, " << std::hex << iconColour;
    ASSERT_NO_FATAL_FAILURE(Press(body));
    // Together with the 0.2 s inside Press this gives the popup a full second to open before it is
    // photographed.
    home_->RunFor(0.8);
    auto* popup = Popup();
    ASSERT_TRUE(popup && popup->listView);
    const Shot opened = Screenshot("treasure_fever_popup.png");
    auto* top = popup->listView->StepAt(0);
    auto* second = popup->listView->StepAt(1);
    ASSERT_TRUE(top && second);
    // The margin of 60 out of 765 is about 20 per channel, so a slight difference in the art does
    // not count as dimming.
    EXPECT_GT(BoardLight(opened, top), BoardLight(opened, second) + 60) << "the locked step is dimmed";
    const auto panel = ArtCore::WorldSpace::Position(popup->contentTransform);
    const std::uint32_t panelColour = opened.At(static_cast<int>(panel.x) - 310, static_cast<int>(panel.y));
    // Compares hue, not brightness: blue must exceed green, which a grey panel of any lightness
    // fails.
    EXPECT_GT(panelColour & 0xFF, (panelColour >> 8) & 0xFF)
        << "the purple panel, " << std::hex << panelColour;

    // The free step, then the bought one: the chain shows steps 2, 3 and 0.
    ASSERT_NO_FATAL_FAILURE(Press(top->btnTransform.Get()));
    home_->RunFor(1.5);
    // The first place is asked for again instead of reusing top, because taking the free step has
    // moved the next step there.
    ASSERT_NO_FATAL_FAILURE(Press(popup->listView->StepAt(0)->btnTransform.Get()));
    home_->RunFor(1.5);
    // Closes whatever the claim and the purchase left on the stack, so the last screenshot shows
    // the chain uncovered.
    for (auto* shown : PopupManager::Instance().Stack())
        if (!dynamic_cast<TF::TreasureFeverPopup*>(shown)) PopupManager::Instance().Pop(*shown);
    home_->RunFor(1.5);
    // Steps 0 and 1 are taken, and after step 3 the list goes round to step 0 again.
    EXPECT_EQ(popup->listView->ShownSteps(), (std::vector<std::int32_t>{2, 3, 0}));
    // Two steps were taken but one entry is expected: the free step does not go through the store.
    EXPECT_EQ(store_->Ledger().size(), 1u);
    const Shot moved = Screenshot("treasure_fever_after_purchase.png");
    EXPECT_GT(BoardLight(moved, popup->listView->StepAt(0)),
              BoardLight(moved, popup->listView->StepAt(1)) + 60);
}

}  // namespace
