// A multi-asset reward popup over the home screen in a real window under a virtual display: the
// screen dims behind it, its three items show in their slots in their own colours, and after the
// claim it is gone.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/tests/window_fixture.h"
#include "home/popup/popup_manager.h"
#include "home/reward/assets_popup_helper.h"
#include "home/reward/assets_presentations.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::Popup::AssetPopupData;
using Corvane::Home::Popup::AssetsPopupHelper;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::Assets::AssetsPopupBase;
using Corvane::Home::Popup::Assets::AssetsPopupType;

class RewardPopupWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        playscene::UseGamePopupViews();
    }
    void TearDown() override {
        home_.reset();
        WindowFixture::TearDown();
    }

    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static int Red(std::uint32_t rgb) { return Channel(rgb, 16); }
    static int Green(std::uint32_t rgb) { return Channel(rgb, 8); }
    static int Blue(std::uint32_t rgb) { return Channel(rgb, 0); }

    AssetsPopupBase* Shown() {
        auto shown = PopupManager::Instance().PopupParent()->GetComponentsInChildren<AssetsPopupBase>(false);
        return shown.empty() ? nullptr : shown.front();
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(RewardPopupWindowTest, AMultiAssetRewardShowsItsItemsOverTheDimmedHome) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->OpenHome();
    if (HasFatalFailure()) return;
    home_->RunFor(0.5);
    const std::uint32_t before = Screenshot("home_before_reward.png").At(width_ / 2, height_ / 4);

    std::vector<std::string> trace;
    AssetPopupData data;
    data.Reward = Corvane::ServerData::Helper::RewardHelper::ParseReward("100_50;200_1;502_2");
    data.OnClick = [&trace] { trace.push_back("claim"); };
    AssetsPopupHelper::Push(data, [&trace] { trace.push_back("finish"); });
    home_->RunFor(0.8);

    AssetsPopupBase* shown = Shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->selfPopupType, AssetsPopupType::MultiAssets);
    ASSERT_EQ(shown->Items().size(), 3u);
    const Shot shot = Screenshot("reward_popup_multi.png");

    // The cover dims the home behind the popup.
    const std::uint32_t dimmed = shot.At(width_ / 2, height_ / 4);
    EXPECT_LT(Red(dimmed) + Green(dimmed) + Blue(dimmed), Red(before) + Green(before) + Blue(before) - 150)
        << std::hex << before << " " << dimmed;

    // Coin yellow, life red, booster blue, each at its slot: most of the pixels around each
    // item's centre have its colour.
    auto share = [&shot](const AssetsPopupBase* popup, std::size_t i, bool (*colour)(std::uint32_t)) {
        const auto at = ArtCore::WorldSpace::Position(popup->Items()[i]->GetTransform());
        int hits = 0, all = 0;
        for (int dx = -12; dx <= 12; dx += 3)
            for (int dy = -12; dy <= 12; dy += 3, ++all)
                hits += colour(shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)) ? 1 : 0;
        return static_cast<float>(hits) / static_cast<float>(all);
    };
    auto yellow = [](std::uint32_t c) { return Red(c) > 150 && Green(c) > 110 && Blue(c) < 90; };
    auto red = [](std::uint32_t c) { return Red(c) > 110 && Green(c) < 90 && Blue(c) < 90; };
    auto blue = [](std::uint32_t c) { return Blue(c) > 130 && Red(c) < 90; };
    EXPECT_GT(share(shown, 0, yellow), 0.5f) << "the coin";
    EXPECT_GT(share(shown, 1, red), 0.5f) << "the life";
    EXPECT_GT(share(shown, 2, blue), 0.5f) << "the booster";

    // The claim takes the popup away and the home shows again.
    shown->OnTapped();
    home_->RunFor(1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"claim", "finish"}));
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    const std::uint32_t after = Screenshot("home_after_reward.png").At(width_ / 2, height_ / 4);
    EXPECT_NEAR(Red(after) + Green(after) + Blue(after), Red(before) + Green(before) + Blue(before), 60)
        << std::hex << after;
}

}  // namespace
