// The out-of-lives popup over the home screen in a real window under a virtual display: the
// backdrop darkens the page, the cream panel with the red heart and the green refill button
// shows, and refilling for coins takes it away; with ads on, its blue "watch" button shows and the
// rewarded placeholder covers popup and home screen alike.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "ads/game_ad_hooks.h"
#include "ads/mediation/local_ad_network.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/refill_lives_popup.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/game_ad_hooks_install.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Ads::Mediation::LocalAdNetwork;
using Corvane::Ads::Mediation::LocalAdScript;
using Corvane::Home::Popup::NoMoreSpacePopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::RefillLivesPopupUtil;

// Drives the refill-lives popup over a home scene in a 720x1280 window and judges it both by the
// popup stack and by pixels read from screenshots. SetUp starts the window and then builds the
// scene harness on its engine. Each test opens the home screen, shows the popup through
// RefillLivesPopupUtil, lets time run, and asks CentreOf where to sample the picture. One test
// pays through the refill button. The other puts a local ad network behind the static ad managers
// first and takes that global state down again at its end.
class OutOfLivesWindowTest : public engine::testing::WindowFixture {
protected:
    // The sizes are set before the base SetUp so that they are in place when it runs. The virtual
    // screen, 800x1400, is larger than the window and so holds all of it.
    void SetUp() override {
        // A phone screen the popup's panel fits on.
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before engine_ is dereferenced. home_ then stays null.
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
    }
    void TearDown() override {
        // The harness was built on the fixture's engine, so it has to go before the base TearDown.
        // After an early return from SetUp the pointer is null and the reset does nothing.
        home_.reset();
        WindowFixture::TearDown();
    }

