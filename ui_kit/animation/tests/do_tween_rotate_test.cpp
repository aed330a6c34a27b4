// Rotation tweens from view assets: a world rotation under a turned parent, and a local one.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/animation/tests/animation_fixture.h"
#include "ui_kit/animation/transform_space.h"

namespace {

using Infrastructure::Animation::DoTween::DoTweenAnimation;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;
using Infrastructure::Animation::DoTween::DoTweenAnimationType;

// Tweens are built from asset text here, so these tests also cover how the type name and the end
// value are read.
class DoTweenRotateTest : public animation_testing::AnimationTest {
protected:
    // The asset names its component by a string, so the type must be registered before a box is
    // instantiated. The registry outlives the test, which is why the destructor resets it.
    DoTweenRotateTest() { Corvane::AnimationScript::RegisterAnimationScriptComponents(); }
    ~DoTweenRotateTest() override { engine::view::ComponentRegistry::ResetForTests(); }

    // A key turned by 30 degrees inside a box turned by 40, with one tween of `type` to 90.
    engine::GameObject* Key(const std::string& type) {
        // The type name is spliced into the JSON as it is, so it must need no escaping.
        auto* box =
            engine::view::ViewAsset::Parse(
                R"({"format": 1, "root": {"name": "Box", "children": [{"name": "Key", "components": [
                            {"type": "DoTweenAnimation", "fields": {"animationType": ")" +
                    type + R"(", "endValueV3": [0, 0, 90], "duration": 0.5, "easeType": "Linear"}}]}]}})",
                "Box.view")
                ->Instantiate(nullptr);
        // The angles are set after instantiating and before playing, so that the tween starts from
        // them.
        box->GetTransform()->localRotation = 40;
        auto* key = box->FindChild("Key");
        key->GetTransform()->localRotation = 30;
        return key;
    }
};

TEST_F(DoTweenRotateTest, ARotateTweenTurnsTheObjectInTheWorld) {
    auto* key = Key("Rotate");
    auto* tween = key->GetComponent<DoTweenAnimation>();
    // Checked first, because a type name read wrongly would make the angles below meaningless.
    ASSERT_EQ(tween->animationType, DoTweenAnimationType::Rotate);
    // The turns add up: 40 for the box and 30 for the key.
    EXPECT_FLOAT_EQ(Corvane::AnimationScript::WorldRotation(key->GetTransform()), 70);
    DoTweenAnimationExtension::Play(tween, true);
    Run(0.25);
    // Half of the 0.5 s takes the angle from 70 half-way to 90. The tolerance is less than the
    // 0.625 degrees turned in one tick.
    EXPECT_NEAR(Corvane::AnimationScript::WorldRotation(key->GetTransform()), 80, 0.5);
    Run(0.5);
    EXPECT_FLOAT_EQ(Corvane::AnimationScript::WorldRotation(key->GetTransform()), 90);
    // 90 in the world less the 40 of the box.
    EXPECT_FLOAT_EQ(key->GetTransform()->localRotation, 50) << "the parent's turn is kept out";
}

// The same end value now applies to the local angle, which goes from 30 to 90 and leaves the key
// at 130 in the world.
TEST_F(DoTweenRotateTest, ALocalRotateTweenTurnsTheObjectInItsParent) {
    auto* key = Key("LocalRotate");
    auto* tween = key->GetComponent<DoTweenAnimation>();
    ASSERT_EQ(tween->animationType, DoTweenAnimationType::LocalRotate);
    DoTweenAnimationExtension::Play(tween, true);
    Run(0.75);
    EXPECT_FLOAT_EQ(key->GetTransform()->localRotation, 90);
    EXPECT_EQ(key->GetTransform()->localPosition, (engine::Vector3{0, 0, 0})) << "only the angle moves";
}

}  // namespace
