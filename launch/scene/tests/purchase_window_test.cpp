// The purchase road in a real window under a virtual display: the sandbox store's sheet over the
// loading cover, its Buy button pressed, then a cancelled purchase and its result popup; the
// loading cover alone and every other result popup with their parts probed.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app_paths.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/popup_manager.h"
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

// Buys through a sandbox store in a real window, then checks the popup stack, the callback counts,
// the coin balance and the pixels of a screenshot. A test opens home, has a store in place, calls
// InitIAP, buys and runs frames; only then does it read PopupManager's stack. The helpers look up
// a named part in the top popup and use its position both for presses and for pixel probes. The
// store, the popup stack and the IAP managers are process-wide, so TearDown clears them while the
// home harness and the engine still exist.
class PurchaseWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only leaves that function. Without this
        // check the next line would dereference engine_ after a failed start.
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        // This store has no script and keeps its ledger in the test's own directory. Its answer
        // comes from the confirm sheet set below, which is how a test can buy or cancel by
        // pressing a button.
        auto store = std::make_shared<Sandbox::SandboxStore>(&Sandbox::CatalogueFromServerTable,
                                                             storeDir_ / "sandbox_store");
        store->SetConfirm(&Sandbox::SandboxConfirmSheet::Ask);
        engine::Store::SetService(store);
    }
    // Googletest calls this after a skipped or failed SetUp too. home_ is empty then, and
    // resetting an empty unique_ptr does nothing.
    void TearDown() override {
        engine::Connectivity::ClearOverride();
        // The popups go first, while the home screen they were opened over is still there.
        PopupManager::Instance().PopAll();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        // The harness was built on *engine_, so it has to go before the base tears the window
        // down.
        home_.reset();
        WindowFixture::TearDown();
    }

    // Searches only the last popup on the stack and returns the first name match, or null for an
    // empty stack or a missing name. A part of a lower popup, such as the loading cover under the
    // sheet, is not found.
    engine::GameObject* TopChild(const char* name) const {
        const auto stack = PopupManager::Instance().Stack();
        if (stack.empty()) return nullptr;
        auto* popup = dynamic_cast<engine::Component*>(stack.back());
        if (!popup) return nullptr;
        // The true argument takes in inactive objects as well, so a hidden part still has a
        // position to probe.
        for (auto* t : popup->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // The world position is used unscaled as a window pixel, so the same point serves for a press
    // and for Shot::At.
    static engine::ui::Vector2 CentreOf(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    // Picks one byte of a 0xRRGGBB value: shift 16 is red, 8 green, 0 blue. For 0x3366FF the three
    // are 51, 102 and 255.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Compares blue with red alone: 0x3366FF passes because 255 is above 51 + 80. Green has no
    // say.
    static bool Blue(std::uint32_t rgb) { return Channel(rgb, 0) > Channel(rgb, 16) + 80; }
    // Green has to lead both other channels by more than 60. 0x40C040 passes, 192 against 64 + 60,
    // while a cream pixel fails on its high red.
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }
    // All three channels are high, with the limit falling from red to blue, so (255, 240, 200)
    // passes and so does pure white.
    static bool Cream(std::uint32_t rgb) {
        return Channel(rgb, 16) > 220 && Channel(rgb, 8) > 210 && Channel(rgb, 0) > 190;
    }
    // The low blue separates this from Cream: no pixel can have blue under 100 and over 190.
    static bool Gold(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 150 && Channel(rgb, 0) < 100;
    }
    static bool Red(std::uint32_t rgb) { return Channel(rgb, 16) > Channel(rgb, 8) + 80; }
    // Serves for the dimmed screen and for the popups' text alike. The limit is exclusive: a
    // channel of 109 passes and 110 does not.
    static bool Dark(std::uint32_t rgb) {
        return Channel(rgb, 16) < 110 && Channel(rgb, 8) < 110 && Channel(rgb, 0) < 110;
    }
    // The colour a little inside the bottom-left corner of the named part of the top popup.
    std::uint32_t InsideCorner(const Shot& shot, const char* name) const {
        auto* part = TopChild(name);
        // Zero reads as black, which Cream, Green and Red all reject, so a missing part fails the
        // check that called this.
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        // Twelve pixels in from both edges gets past the border but stays clear of text in the
        // middle. A corner at (60.7, 200.2) is read at (72, 212).
        return shot.At(static_cast<int>(rect.x) + 12, static_cast<int>(rect.y) + 12);
    }
    // Used for pictures, whose own colour lies in the middle. A missing part again gives 0, which
    // Gold, Blue, Red and Cream reject.
    std::uint32_t AtCentre(const Shot& shot, const char* name) const {
        auto* part = TopChild(name);
        if (!part) return 0;
        const auto at = CentreOf(part);
        return shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Pixels of the named part in the colour of the popups' dark text: its text is drawn.
    int TextPixels(const Shot& shot, const char* name) const {
        auto* part = TopChild(name);
        // No part means no text, so the callers' minimum counts fail.
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        int count = 0;
        // The bounds are cut to whole pixels and the upper one is left out: from 100.6 to 180.2
        // the rows 100 to 179 are read, 80 in all. Every dark pixel in the rectangle counts, so
        // the part has to lie on a light ground.
        for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y)
            for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x)
                count += Dark(shot.At(x, y));
        return count;
    }
    // The popup is the only one on the stack.
    template <class T>
    static bool ShowsAlone() {
        const auto stack = PopupManager::Instance().Stack();
        // The size is tested first, so back() is not called on an empty stack. Being static, each
        // instance can be stored as a plain function pointer in the case table below.
        return stack.size() == 1 && dynamic_cast<T*>(stack.back());
    }
    // Swaps in a scripted store with no confirm sheet, so a purchase is answered by the script
    // alone. The service is set before InitIAP runs, and the 0.2 seconds of frames let the start
    // finish before the caller buys.
    void UseStore(const std::string& script) {
        engine::Store::SetService(std::make_shared<Sandbox::SandboxStore>(
            &Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Sandbox::SandboxScript::Parse(script)));
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        home_->RunFor(0.2);
    }
    // The callbacks only count. Callers run frames before they read the counts.
    void Buy(const std::string& productId) {
        Corvane::Shop::IAPHelper::BuyProduct(
            productId, [this](Corvane::Shop::IAPPurchase) { ++bought_; }, [this] { ++failed_; });
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
    // These add up over a whole test, so a loop compares against the value it saw before its own
    // purchase.
    int bought_ = 0, failed_ = 0;
    // Tests of this file run side by side: each store keeps its ledger apart.
    corvane::testing::TempDir storeDir_{"sandbox-store"};
};

TEST_F(PurchaseWindowTest, TheSheetAsksOverTheLoadingCoverAndACancelShowsItsPopup) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    // Started on the store from SetUp, the one that asks through the sheet.
    Corvane::Launch::CommonManagerLaunchModule::InitIAP();
    home_->RunFor(0.2);
    // The balance is compared with this starting value, so the coins the player begins with do not
    // matter.
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);

    Buy("coin_pack_1");
    home_->RunFor(0.5);
    auto stack = PopupManager::Instance().Stack();
    // Fatal, because both entries are indexed next. The cover was pushed first and lies below; the
    // sheet has to be on top for TopChild to find its buttons.
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(dynamic_cast<Popups::IAPLoading*>(stack[0]));
    ASSERT_TRUE(dynamic_cast<Sandbox::SandboxConfirmSheet*>(stack[1]));
    auto* buy = TopChild("BuyButton");
    ASSERT_TRUE(buy);
    Shot shot = Screenshot("purchase_sheet.png");
    const auto at = CentreOf(buy);
    // The probe sits 150 pixels left of the centre and 30 above it, off the label. With the centre
    // at (360, 400) it reads (210, 430).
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

    // The same product is bought again, this time to be cancelled. The cancel is reported through
    // the failure callback.
    Buy("coin_pack_1");
    home_->RunFor(0.5);
    auto* cancel = TopChild("CancelButton");
    ASSERT_TRUE(cancel);
    home_->press(CentreOf(cancel));
    home_->RunFor(0.5);
    EXPECT_EQ(failed_, 1);
    // stack is a copy taken before the first press, so it has to be read again.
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
    // The balance still holds only the first purchase's 1000 coins: the cancelled one granted
    // nothing.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1000);
}

