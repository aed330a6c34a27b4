// The duel's packaged views in a real window under a virtual display, probed by pixels and
// pressed through the event system: each "dualState" of the main popup shows its own button and
// crown; the result popup shows its claim late and moves the bar's marker one arrival at a time;
// the tip shows over the play screen and goes by itself. A machine without Xvfb skips the test,
// except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "activities/races/bumper_duel/art/art_pk_activity.h"
#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/view_asset.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using ArtPKActivity::Art::ArtBumperPopup;
using ArtPKActivity::Art::ArtBumperResultPopup;
using ArtPKActivity::Art::ArtBumperTipPopup;

class BumperDuelWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RuvelCoroutine::ResetForTests();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ActivityBumperDuel::RegisterBumperDuelScreens();
        events_ = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    void TearDown() override {
        RuvelCoroutine::ResetForTests();
        WindowFixture::TearDown();
    }
    // One of the package's views in place of the one shown: the popups on their own canvas, the
    // tip under `parent`.
    engine::GameObject* LoadView(const char* name, engine::GameObject* parent = nullptr) {
        if (view_) {
            engine::Object::Destroy(view_.Get());
            engine_->RunFrames(1);
        }
        const auto file =
            engine::AppPaths::ContentPath() / "Catalog/Packages/art.pk.activity/Assets/Art" / name;
        view_ = engine::Ref<engine::GameObject>(engine::view::ViewAsset::Load(file)->Instantiate(parent));
        engine_->RunFrames(1);
        return view_.Get();
    }
    static engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    void Tap(engine::GameObject* object) {
        ASSERT_TRUE(object && object->ActiveInHierarchy());
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        events_->InjectPointerDown({at.x, at.y});
        engine_->RunFrames(1);
        events_->InjectPointerUp({at.x, at.y});
        engine_->RunFrames(1);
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
    // The duel bar's marker.
    static bool IsMarker(std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 235 && g > 195 && g < 235 && b > 30 && b < 75;
    }

    engine::ui::EventSystem* events_ = nullptr;
    engine::Ref<engine::GameObject> view_;
};

// The popups stand in the middle of the 720 x 1280 screen: pixel rows count from the bottom.
constexpr int MidX = 360, MidY = 640;

TEST_F(BumperDuelWindowTest, EachDuelStateShowsItsButtonAndCrown) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* popup = LoadView("ArtBumperPopup.prefab")->GetComponent<ArtBumperPopup>();
    ASSERT_TRUE(popup) << "the packaged view carries the popup";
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
        popup->Scheme().dualState.Set(nullptr, *popup->Data(), Logic::Object(c.state));
        engine_->RunFrames(2);
        const Shot shot = Screenshot("state-" + (c.state.empty() ? std::string("none") : c.state) + ".png");
        EXPECT_EQ(HueOf(shot.At(MidX - 160, MidY - 380)), c.button) << "button in '" << c.state << "'";
        EXPECT_EQ(HueOf(shot.At(MidX - 110, MidY - 80 + 25)), c.crown) << "crown in '" << c.state << "'";
    }
}

