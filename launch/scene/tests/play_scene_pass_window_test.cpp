// The level pass popup over the play screen of level 1 in a real window under a virtual
// display: the shade darkens the board, the panel, the three-star plate and the coin row are
// drawn where the popup lays them out; with the packaged settings the stars and the coins won
// sit on one mat. A machine without Xvfb skips the test, except in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/level_pass_support.h"
#include "launch/scene/tests/play_scene_support.h"

namespace {

using namespace playscene;
using namespace levelpass;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupV3;
using Corvane::Home::Level::PopupLevelPassParam;

class PassPopupWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // The popup is laid out for a phone's 720 x 1280 canvas.
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_ = std::make_unique<PlaySceneHarness>(*engine_);
        ArtCore::IArtAssetsService::Instance(nullptr);
        UsePassPopups();
    }
    void TearDown() override {
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        if (play_) play_->RunFor(0.1);
        play_.reset();
        WindowFixture::TearDown();
    }

    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static engine::ui::Vector2 At(engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return {at.x, at.y};
    }
    static std::uint32_t Probe(const Shot& shot, engine::ui::Vector2 at) {
        return shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    std::unique_ptr<PlaySceneHarness> play_;
};

TEST_F(PassPopupWindowTest, ThePassPopupCoversThePlayScreenWithItsStarsAndCoins) {
    if (IsSkipped() || HasFatalFailure()) return;
    play_->SetGameValue("reward_more_level_coin", "1");
    play_->Open("L1");
    if (HasFatalFailure()) return;
    const Shot before = Screenshot("pass_before.png");

    auto param = std::make_shared<PopupLevelPassParam>();
    param->LevelCoin = 10;
    param->LevelMultiple = 2;
    param->LevelStar = 3;
    Corvane::Home::Level::ILevelEndPopups::Instance().ShowLevelPass(param, [] {});
    play_->RunFor(1.5);
    auto* popup = Shown<LevelPassPopupV3>();
    ASSERT_TRUE(popup);
    const Shot shot = Screenshot("pass_popup.png");

    // The panel's cream at the popup's centre.
    const std::uint32_t centre = shot.At(width_ / 2, height_ / 2 - 40);
    EXPECT_GT(Channel(centre, 16), 0xE0);
    EXPECT_GT(Channel(centre, 8), 0xE0);
    EXPECT_GT(Channel(centre, 0), 0xC0);

    // The shade darkens what was drawn beside the panel.
    const engine::ui::Vector2 corner{4, 4};
    const std::uint32_t under = Probe(before, corner), over = Probe(shot, corner);
    EXPECT_LE(Channel(over, 16), Channel(under, 16));
    EXPECT_LT(Channel(over, 16) + Channel(over, 8) + Channel(over, 0), 3 * 0x60) << "shaded";

    // The three-star plate is the yellow one, and no other plate shows.
    ASSERT_TRUE(Shows(popup->starGroup->threeStar));
    const std::uint32_t star =
        Probe(shot, At(popup->starGroup->threeStar.Get()) + engine::ui::Vector2{-85, 0});
    EXPECT_GT(Channel(star, 16), 0xD0);
    EXPECT_GT(Channel(star, 8), 0xA0);
    EXPECT_LT(Channel(star, 0), 0x60);

    // The coin row's text is drawn: dark pixels across its label.
    ASSERT_TRUE(popup->bottom2CoinView);
    EXPECT_EQ(TextOf(popup->bottom2CoinView->coinText), "<sprite=0>+10");
    const auto row = At(popup->bottom2CoinView->coinText->GetGameObject());
    int dark = 0;
    for (int dx = -60; dx <= 60; dx += 2)
        for (int dy = -12; dy <= 12; dy += 2)
            dark += Channel(shot.At(static_cast<int>(row.x) + dx, static_cast<int>(row.y) + dy), 16) < 0x80
                        ? 1
                        : 0;
    EXPECT_GT(dark, 5) << "the coins are written";
}

TEST_F(PassPopupWindowTest, ThePackagedSettingsShowTheStarsAndTheCoinsWonOnOneMat) {
    if (IsSkipped() || HasFatalFailure()) return;
    play_->Open("L1");
    if (HasFatalFailure()) return;
    auto param = std::make_shared<PopupLevelPassParam>();
    param->LevelCoin = 10;
    param->LevelMultiple = 2;
    param->LevelStar = 1;
    Corvane::Home::Level::ILevelEndPopups::Instance().ShowLevelPass(param, [] {});
    play_->RunFor(1.5);
    auto* popup = Shown<LevelPassPopupV3>();
    ASSERT_TRUE(popup && popup->matView && popup->bottom2CoinView);
    const Shot shot = Screenshot("pass_popup_packaged.png");

    // The coins won are written on their row.
    ASSERT_TRUE(Shows(popup->bottom2CoinView->GetGameObject()));
    const auto row = At(popup->bottom2CoinView->coinText->GetGameObject());
    int dark = 0;
    for (int dx = -100; dx <= 100; dx += 2)
        for (int dy = -12; dy <= 12; dy += 2)
            dark += Channel(shot.At(static_cast<int>(row.x) + dx, static_cast<int>(row.y) + dy), 16) < 0x80
                        ? 1
                        : 0;
    EXPECT_GT(dark, 20) << "the coins won are written";

    // The star plate and the coin row lie on the mat, which runs through without a gap: the
    // mat's colour beside the plate and between the rows, where it is not covered.
    ASSERT_TRUE(Shows(popup->starGroup->oneStar));
    const auto plate = At(popup->starGroup->oneStar.Get());
    const auto mat = At(popup->matView->GetGameObject());
    EXPECT_GT(Channel(Probe(shot, plate), 16), 0xD0) << "the one-star plate";
    const std::uint32_t matColour = Probe(shot, {mat.x - 250, mat.y});
    for (float dx : {-95.0f, 95.0f, 250.0f})
        EXPECT_EQ(Probe(shot, {mat.x + dx, mat.y}), matColour) << "the mat at " << dx;
    EXPECT_NE(matColour, Probe(shot, {mat.x - 315, mat.y})) << "the panel beside the mat";
    EXPECT_LT(plate.y, mat.y + 165);
    EXPECT_GT(row.y, mat.y - 165);
}

}  // namespace