// The loading cover alone (a purchase the store never answers) dims the home screen under its box.
// Each result popup the road shows has its title drawn, its cream panel, a green continue button
// and a red close button, over the dimmed screen; the continue button closes it.
TEST_F(PurchaseWindowTest, TheLoadingCoverAndEachResultPopupShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;

    UseStore("silent");
    Buy("coin_pack_1");
    home_->RunFor(0.5);
    auto stack = PopupManager::Instance().Stack();
    ASSERT_EQ(stack.size(), 1u);
    ASSERT_TRUE(dynamic_cast<Popups::IAPLoading*>(stack[0]));
    Shot shot = Screenshot("purchase_loading.png");
    EXPECT_TRUE(Cream(InsideCorner(shot, "Spinner"))) << std::hex << InsideCorner(shot, "Spinner");
    // The label is short, so 20 dark pixels are enough here, against 100 for the titles and
    // descriptions below.
    EXPECT_GT(TextPixels(shot, "Spinner"), 20) << "its label";
    // A point near the window's corner, well away from the box, where only the dimmed home screen
    // shows.
    EXPECT_TRUE(Dark(shot.At(30, 30))) << std::hex << shot.At(30, 30);
    // The silent purchase never ends by itself, so its cover is taken down by hand before the next
    // store is set.
    PopupManager::Instance().PopAll();
    engine::Store::SetService(nullptr);

    struct Case {
        const char* name;
        const char* script;  // the store's outcome; null: no network
        const char* title;
        bool (*isShown)();
    };
    // The first two rows share a title, so only the popup's type tells the outcome of "fail 5"
    // from that of "fail 0".
    for (const Case& c : std::vector<Case>{
             {"failed", "fail 5", "Purchase Failed", &ShowsAlone<Popups::IAPResultPopupFailInfo>},
             {"unavailable", "fail 0", "Purchase Failed", &ShowsAlone<Popups::IAPResultPopupUnavailableInfo>},
             {"no network", nullptr, "No Connection", &ShowsAlone<Popups::IAPResultPopupNoWifiInfo>},
         }) {
        SCOPED_TRACE(c.name);
        if (c.script) {
            UseStore(c.script);
        } else {
            UseStore("");
            // Set after UseStore, so the manager starts with a network and only the purchase meets
            // the missing one.
            engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
        }
        const int failed = failed_;
        Buy("coin_pack_1");
        home_->RunFor(0.6);
        // Fatal, because the lines below use the result of TopChild without a null check.
        ASSERT_TRUE(c.isShown());
        EXPECT_EQ(failed_, failed + 1);
        EXPECT_EQ(TopChild("Title")->GetComponent<engine::ui::Text>()->GetText(), c.title);
        shot = Screenshot(std::string("purchase_") + c.name + ".png");
        EXPECT_GT(TextPixels(shot, "Title"), 100) << "the title is drawn";
        EXPECT_GT(TextPixels(shot, "Description"), 100) << "the description is drawn";
        EXPECT_TRUE(Cream(InsideCorner(shot, "Panel"))) << std::hex << InsideCorner(shot, "Panel");
        EXPECT_TRUE(Green(InsideCorner(shot, "ContinueButton")))
            << std::hex << InsideCorner(shot, "ContinueButton");
        EXPECT_TRUE(Red(InsideCorner(shot, "CloseButton"))) << std::hex << InsideCorner(shot, "CloseButton");
        EXPECT_TRUE(Dark(shot.At(30, 30))) << std::hex << shot.At(30, 30);
        home_->press(CentreOf(TopChild("ContinueButton")));
        home_->RunFor(0.5);
        EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
        // The next case has to start with the network back, whatever the order of the rows.
        engine::Connectivity::ClearOverride();
        engine::Store::SetService(nullptr);
    }
}

