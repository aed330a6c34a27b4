// View assets place steps and groups by name, with their settings.
#include "ui_kit/animation/animation_script_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/animation_script_steps.h"
#include "ui_kit/animation/tests/animation_fixture.h"

namespace {

using namespace Corvane::AnimationScript;
using engine::view::ViewAsset;

// Builds views from JSON text with the animation components registered, on the fixture's fixed
// clock.
class AnimationScriptComponentsTest : public animation_testing::AnimationTest {
protected:
    AnimationScriptComponentsTest() { RegisterAnimationScriptComponents(); }
    // Runs before the base destructor, so the registrations are gone by the time the tweens are
    // cleared.
    ~AnimationScriptComponentsTest() override { engine::view::ComponentRegistry::ResetForTests(); }

    // Takes the component objects separated by commas, without the enclosing brackets, and puts
    // them all on one root object.
    static engine::GameObject* Make(const std::string& components) {
        return ViewAsset::Parse(
                   R"({"format": 1, "root": {"name": "Reward", "components": [)" + components + "]}}",
                   "Reward.view")
            ->Instantiate(nullptr);
    }
};

// The group refers to steps listed after it, so references must resolve regardless of order. The
// tween names no animationType and thus uses the default, LocalMove.
TEST_F(AnimationScriptComponentsTest, AnAssetGroupPlaysItsStepsWithTheirSettings) {
    auto* view =
        Make(R"({"type": "AnimationScriptGroup", "fields": {"playType": "Parallel", "nextDelay": 0.25,
                                                               "asList": [{"ref": "fly"}, {"ref": "idle"}]}},
        {"type": "DoTweenAnimation", "id": "tween", "fields": {"endValueV3": [0, 64, 0], "duration": 0.5,
                                                               "easeType": "Linear"}},
        {"type": "AnimationScriptDoTween", "id": "fly", "fields": {"doAni": {"ref": "tween"}}},
        {"type": "AnimationScriptWait", "id": "idle", "fields": {"timeOut": -1, "delay": 0.125}})");
    auto* group = view->GetComponent<Base::AnimationScriptGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetMaxIndex(), 2);
    EXPECT_EQ(group->playType, Base::AsgPlayType::Parallel);
    auto* idle = view->GetComponent<Component::AnimationScriptWait>();
    // Both values are exact in binary, so plain equality is enough.
    EXPECT_EQ(idle->timeOut, -1);
    EXPECT_EQ(idle->delay, 0.125f);
    Start(group->Play());
    // One second is 64 frames, ample for the half-second tween, yet the wait with timeOut -1 still
    // holds the group open until Continue.
    Run(1);
    EXPECT_EQ(view->GetTransform()->localPosition.y, 64);
    EXPECT_FALSE(group->IsCompleted);
    EXPECT_TRUE(group->CanSkip() == false);  // the tween step cannot be cut short
    group->Continue();
    EXPECT_TRUE(group->IsCompleted);
}

// The first asset points asList at a Text, which is not a step; the second gives an ease name that
// does not exist. Loading must throw for both.
TEST_F(AnimationScriptComponentsTest, ABadFieldNamesItself) {
    for (const char* bad : {R"({"type": "Text", "id": "t"},
                              {"type": "AnimationScriptGroup", "fields": {"asList": [{"ref": "t"}]}})",
                            R"({"type": "DoTweenAnimation", "fields": {"easeType": "Wobbly"}})"}) {
        try {
            Make(bad);
            // Reached just when nothing was thrown; it records the failure without ending the
            // loop, so the other asset is still tried.
            ADD_FAILURE() << bad;
        } catch (const engine::view::ViewAssetError& e) {
            // The message has to contain one of the two field names, so that whoever wrote the
            // asset can find the bad entry.
            const std::string what = e.what();
            EXPECT_TRUE(what.find("asList") != std::string::npos ||
                        what.find("easeType") != std::string::npos)
                << what;
        }
    }
}

}  // namespace
