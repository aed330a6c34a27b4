// The duel's main popup in a real window under a virtual display, probed by pixels: each
// "dualState" shows its own button and crown and hides the others. A machine without Xvfb skips
// the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/view_asset.h"

namespace {

using ActivityBumperDuel::ArtBumperPopup;

class BumperDuelWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 700;
        height_ = 1100;
        screen_ = "800x1200x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RuvelCoroutine::ResetForTests();
        ActivityBumperDuel::RegisterBumperDuelScreens();
        auto* canvas = engine::ui::RectTransform::Create("Canvas")->GetGameObject();
        canvas->AddComponent<engine::ui::Canvas>();
        const auto file = engine::AppPaths::ContentPath() /
                          "Catalog/Packages/art.pk.activity/Assets/Art/ArtBumperPopup.view";
        auto* view = engine::view::ViewAsset::Load(file)->Instantiate(canvas);
        popup_ = view->GetComponent<ArtBumperPopup>();
    }
    void TearDown() override {
        RuvelCoroutine::ResetForTests();
        WindowFixture::TearDown();
    }
    enum class Hue { Blue, Green, Orange, Gold, Grey, Other };
    static Hue HueOf(std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        auto near = [](int v, double want) { return v > want * 255 - 20 && v < want * 255 + 20; };
        if (near(r, 0.3) && near(g, 0.55) && near(b, 0.9)) return Hue::Blue;
        if (near(r, 0.3) && near(g, 0.75) && near(b, 0.35)) return Hue::Green;
        if (near(r, 0.95) && near(g, 0.6) && near(b, 0.2)) return Hue::Orange;
        if (near(r, 0.95) && near(g, 0.75) && near(b, 0.15)) return Hue::Gold;
        if (near(r, 0.45) && near(g, 0.45) && near(b, 0.5)) return Hue::Grey;
        return Hue::Other;
    }

    ArtBumperPopup* popup_ = nullptr;
};

TEST_F(BumperDuelWindowTest, EachDuelStateShowsItsButtonAndCrown) {
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(popup_) << "the packaged view carries the popup";
    struct Case {
        std::string state;
        Hue button, crown;
    };
    // The button row sits 380 below the panel's middle, the crowns 80 below; probed off their labels.
    const std::vector<Case> cases{{"CanJoin", Hue::Blue, Hue::Other},
                                  {"Activity", Hue::Green, Hue::Other},
                                  {"FinishWin", Hue::Orange, Hue::Gold},
                                  {"FinishLost", Hue::Orange, Hue::Grey},
                                  {"", Hue::Other, Hue::Other}};
    for (const auto& c : cases) {
        popup_->UpdateState(c.state);
        engine_->RunFrames(2);
        const Shot shot = LastFrame();
        EXPECT_EQ(HueOf(shot.At(200, 550 - 380)), c.button) << "button in '" << c.state << "'";
        EXPECT_EQ(HueOf(shot.At(250, 550 - 80 + 25)), c.crown) << "crown in '" << c.state << "'";
    }
}

}  // namespace
