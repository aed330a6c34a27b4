// The tray's extra-slot button and the spring and tongs toggles on the play scene, opened on
// packaged level 1 and pressed through the event system.
#include <gtest/gtest.h>

#include <string>

#include "board/core/i_expansion_bag_service.h"
#include "core/platform/date_time_utils.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/play_scene_support.h"
#include "play/bars/bag_controller.h"
#include "play/effects/option_toggle_view.h"
#include "play/guides/prop_use_guide.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Data::IServices::Dori::IExpansionBagViewService;
using Corvane::GamePlayer::View::CorePlay::Bottom::Prop::PropView;
using Corvane::GamePlayer::View::CorePlay::Prop::SpringView;
using Corvane::GamePlayer::View::CorePlay::Prop::TongsView;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;

// Listed before PlaySceneHarness among the test's bases, so ownEngine is built before the harness
// takes it and is destroyed after it.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayTrayTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayTrayTest() : PlaySceneHarness(ownEngine) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(1'800'000'000'000);
        UsePlayer(1);
        // The sixth field of the extra_space row is 3 here; the guide test adds the row again with
        // 0 there, which brings the guide up at once. The extra-slot switch is left out, so each
        // test that needs it sets it before Open.
        AddTableRows("config_server_asset",
                     {"508,ByCount,extra_space,1,0,3,0,0", "708,ByTime,unlimited_extra_space,1,0,0,0,0"});
    }

    // The guiding flag is reached without an object and so outlives the test; the guide test
    // leaves it on, and clearing it here keeps it from the next test.
    ~PlayTrayTest() override { Corvane::GamePlayer::Guide::PropUseGuideControl::SetGuiding(false); }

    // Reads the field directly, so it finds the button even while GetPropView() returns null for
    // the seven-slot tray.
    PropView* Button() { return view_->bagController->bagPropView.Get(); }
    // Counts only the added slots: 1 means that the eighth slot is open. The service is fetched
    // anew on each call.
    int Slots() { return Game().GetViewService<IExpansionBagViewService>()->GetNowExpansionNum(); }
    void PressAt(engine::Transform* transform) {
        const auto at = ArtCore::WorldSpace::Position(transform);
        // A failed assertion leaves only PressAt, before the press; the calling test goes on and
        // fails at its next check.
        ASSERT_GT(at.y, 0) << "on the screen";
        press({at.x, at.y});
    }
    // Takes the parents into account, so a button that is itself active but sits in a hidden tray
    // counts as not shown. A null part counts as not shown too.
    static bool Shown(engine::Component* part) { return part && part->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(PlayTrayTest, WithoutTheExtraSlotTheSevenSlotTrayHasNoButton) {
    Open("L1");
    EXPECT_EQ(Tray(), view_->bagController->bagView.Get());
    // The button object exists in both cases; what tells the trays apart is that the controller
    // hands out no prop view here.
    EXPECT_EQ(view_->bagController->GetPropView(), nullptr);
    ASSERT_TRUE(Button()) << "the eight-slot tray carries it";
    EXPECT_FALSE(Shown(Button()));
}

TEST_F(PlayTrayTest, TheButtonShowsTheCountAndAddsTheSlot) {
    SetGameValue("prop_ingame_extraspace_switch", "T");
    UserAsset::SetAssetByCount(AssetEnum::extra_space, 1);
    Open("L1");
    // With the switch on and one slot owned, the controller picks bagPlusView instead of bagView.
    EXPECT_EQ(Tray(), view_->bagController->bagPlusView.Get());
    ASSERT_EQ(view_->bagController->GetPropView(), Button());
    ASSERT_TRUE(Shown(Button()));
    EXPECT_EQ(Button()->Type(), AssetEnum::extra_space);
    EXPECT_TRUE(Shown(Button()->propCountView.Get()));
    EXPECT_EQ(Button()->propCountView->count->GetText(), "1");

    PressAt(Button()->GetTransform());
    RunFor(1);
    EXPECT_EQ(Slots(), 1) << "the eighth slot is open";
}

TEST_F(PlayTrayTest, ARunningUnlimitedSlotIsUsedWhenTheBoardHasAppeared) {
    SetGameValue("prop_ingame_extraspace_switch", "T");
    UserAsset::ChangeAssetByTime(AssetEnum::unlimited_extra_space, 90);
    Open("L1");
    // The slot is used without a press, so the test only gives the start of the level time to get
    // there.
    RunFor(2);
    EXPECT_EQ(Slots(), 1);
    EXPECT_TRUE(Shown(Button()->propTimeView.Get()));
}

TEST_F(PlayTrayTest, TheGuideOfANewlyUnlockedExtraSlotPointsAtTheTrayButton) {
    SetGameValue("prop_ingame_extraspace_switch", "T");
    SetGameValue("booster_guide_unlock", "T");
    // Unlocked at the player's level, with the guide count 0: the strong guide comes at once.
    AddTableRows("config_server_asset", {"508,ByCount,extra_space,1,0,0,0,0"});
    Open("L1");
    ASSERT_TRUE(Button());
    EXPECT_TRUE(Corvane::GamePlayer::Guide::PropUseGuideControl::IsGuiding());
    EXPECT_TRUE(Button()->guideParticle->ActiveSelf());
    // The bar's own buttons are PropViews with the same particle, so each one is checked to be
    // dark.
    for (auto* prop : Bar()->GetGameObject()->GetComponentsInChildren<PropView>(true))
        EXPECT_FALSE(prop->guideParticle->ActiveSelf()) << "not on the bar";
}

TEST_F(PlayTrayTest, TheSpringAndTongsTogglesFlipTheirOwnFlag) {
    Open("L1");
    auto* root = ownEngine.Scenes().ActiveScene()->FindRoot("CoreplayView");
    auto* spring = root->GetComponentInChildren<SpringView>();
    auto* tongs = root->GetComponentInChildren<TongsView>();
    ASSERT_TRUE(spring && tongs) << "both on the play screen";
    // The starting colour is checked first, so the bright colour after the press is known to come
    // from that press.
    EXPECT_EQ(spring->image->GetColor(), spring->darkColor);

    PressAt(spring->GetTransform());
    EXPECT_TRUE(GamePlayerViewHelper::IsOpenSpring);
    // Each press is followed by a look at the other flag, as a toggle wired to the wrong one would
    // otherwise go unnoticed.
    EXPECT_FALSE(GamePlayerViewHelper::IsOpenTongs);
    EXPECT_EQ(spring->image->GetColor(), spring->brightColor);
    PressAt(tongs->GetTransform());
    EXPECT_TRUE(GamePlayerViewHelper::IsOpenTongs);

    PressAt(spring->GetTransform());
    EXPECT_FALSE(GamePlayerViewHelper::IsOpenSpring);
    EXPECT_EQ(spring->image->GetColor(), spring->darkColor);
    // Spring went on, tongs on, spring off: tongs staying on shows that the two do not exclude or
    // reset each other.
    EXPECT_TRUE(GamePlayerViewHelper::IsOpenTongs);
}

}  // namespace
