// Flag (bool) parameters: a transition that waits for a flag fires while the flag holds its
// value and again each time it is set anew; broken flag data is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/test_support.h"
#include "engine/ui/anim/animator.h"

namespace engine::anim {
namespace {

constexpr double kDt = 1.0 / 64;

// Idle goes to Fly while "isFly" is set and back while it is clear.
constexpr const char* kFlyController = R"({
  "name": "Propeller", "triggers": ["reset"], "flags": ["isFly", "isCreat"],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "transitions": [{"to": "Fly", "flag": "isFly"}]},
    {"name": "Fly", "transitions": [{"to": "Idle", "flag": "isFly", "flagValue": false}]}
  ]}]
})";

// Gives each test a new object whose Animator runs kFlyController, parsed from the text above. Its
// states name no clip and its transitions no exit time, so only the flag can move the layer.
class AnimatorFlagTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        animator = GameObject::Create("propeller")->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kFlyController, "test", "."));
    }
    bool InState(const char* name) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

    Animator* animator = nullptr;
};

// Setting a flag does not change the state by itself; the next Tick takes the transition. The
// second Tick with "isFly" still set must stay in Fly, because the way back waits for the value
// false.
TEST_F(AnimatorFlagTest, ATransitionFollowsItsFlag) {
    EXPECT_FALSE(animator->GetBool("isFly"));
    engine.Tick(kDt);
    EXPECT_TRUE(InState("Idle"));
    animator->SetBool("isFly", true);
    EXPECT_TRUE(animator->GetBool("isFly"));
    engine.Tick(kDt);
    EXPECT_TRUE(InState("Fly"));
    engine.Tick(kDt);
    EXPECT_TRUE(InState("Fly")) << "a flag stays set, unlike a trigger";
    EXPECT_TRUE(animator->GetBool("isFly"));
    animator->SetBool("isFly", false);
    engine.Tick(kDt);
    EXPECT_TRUE(InState("Idle"));
}

// No transition uses "isCreat", so it can be set and read back without moving the layer. The
// second controller is parsed from the same text and declares the same flag, yet the value must
// not carry over.
TEST_F(AnimatorFlagTest, FlagsAreClearedWithANewControllerAndUnknownOnesAreIgnored) {
    animator->SetBool("isCreat", true);
    animator->SetBool("nope", true);
    EXPECT_TRUE(animator->GetBool("isCreat"));
    EXPECT_FALSE(animator->GetBool("nope"));
    EXPECT_FALSE(animator->GetBool("reset")) << "a trigger is no flag";
    animator->SetController(AnimatorController::Parse(kFlyController, "test", "."));
    EXPECT_FALSE(animator->GetBool("isCreat"));
}

// One transition that must be refused: `transition` is JSON pasted into state A, and `message` is
// a part of the expected error text.
struct BrokenFlagCase {
    const char* name;
    const char* transition;
    const char* message;
};

class AnimatorFlagDataTest : public ::testing::TestWithParam<BrokenFlagCase> {};

TEST_P(AnimatorFlagDataTest, BrokenFlagDataIsRefused) {
    // Everything around the pasted transition is valid: flag "on" is declared and state B exists.
    // The refusal can thus come only from the transition itself.
    const std::string text =
        std::string(R"({"name": "c", "flags": ["on"], "layers": [{"name": "L", "states": [)") +
        R"({"name": "A", "transitions": [)" + GetParam().transition + R"(]}, {"name": "B"}]}]})";
    try {
        AnimatorController::Parse(text, "broken", ".");
        FAIL() << "accepted";
    } catch (const AnimationDataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The last argument names each test after its case, so `name` must be unique and hold only
// characters GoogleTest accepts in a test name. The second case shows that the number 1 does not
// pass for true.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorFlagDataTest,
    ::testing::Values(BrokenFlagCase{"UnknownFlag", R"({"to": "B", "flag": "off"})", "unknown flag \"off\""},
                      BrokenFlagCase{"FlagValueNotABool", R"({"to": "B", "flag": "on", "flagValue": 1})",
                                     "\"flagValue\" has the wrong type"},
                      BrokenFlagCase{"NoCondition", R"({"to": "B"})",
                                     "needs a trigger or an exit time, or a flag"}),
    [](const auto& info) { return std::string(info.param.name); });

// The number 3 stands where a flag's name belongs; the layer and its single state are otherwise
// complete, so the list entry is what gets refused.
TEST(AnimatorFlagListTest, AFlagMustBeAText) {
    EXPECT_THROW(AnimatorController::Parse(
                     R"({"name": "c", "flags": [3], "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
                     "broken", "."),
                 AnimationDataError);
}

}  // namespace
}  // namespace engine::anim
