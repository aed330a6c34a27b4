// The level tips popup that introduces the undo at level 3, over the play screen in a real window
// under a virtual display: its panel with the title and, on its last line, the request to tap.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/platform/qx_preferences.h"
#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/level_pass_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/bonus/bonus_manager.h"
#include "level/popups/guide_popup.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Popup::GuidePopup;

class TipsWindowTest : public engine::testing::WindowFixture {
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
        levelpass::UsePassPopups();
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(nullptr);
        Corvane::Home::Level::LevelManager::Instance().Init(
            std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
        GuidePopup::HasShowLevelIds().clear();
        QxFramework::QxPreferences::DeleteKey(GuidePopup::ShownKey(1));
    }
    void TearDown() override {
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        if (play_) play_->RunFor(0.1);
        play_.reset();
        WindowFixture::TearDown();
    }

    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Dark(std::uint32_t rgb) {
        return Channel(rgb, 16) + Channel(rgb, 8) + Channel(rgb, 0) < 3 * 0x60;
    }

    std::unique_ptr<PlaySceneHarness> play_;
};

TEST_F(TipsWindowTest, TheNewBoosterTipAsksForATapOnItsLastLine) {
    if (IsSkipped() || HasFatalFailure()) return;
    play_->UsePlayer(3);
    play_->Open("L1");
    if (HasFatalFailure()) return;
    play_->RunFor(1);
    auto* tips = levelpass::Shown<GuidePopup>();
    ASSERT_TRUE(tips) << "level 3 introduces the undo";
    ASSERT_TRUE(tips->tapText);
    const Shot shot = Screenshot("tips_new_booster.png");

    // The panel's cream beside the picture in its middle, the shade beside the panel.
    const std::uint32_t panel = shot.At(width_ / 2 - 250, height_ / 2);
    EXPECT_GT(Channel(panel, 16), 0xE0);
    EXPECT_GT(Channel(panel, 0), 0xC0);
    EXPECT_TRUE(Dark(shot.At(4, 4))) << "shaded";

    // The last line is written out: dark letters across it, not a few dots.
    const auto line = ArtCore::WorldSpace::Position(tips->tapText->GetTransform());
    int dark = 0;
    for (int dx = -240; dx <= 240; ++dx)
        for (int dy = -20; dy <= 20; ++dy)
            dark += Dark(shot.At(static_cast<int>(line.x) + dx, static_cast<int>(line.y) + dy)) ? 1 : 0;
    EXPECT_GT(dark, 600) << "\"Tap to Continue\" is drawn";
}

}  // namespace