// The success popup, which a caller pushes with the reward it granted: a coins-only reward shows
// the coin, any other the coin, a booster and a life side by side.
TEST_F(PurchaseWindowTest, TheSuccessPopupPicturesTheCoinOrAllTheAssets) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    // No purchase is made here; the popup is pushed directly with a reward built by hand.
    UseStore("");
    using Corvane::ServerData::Actions::AssetType;
    using Corvane::ServerData::Model::Reward2;
    Reward2 coins;
    coins.Content.push_back({AssetType::ByCount, AssetEnum::coin, 1000});
    // Starts as a copy of the coins and adds two undo boosters. It holds no life, yet the popup is
    // expected to picture one, since the type of the reward picks the layout and not its exact
    // contents.
    Reward2 many = coins;
    many.Type = Corvane::ServerData::Model::RewardType::Multi;
    many.Content.push_back({AssetType::ByCount, AssetEnum::undo, 2});
    struct Case {
        const char* name;
        Reward2 reward;
        bool onlyCoin;
    };
    for (const Case& c : std::vector<Case>{{"coins", coins, true}, {"assets", many, false}}) {
        SCOPED_TRACE(c.name);
        auto param = std::make_shared<Popups::IAPResultPopupSuccessInfoParam>();
        param->Reward = c.reward;
        int continued = 0;
        // The callback refers to a local of this turn of the loop, so the popup has to be closed
        // before the turn ends, as the press below does.
        param->BuySuccessContinue = [&continued] { ++continued; };
        ASSERT_TRUE(PopupManager::Instance().Push<Popups::IAPResultPopupSuccessInfo>(param));
        home_->RunFor(0.6);
        Shot shot = Screenshot(std::string("purchase_success_") + c.name + ".png");
        EXPECT_GT(TextPixels(shot, "Title"), 100) << "the title is drawn";
        EXPECT_TRUE(Cream(InsideCorner(shot, "Panel")));
        EXPECT_TRUE(Green(InsideCorner(shot, "ContinueButton")));
        EXPECT_TRUE(Red(InsideCorner(shot, "CloseButton")));
        // The two layouts have separate coin pictures under different names.
        EXPECT_TRUE(Gold(AtCentre(shot, c.onlyCoin ? "IconOnlyCoin" : "Coin")))
            << std::hex << AtCentre(shot, c.onlyCoin ? "IconOnlyCoin" : "Coin");
        if (c.onlyCoin) {
            // TopChild finds the part even when it is hidden, and the panel's cream at its place
            // shows that nothing is drawn there.
            EXPECT_TRUE(Cream(AtCentre(shot, "Life"))) << "nothing beside the coin";
        } else {
            EXPECT_TRUE(Blue(AtCentre(shot, "Booster"))) << std::hex << AtCentre(shot, "Booster");
            EXPECT_TRUE(Red(AtCentre(shot, "Life"))) << std::hex << AtCentre(shot, "Life");
        }
        home_->press(CentreOf(TopChild("ContinueButton")));
        home_->RunFor(0.5);
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    }
}

}  // namespace
