// The local ads network's screens in a real window under a virtual display, probed by pixel: the
// consent form's panel and buttons, the banner strip at the bottom centre, the full-screen
// placeholder over the game. A machine without Xvfb skips the test, except in CI, where a missing
// Xvfb is a failure. The screenshots stay in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "ads/mediation/local_ad_network.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/platform/preferences.h"
#include "engine/ui/tests/window_fixture.h"

namespace {

using namespace Corvane::Ads::Mediation;

class LocalAdNetworkWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "640x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::AppPaths::SetDataPath(data_.Path());
        engine::Preferences::ResetForTests();
        LocalAdScript script;
        script.ConsentFlowEnabled = true;
        network_ = std::make_unique<LocalAdNetwork>(script);
    }
    void TearDown() override {
        network_.reset();
        engine::Lifecycle::ResetForTests();
        engine::Preferences::ResetForTests();
        WindowFixture::TearDown();
    }
    Shot Keep(const std::string& name) {
        engine_->RunFrames(2);
        auto shot = LastFrame();
        const auto dir = std::filesystem::current_path() / "window-shots";
        std::filesystem::create_directories(dir);
        window_->SaveScreenshot(dir / name);
        return shot;
    }
    static bool Near(std::uint32_t rgb, std::uint32_t want, int tolerance = 12) {
        for (int shift : {16, 8, 0}) {
            const int a = static_cast<int>((rgb >> shift) & 0xFF),
                      b = static_cast<int>((want >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance) return false;
        }
        return true;
    }

    corvane::testing::TempDir data_{"local-ads-window"};
    std::unique_ptr<LocalAdNetwork> network_;
};

constexpr std::uint32_t kPanel = 0xF2F7FF, kAccept = 0x26A640, kStrip = 0xFAD933, kBackdrop = 0x290D4D,
                        kArt = 0xF28C1A;

TEST_F(LocalAdNetworkWindowTest, TheConsentFormTheBannerStripAndTheFullScreenPlaceholderAreDrawn) {
    network_->InitializeSdk();
    auto consent = Keep("local_ads_consent.png");
    ASSERT_EQ(consent.width, width_);
    EXPECT_TRUE(Near(consent.At(width_ / 2, height_ / 2 + 150), kPanel))
        << std::hex << consent.At(width_ / 2, height_ / 2 + 150);
    // Accept sits left of centre near the panel's foot.
    bool accept = false;
    for (int y = height_ / 2 - 250; y < height_ / 2 - 80 && !accept; y += 4)
        accept = Near(consent.At(width_ / 2 - 60, y), kAccept);
    EXPECT_TRUE(accept);

    engine::Object::Destroy(network_->ConsentView());
    network_->CreateBanner("ban", BannerPosition::BottomCenter);
    network_->ShowBanner("ban");
    auto banner = Keep("local_ads_banner.png");
    EXPECT_TRUE(Near(banner.At(width_ / 2, 10), kStrip)) << std::hex << banner.At(width_ / 2, 10);
    EXPECT_FALSE(Near(banner.At(width_ / 2, height_ / 2), kStrip));

    network_->LoadRewardedAd("rew");
    engine_->AdvanceRealtime(1.0);
    engine_->RunFrames(1);
    ASSERT_TRUE(network_->IsRewardedAdReady("rew"));
    network_->ShowRewardedAd("rew", "probe", "");
    auto ad = Keep("local_ads_fullscreen.png");
    EXPECT_TRUE(Near(ad.At(8, height_ / 2), kBackdrop)) << std::hex << ad.At(8, height_ / 2);
    EXPECT_TRUE(Near(ad.At(width_ / 2 - 60, height_ / 2 + 40), kArt))
        << std::hex << ad.At(width_ / 2 - 60, height_ / 2 + 40);
    EXPECT_TRUE(Near(ad.At(width_ / 2, 10), kBackdrop)) << "the ad covers the banner";
}

}  // namespace