    // The tests use the returned world position directly as screenshot pixel coordinates, with no
    // conversion, and add small offsets to it.
    static engine::ui::Vector2 CentreOf(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    // Colours are packed as 0xRRGGBB: shift 16 gives red, 8 green and 0 blue. For 0x20C040 that is
    // 32, 192 and 64.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // This is the sum of the three channels, 0 to 765, not their mean. Limits are therefore
    // written as three times a channel level: 0xF0E0D0 gives 240 + 224 + 208 = 672, which passes a
    // limit of 3 * 200.
    static int Brightness(std::uint32_t rgb) { return Channel(rgb, 16) + Channel(rgb, 8) + Channel(rgb, 0); }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(OutOfLivesWindowTest, TheRefillPopupCoversTheHomeScreenAndRefillingClosesIt) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    // An assertion that fails inside OpenHome ends only that call, so the test has to stop itself.
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    // The point lies 8 pixels from the left edge at half height, beside the panel. The same point
    // is read again once the popup is up, so the two values can be compared.
    const std::uint32_t skyBefore = Screenshot("out_of_lives_before.png").At(8, height_ / 2);

    // The refill is paid in coins, so the balance is filled before the popup is asked for.
    Corvane::ServerData::UserAsset::SetAssetByCount(Corvane::ServerData::Actions::AssetEnum::coin, 5000,
                                                    "test");
    // A counter rather than a flag, so that a close callback run twice would fail the check at the
    // end.
    int closed = 0;
    RefillLivesPopupUtil::ShowRefillLivesPopup(Corvane::Home::PopupTitleType::NoMoreLife, 0,
                                               [&closed] { ++closed; });
    home_->RunFor(1);
    auto stack = PopupManager::Instance().Stack();
    // Calling back() on an empty vector is undefined, so the size is asserted first.
    ASSERT_EQ(stack.size(), 1u);
    // The refill popup is a NoMoreSpacePopup. Any other type on the stack makes the cast null and
    // stops the test.
    auto* popup = dynamic_cast<NoMoreSpacePopup*>(stack.back());
    ASSERT_TRUE(popup);
    auto* element = popup->GetGameObject()->FindChild("Panel")->FindChild("ElementView");
    ASSERT_TRUE(element && element->ActiveSelf());
    const Shot shot = Screenshot("out_of_lives_popup.png");

    // The backdrop dims the page beside the panel.
    EXPECT_LT(Brightness(shot.At(8, height_ / 2)), Brightness(skyBefore)) << std::hex << skyBefore;

    // The red heart and the green refill button on the cream panel.
    const auto heart = CentreOf(element->FindChild("Heart"));
    const std::uint32_t red = shot.At(static_cast<int>(heart.x) + 40, static_cast<int>(heart.y) + 30);
    // Red has to lead green by more than 80, so a grey or white pixel cannot pass. 0xE03040 does:
    // 224 is above 48 + 80.
    EXPECT_GT(Channel(red, 16), Channel(red, 8) + 80) << std::hex << red;
    const auto refill = CentreOf(element->FindChild("RefillButton"));
    int green = 0;
    // The row runs from -80 to 80 in steps of 4, which gives 41 samples. At least 21 must be
    // green, so up to 20 may fall on something else, such as a label.
    for (int dx = -80; dx <= 80; dx += 4) {
        const std::uint32_t rgb = shot.At(static_cast<int>(refill.x) + dx, static_cast<int>(refill.y) + 22);
        // Green has to lead both other channels by more than 60. 0x40C050 counts, since 192 is
        // above 64 + 60 and 80 + 60; white does not, as its channels are equal.
        green += (Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60) ? 1 : 0;
    }
    EXPECT_GT(green, 20) << "the refill button is drawn";
    const auto panel = CentreOf(popup->GetGameObject()->FindChild("Panel"));
    const std::uint32_t cream = shot.At(static_cast<int>(panel.x) - 250, static_cast<int>(panel.y));
    EXPECT_GT(Brightness(cream), 3 * 200) << std::hex << cream;

    // The handler is called directly, so this checks what a refill does and not whether the button
    // can be hit.
    popup->OnRefillButtonClicked();
    home_->RunFor(1);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(OutOfLivesWindowTest, TheWatchButtonShowsAndThePlaceholderAdCoversThePopup) {
    if (IsSkipped() || HasFatalFailure()) return;
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    // The ad managers keep static state that outlives a test, so it is cleared before the new
    // network is installed and the SDK started.
    QxSdk::QxAdManager::ResetForTests();
    Corvane::Ads::TileAdQxSDKUtil::ResetForTests();
    // The test keeps its own shared pointer because it later waits for the network's callbacks and
    // looks at its fullscreen view.
    auto network = std::make_shared<LocalAdNetwork>(LocalAdScript::Read(LocalAdScript::PackagedFile()));
    Corvane::Ads::Mediation::SetSdk(network);
    home_->OpenHome();
    if (HasFatalFailure()) return;
    Corvane::Launch::InstallGameAdHooks();
    Corvane::Ads::TileAdQxSDKUtil::InitQxAdSDK([](Basic::Launch::LaunchState) {});
    // Time moves in steps of 0.02 s, 50 to the second, and each step waits for the network's
    // callbacks before running the scene. seconds(0.5) makes 25 steps; a fraction of a step is
    // dropped.
    auto seconds = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 50); ++i) {
            network->WaitForCallbacks();
            home_->RunFor(0.02);
        }
    };
    seconds(1);
    // The watch offer depends on a loaded rewarded ad. Stopping here keeps a failed load from
    // looking like a drawing error further down.
    ASSERT_TRUE(QxSdk::QxAdManager::IsReady(QxSdk::AdType::Reward));

    Corvane::ServerData::Durnel::RootAttr()->mutable_life()->set_current_life(0);
    RefillLivesPopupUtil::ShowRefillLivesPopup(Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
    seconds(1);
    auto* popup = dynamic_cast<NoMoreSpacePopup*>(PopupManager::Instance().Stack().back());
    ASSERT_TRUE(popup);
    auto* ad = popup->GetGameObject()->FindChild("Panel")->FindChild("AdElementView");
    ASSERT_TRUE(ad && ad->ActiveInHierarchy());
    const auto button = CentreOf(ad->FindChild("WatchAdButton"));
    const auto panel = CentreOf(popup->GetGameObject()->FindChild("Panel"));
    const Shot offer = Screenshot("out_of_lives_watch_ad.png");
    int blue = 0;
    for (int dx = -80; dx <= 80; dx += 4) {
        const std::uint32_t rgb = offer.At(static_cast<int>(button.x) + dx, static_cast<int>(button.y) + 22);
        // Blue has to lead only red here, by more than 80: 0x3080F0 counts because 240 is above 48
        // + 80. As in the refill test, at least 21 of 41 samples must pass.
        blue += (Channel(rgb, 0) > Channel(rgb, 16) + 80) ? 1 : 0;
    }
    EXPECT_GT(blue, 20) << "the watch button is drawn";
    EXPECT_GT(Brightness(offer.At(static_cast<int>(panel.x) - 250, static_cast<int>(panel.y))), 3 * 200);

    popup->OnWatchAdButtonClicked();
    seconds(0.5);
    ASSERT_TRUE(network->FullscreenView());
    const Shot placeholder = Screenshot("out_of_lives_placeholder_ad.png");
    // The placeholder's dark purple backdrop lies over the panel and the page beside it.
    for (const auto& [x, y] :
         {std::pair{static_cast<int>(panel.x) - 250, static_cast<int>(panel.y)}, std::pair{8, height_ / 2}}) {
        const std::uint32_t rgb = placeholder.At(x, y);
        // The point on the panel measured above 600 before the ad and now has to be below 270, so
        // the cream panel showing through would fail.
        EXPECT_LT(Brightness(rgb), 3 * 90) << std::hex << rgb << " at " << std::dec << x << "," << y;
        EXPECT_GT(Channel(rgb, 0), Channel(rgb, 8)) << std::hex << rgb;
    }
    // The popups go first, while the network and managers they use are still installed.
    // Outstanding callbacks are then waited for before the ad state is reset and the network
    // removed.
    PopupManager::Instance().PopAll();
    network->WaitForCallbacks();
    QxSdk::QxAdManager::ResetForTests();
    Corvane::Ads::TileAdQxSDKUtil::ResetForTests();
    // Assigning a default-constructed object drops the hooks that InstallGameAdHooks put in for
    // this test.
    Corvane::Ads::GameAdHooks::Instance() = Corvane::Ads::GameAdHooks{};
    Corvane::Ads::Mediation::SetSdk(nullptr);
}

}  // namespace
