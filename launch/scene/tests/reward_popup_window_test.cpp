// A multi-asset reward popup over the home screen in a real window under a virtual display: the
// screen dims behind it, its three items show their pictures on their slots, and after the claim
// it is gone.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/popup_manager.h"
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
        // The items' pictures come from the shipped catalog.
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        engine::ui::SpriteResources::LoadAtlases(engine::AppPaths::ContentPath() / "PlaceholderArt");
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

    // Each item's currency picture stands bright on its own slot, left to right, over the dimmed
    // home: most of the pixels around its centre are lit.
    auto lit = [&shot](const AssetsPopupBase* popup, std::size_t i) {
        const auto* item = popup->Items()[i];
        const auto at = ArtCore::WorldSpace::Position(item->artCurrencyView->GetTransform());
        int hits = 0, all = 0;
        for (int dx = -12; dx <= 12; dx += 3)
            for (int dy = -12; dy <= 12; dy += 3, ++all) {
                const std::uint32_t c = shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                hits += Red(c) + Green(c) + Blue(c) > 360 ? 1 : 0;
            }
        return static_cast<float>(hits) / static_cast<float>(all);
    };
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(lit(shown, i), 0.5f) << "item " << i;
    const auto x = [shown](std::size_t i) {
        return ArtCore::WorldSpace::Position(shown->Items()[i]->artCurrencyView->GetTransform()).x;
    };
    EXPECT_LT(x(0) + 40, x(1));
    EXPECT_LT(x(1) + 40, x(2));

    // The claim takes the popup away and the home shows again.
    shown->OnTapped();
    home_->RunFor(4.0);  // the coin item stays while its coins fly (3 s)
    EXPECT_EQ(trace, (std::vector<std::string>{"claim", "finish"}));
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    const std::uint32_t after = Screenshot("home_after_reward.png").At(width_ / 2, height_ / 4);
    EXPECT_NEAR(Red(after) + Green(after) + Blue(after), Red(before) + Green(before) + Blue(before), 60)
        << std::hex << after;
}

}  // namespace
