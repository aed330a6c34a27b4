// The eight-slot tray's slot-adding animations on the play scene, opened on packaged level 1: a
// bought extra slot plays the bought one, a running timed slot the timed one, each from the tray's
// own view asset.
#include <gtest/gtest.h>

#include "core/platform/date_time_utils.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/play_scene_support.h"
#include "play/bars/bag_controller.h"
#include "state/store/user_asset.h"
#include "ui_kit/animation/animation_script_group.h"

namespace {

using namespace playscene;
using Corvane::AnimationScript::Base::AnimationScriptGroup;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;

// A base class rather than a member of the test: bases are built in the order they are listed, so
// the engine exists and the screen has its size before PlaySceneHarness takes ownEngine, and the
// engine outlives the harness.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

class PlayTrayAddTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayTrayAddTest() : PlaySceneHarness(ownEngine) {
        // Pinned before a test grants the timed slot, so its running time does not depend on the
        // machine's clock.
        QxFramework::DateTimeUtils::SetUtcNowForTests(1'800'000'000'000);
        UsePlayer(1);
        AddTableRows("config_server_asset",
                     {"508,ByCount,extra_space,1,0,3,0,0", "708,ByTime,unlimited_extra_space,1,0,0,0,0"});
        SetGameValue("prop_ingame_extraspace_switch", "T");
    }

    AnimationScriptGroup* Bought() { return view_->bagController->inGameBagAddAnimation.Get(); }
    AnimationScriptGroup* Timed() { return view_->bagController->inGameTimeBagAddAnimation.Get(); }
    // Reads the object's own active flag and dereferences the group, so a null group has to be
    // ruled out first.
    static bool Shown(AnimationScriptGroup* group) { return group->GetGameObject()->ActiveSelf(); }
};

TEST_F(PlayTrayAddTest, ABoughtSlotPlaysTheBoughtAnimationOverTheNewSlot) {
    UserAsset::SetAssetByCount(AssetEnum::extra_space, 1);
    Open("L1");
    ASSERT_TRUE(Bought() && Timed()) << "the eight-slot tray carries both";
    EXPECT_FALSE(Shown(Bought()));
    EXPECT_FALSE(Shown(Timed()));
    // The animation must hang directly under the tray in use, or it would light up on a tray that
    // is not shown.
    ASSERT_EQ(Tray()->GetGameObject(), Bought()->GetGameObject()->Parent());

    const auto at = ArtCore::WorldSpace::Position(view_->bagController->bagPropView->GetTransform());
    press({at.x, at.y});
    // Checked before RunFor, because the group is dark again once the animation has ended.
    EXPECT_TRUE(Shown(Bought())) << "the new slot lights up";
    RunFor(1);
    EXPECT_TRUE(Bought()->IsCompleted);
    EXPECT_FALSE(Shown(Bought())) << "and goes dark again";
    // IsCompleted still being false shows that the timed animation never finished a run, which a
    // dark group alone would not tell.
    EXPECT_FALSE(Timed()->IsCompleted);
    EXPECT_FALSE(Shown(Timed()));
}

TEST_F(PlayTrayAddTest, ARunningTimedSlotPlaysTheTimedAnimationAndTheStartFlowGoesOn) {
    UserAsset::ChangeAssetByTime(AssetEnum::unlimited_extra_space, 90);
    Open("L1");
    ASSERT_TRUE(Timed());
    // Nothing is pressed and no RunFor follows: the animation has to be over by the time Open
    // returns.
    EXPECT_TRUE(Timed()->IsCompleted);
    EXPECT_FALSE(Shown(Timed()));
    EXPECT_FALSE(Bought()->IsCompleted);
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    // Passes when there is no mask at all as well as when one exists but is hidden.
    EXPECT_FALSE(mask && mask->IsShown()) << "the flow step ended with the animation";
}

}  // namespace
