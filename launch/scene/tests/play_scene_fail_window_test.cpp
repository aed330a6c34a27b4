// The out-of-space popup over the play screen in a real window under a virtual display: at a
// full tray the offer's panel and its continue button are drawn over the darkened board.
// A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/play_scene_fail_support.h"
#include "level/popups/out_of_space_popup.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;

class PlayFailWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // A phone screen the popup's panel fits on.
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play_ = std::make_unique<PlaySceneHarness>(*engine_);
        ArtCore::IArtAssetsService::Instance(nullptr);
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
    }
    void TearDown() override {
        if (play_) Corvane::Home::Popup::PopupManager::Instance().PopAll();
        play_.reset();
        WindowFixture::TearDown();
    }

    // The colour at the centre of the object, in screen pixels.
    static std::uint32_t ColourAt(const Shot& shot, engine::GameObject* object) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // A screenshot, also kept in the build folder for a person to look at.
    Shot Keep(const std::string& name) {
        window_->SaveScreenshot(std::filesystem::current_path() / name);
        return Screenshot(name);
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

    std::unique_ptr<PlaySceneHarness> play_;
};

TEST_F(PlayFailWindowTest, AFullTrayShowsTheOfferOverTheDarkenedBoard) {
    if (IsSkipped() || HasFatalFailure()) return;
    play_->UsePlayer(1);
    play_->Open("L1");
    if (HasFatalFailure()) return;
    const Shot before = Keep("play_fail_board.png");
    play_->FillTheTray();
    if (HasFatalFailure()) return;
    play_->RunFor(1);
    auto* popup = Corvane::Home::Popup::PopupManager::Instance()
                      .PopupParent()
                      ->GetComponentInChildren<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    const Shot shot = Keep("play_fail_out_of_space.png");

    // The panel: its cream face at a point that shows nothing else.
    auto* panel = popup->GetGameObject()->FindChild("Panel");
    ASSERT_TRUE(panel);
    const auto panelAt = ArtCore::WorldSpace::Position(panel->GetTransform());
    const auto cream = shot.At(static_cast<int>(panelAt.x) - 100, static_cast<int>(panelAt.y) - 60);
    EXPECT_GT(Channel(cream, 16), 0xE0);
    EXPECT_GT(Channel(cream, 8), 0xE0);
    EXPECT_GT(Channel(cream, 0), 0xC0) << "the panel is drawn";

    // The continue button is green.
    auto* button = panel->FindChild("ContinueButton");
    ASSERT_TRUE(button);
    const auto green = ColourAt(shot, button);
    EXPECT_GT(Channel(green, 8), Channel(green, 16) + 40) << "the continue button is drawn";

    // Outside the panel the board is darkened by the shade.
    const int x = 8, y = height_ / 2;
    const auto was = before.At(x, y);
    const auto now = shot.At(x, y);
    EXPECT_LT(Channel(now, 16) + Channel(now, 8) + Channel(now, 0),
              Channel(was, 16) + Channel(was, 8) + Channel(was, 0))
        << "the shade darkens the play screen";
}

}  // namespace