TEST_F(BumperDuelWindowTest, TheResultShowsItsClaimLateAndMovesTheMarkerOneArrivalAtATime) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* result = LoadView("ArtBumperResultPopup.prefab")->GetComponent<ArtBumperResultPopup>();
    ASSERT_TRUE(result) << "the packaged view carries the result popup";
    int closed = 0;
    result->OnClickCloseButton().Add([&closed](const auto&, const Logic::Object&) { ++closed; });
    // Self 7 -> 10 against 10: the marker stands at 7/17 of the bar, then moves to the middle.
    const auto& s = result->Scheme();
    s.dualInfo.Set(nullptr, *result->Data(),
                   Logic::Object::Make<ArtPKActivity::Def::DuelGroup>(
                       ArtPKActivity::Def::DuelGroup{{"Me", 7, 10}, {"Rival", 10, 10}}));
    s.collectNum.Set(nullptr, *result->Data(), Logic::Object(3));
    engine_->RunFrames(2);
    // The bar runs 520 wide, 40 above the middle; the claim button 380 below it.
    const int barY = MidY + 40, lastX = MidX - 260 + static_cast<int>(520 * 7.0 / 17.0), nowX = MidX;
    const int claimX = MidX - 160, claimY = MidY - 380;
    Shot shot = LastFrame();
    EXPECT_TRUE(IsMarker(shot.At(lastX, barY))) << "the marker at the last share";
    EXPECT_FALSE(IsMarker(shot.At(nowX + 10, barY)));
    EXPECT_NE(HueOf(shot.At(claimX, claimY)), Hue::Orange) << "no claim before the show has ended";
    engine_->RunFrames(40);
    EXPECT_NE(HueOf(LastFrame().At(claimX, claimY)), Hue::Orange) << "the show follows the pause";
    engine_->RunFrames(30);
    EXPECT_EQ(HueOf(LastFrame().At(claimX, claimY)), Hue::Orange) << "the claim once the show is done";

    ASSERT_NO_FATAL_FAILURE(Tap(Under(result->GetGameObject(), "ClaimButton")));
    EXPECT_NE(HueOf(LastFrame().At(claimX, claimY)), Hue::Orange) << "hidden again from the press on";
    // Halfway: the first point is on its way from below the bar to the catch area at its left.
    engine_->RunFrames(13);
    const int flyX = MidX - 90, flyY = MidY - 80;
    EXPECT_TRUE(IsMarker(Screenshot("flying.png").At(flyX, flyY))) << "a point in flight";
    // The points fly in 0.5 s each, 0.1 s apart: all three are in by 0.8 s.
    engine_->RunFrames(42);
    shot = Screenshot("arrived.png");
    EXPECT_TRUE(IsMarker(shot.At(nowX, barY))) << "the marker at the now share";
    EXPECT_FALSE(IsMarker(shot.At(lastX - 10, barY)));
    EXPECT_EQ(closed, 0);
    // 0.3 s, the 0.3 s hide, then the close.
    engine_->RunFrames(45);
    EXPECT_EQ(closed, 1) << "reported once all have arrived";
}

TEST_F(BumperDuelWindowTest, TheTipShowsOverThePlayScreenAndGoesByItself) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* screen = engine::ui::RectTransform::Create("PlayView")->GetGameObject();
    screen->AddComponent<engine::ui::Canvas>();
    auto* tip = LoadView("ArtBumperTip.prefab", screen)->GetComponent<ArtBumperTipPopup>();
    ASSERT_TRUE(tip) << "the packaged view carries the tip";
    int finished = 0;
    tip->OnFinishAnimation().Add([&finished](const auto&, const Logic::Object&) { ++finished; });
    tip->Scheme().title.Set(nullptr, *tip->Data(), Logic::Object(std::string("1st Try")));
    tip->Scheme().subheading.Set(nullptr, *tip->Data(), Logic::Object(std::string("Reward: 30")));
    engine_->RunFrames(2);
    // The tip's plum panel sits 300 above the middle, off its texts.
    auto isPanel = [](std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 60 && r < 105 && g > 20 && g < 55 && b > 50 && b < 90;
    };
    EXPECT_TRUE(isPanel(Screenshot("tip.png").At(MidX - 240, MidY + 300))) << "shown";
    engine_->RunFrames(60);
    EXPECT_EQ(finished, 0) << "still showing at 1 s";
    engine_->RunFrames(60);
    EXPECT_EQ(finished, 1) << "done after 0.1 s and its 1.5 s show";
    engine_->RunFrames(2);
    EXPECT_FALSE(isPanel(LastFrame().At(MidX - 240, MidY + 300))) << "and gone";
    EXPECT_FALSE(view_);
}

}  // namespace
