// Steps and their serial and parallel groups on the manual clock: start and completion times,
// wait, skip, kill, disabling, and groups that hold nothing they can wait on. A completing step
// tells its group before its own end callback runs, so a group's end shows before its last step's.
#include "ui_kit/animation/animation_script_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/tests/animation_fixture.h"

namespace {

using namespace Corvane::AnimationScript;
using namespace Corvane::AnimationScript::Base;
using Component::AnimationScriptWait;
using Strings = std::vector<std::string>;
using animation_testing::kDt;

// Builds waits and groups on named objects and checks the order and frame of their events through
// one shared trace. A test makes its steps, hands them to Group, sets origin to the current frame
// and starts the routine that Play returns; Run then moves the manual clock on. Trace entries are
// stamped in frames since origin, so origin has to be set right before Play for the numbers to
// read from 0. A clock frame is a 64th of a second, and the delays used are whole numbers of
// frames, so the stamps can be compared exactly.
class AnimationScriptGroupTest : public animation_testing::AnimationTest {
protected:
    // Gives each wait a game object of its own, so that a test can disable or destroy one step
    // without touching the others. A negative timeOut never runs out: such a wait holds until it
    // is skipped, killed or disabled.
    AnimationScriptWait* Wait(const std::string& name, float timeOut) {
        return Traced(AnimationScriptCreator::CreateWaite(engine::GameObject::Create(name), timeOut), name);
    }
    // Only the end of a group is recorded here; a test that wants the start as well sets OnStart
    // itself.
    AnimationScriptGroup* Group(AsgPlayType type, std::vector<AnimationScriptBase*> steps, float nextDelay,
                                float delay = 0) {
        auto* group = AnimationScriptGroupBuilder(engine::GameObject::Create("group"))
                          .SetPlayType(type)
                          .SetNextDelay(nextDelay)
                          .SetStartDelay(delay)
                          .BuildComplete();
        // Kept after it completes, so that the tests can read it.
        group->isNeedDestroy = false;
        // The steps go straight into the list, past the builder's AddAs, which drops null. That is
        // how an empty entry can reach a group at all.
        for (auto* step : steps) group->asList.emplace_back(step);
        group->OnEnd = Record("group end");
        return group;
    }
};

// Both delays of a serial group are covered: the start delay before the first step and nextDelay
// between a completion and the next start.
TEST_F(AnimationScriptGroupTest, SerialStartsEachStepNextDelayAfterThePreviousCompletes) {
    // Times in 64ths: group delay 32, steps of 16 and 8, nextDelay 8 (0.125 s).
    auto* group =
        Group(AsgPlayType::Serial, {Wait("a", 0.25f), Wait("b", 0.125f), Wait("c", 0.25f)}, 0.125f, 0.5f);
    group->OnStart = Record("group start");
    origin = Now();
    Start(group->Play());
    Run(2);
    // The start callback comes at 0, before the start delay. Then a runs from 32 to 32 + 16 = 48,
    // b from 48 + 8 = 56 to 64, and c from 64 + 8 = 72 to 88. No nextDelay follows the last step,
    // so the group ends at 88 as well.
    EXPECT_EQ(trace, (Strings{"group start 0", "a play 32", "a end 48", "b play 56", "b end 64", "c play 72",
                              "group end 88", "c end 88"}));
}

// In a parallel group nextDelay separates the starts, whether or not the earlier steps have ended.
TEST_F(AnimationScriptGroupTest, ParallelStartsStepsApartAndCompletesWithTheLastToEnd) {
    auto* group = Group(AsgPlayType::Parallel, {Wait("a", 1), Wait("b", 0.25f), Wait("c", 0.25f)}, 0.125f);
    origin = Now();
    Start(group->Play());
    Run(1.5);
    // Starts are 8 frames apart: 0, 8 and 16. The first step runs longest, to frame 64, so the
    // group's end hangs on the last step to finish and not on the last in the list.
    EXPECT_EQ(trace, (Strings{"a play 0", "b play 8", "c play 16", "b end 24", "c end 32", "group end 64",
                              "a end 64"}));
    EXPECT_TRUE(group->IsCompleted);
}

TEST_F(AnimationScriptGroupTest, SkipPassesOnlyStepsThatCanBeCutShort) {
    auto controller = animation_testing::MakeController();
    auto* animator = engine::GameObject::Create("box")->AddComponent<engine::anim::Animator>();
    animator->SetController(controller);
    // Both animator steps drive the same animator; only the duration differs. 0.25 ends by timer
    // at frame 16, while -1 holds.
    auto* open = Traced(AnimationScriptCreator::ConvertAnimator(animator, "PlayFromAs", 0.25f), "open");
    auto* idle = Traced(AnimationScriptCreator::ConvertAnimator(animator, "PlayFromAs", -1), "idle");
    auto* group = Group(AsgPlayType::Serial, {open, idle, Wait("hold", -1)}, 0.125f);
    origin = Now();
    Start(group->Play());
    Run(0.125);
    // A step completed by its timer cannot be skipped.
    EXPECT_FALSE(group->CanSkip());
    // This skip must change nothing: open still ends by its own timer at 16, not at 8.
    group->Skip();
    // 8 + 16 frames brings the clock to 24, the very frame in which idle starts after open's end
    // at 16 and the delay of 8.
    Run(0.25);
    EXPECT_EQ(trace, (Strings{"open play 0", "open end 16", "idle play 24"}));
    ASSERT_EQ(group->GetCurrentChildBySerial(), idle);
    EXPECT_TRUE(group->CanSkip());
    EXPECT_TRUE(group->CanWait());
    group->Skip();
    // Passing a held animator step switches its animator off. The step after it is a plain wait,
    // which does not need the animator.
    EXPECT_FALSE(animator->Enabled());
    Run(0.25);
    // One skip passes one step: nextDelay still runs from the skip at 24, and hold starts at 32
    // instead of being passed too.
    EXPECT_EQ(trace.back(), "hold play 32");
    // The held wait goes at the first skip; a second one finds nothing more to pass.
    group->Skip();
    group->Skip();
    Run(0.125);
    EXPECT_EQ(trace, (Strings{"open play 0", "open end 16", "idle play 24", "idle end 24", "hold play 32",
                              "group end 40", "hold end 40"}));
}

TEST_F(AnimationScriptGroupTest, TimedSkipOfAParallelGroupPassesOneStepPerDelay) {
    auto* group = Group(AsgPlayType::Parallel, {Wait("a", -1), Wait("b", -1)}, 0);
    origin = Now();
    Start(group->Play());
    // The delay is also waited before the first step: a goes at 16 and b at 32, and the group
    // completes with b.
    Start(group->Skip(0.25f));
    Run(1);
    EXPECT_EQ(trace, (Strings{"a play 0", "b play 0", "a end 16", "group end 32", "b end 32"}));
}

TEST_F(AnimationScriptGroupTest, KillEndsEveryStepAndTheGroupWithoutTellingTheGroupAbove) {
    auto* inner = Group(AsgPlayType::Parallel, {Wait("a", -1), Wait("b", -1)}, 0);
    // Replaces the callback set by Group, whose text would be the same for the inner and the outer
    // group. This one carries no frame number.
    inner->OnEnd = [out = &trace] { out->push_back("inner end"); };
    auto* outer = Group(AsgPlayType::Serial, {inner, Wait("after", 0)}, 0);
    origin = Now();
    Start(outer->Play());
    Run(0.25);
    inner->Kill();
    // Gives the outer group time to go on to its next step, had it been told. Neither after nor
    // the outer end may show up.
    Run(0.25);
    EXPECT_EQ(trace, (Strings{"a play 0", "b play 0", "a end 16", "b end 16", "inner end"}));
    EXPECT_FALSE(outer->IsCompleted);
    EXPECT_TRUE(inner->IsKill);
}

TEST_F(AnimationScriptGroupTest, DisablingAHeldStepCompletesItAndTheGroupMovesOn) {
    auto* hold = Wait("hold", -1);
    auto* group = Group(AsgPlayType::Serial, {hold, Wait("next", 0)}, 0);
    origin = Now();
    Start(group->Play());
    Run(0.25);
    hold->GetGameObject()->SetActive(false);
    Run(0.125);
    // With no delay and a zero wait, everything that follows runs while hold is still telling its
    // group. Next plays, the group ends, next's own callback runs, and only then does hold's
    // callback get its turn, all in frame 16.
    EXPECT_EQ(trace, (Strings{"hold play 0", "next play 16", "group end 16", "next end 16", "hold end 16"}));
}

TEST_F(AnimationScriptGroupTest, MissingAndHeldEntriesCountAsCompleted) {
    // A step another group holds (it waits for ever there), a destroyed one and an empty entry.
    auto* shared = Wait("shared", -1);
    // The holder plays first, so shared is already waiting there when the second group comes to
    // it.
    auto* holder = Group(AsgPlayType::Serial, {shared}, 0);
    Start(holder->Play());
    auto* gone = Wait("gone", 0);
    auto* group = Group(AsgPlayType::Serial, {gone, shared, nullptr, Wait("last", 0)}, 0.125f);
    engine::Object::Destroy(gone->GetGameObject());
    Run(0.125);
    // Drops the entry that shared left when it started, so that the trace holds the second group's
    // run alone.
    trace.clear();
    origin = Now();
    Start(group->Play());
    Run(1);
    // Each of the three passed entries still costs one nextDelay: 3 x 8 = 24 frames before last
    // plays.
    EXPECT_EQ(trace, (Strings{"last play 24", "group end 24", "last end 24"}));
    EXPECT_FALSE(shared->IsCompleted);
}

class EmptyGroupTest : public AnimationScriptGroupTest, public ::testing::WithParamInterface<AsgPlayType> {};

TEST_P(EmptyGroupTest, CompletesOnceItsDelayHasPassed) {
    auto* group = Group(GetParam(), {}, 0.125f, 0.25f);
    origin = Now();
    Start(group->Play());
    Run(1);
    // Only the start delay of 16 frames counts; the nextDelay of 8 is not added when there is no
    // step.
    EXPECT_EQ(trace, (Strings{"group end 16"}));
}

INSTANTIATE_TEST_SUITE_P(PlayTypes, EmptyGroupTest,
                         ::testing::Values(AsgPlayType::Serial, AsgPlayType::Parallel), [](const auto& info) {
                             // Names the test instances by play type instead of by index.
                             // GoogleTest wants these names unique and made of letters, digits or
                             // underscores.
                             return std::string(info.param == AsgPlayType::Serial ? "Serial" : "Parallel");
                         });

TEST_F(AnimationScriptGroupTest, BuilderGroupsRemoveThemselvesAndStepsReplayAfresh) {
    auto* go = engine::GameObject::Create("built");
    AnimationScriptGroupBuilder builder(go);
    builder.AddAs(nullptr);
    EXPECT_EQ(builder.GetNowAsCount(), 0);
    int starts = 0, ends = 0;
    auto* step =
        AnimationScriptCreator::ConvertAction(engine::GameObject::Create("act"), [&starts] { ++starts; });
    // Keeps the step after its first completion, because it is played a second time below.
    step->isNeedDestroy = false;
    step->OnEnd = [&ends] { ++ends; };
    auto* group = builder.Concurrence({step}).BuildComplete();
    Start(group->Play());
    // Read before the clock moves: the action completes inside Start, and the group is gone one
    // frame later.
    EXPECT_TRUE(group->IsCompleted);
    Run(kDt);
    EXPECT_EQ(go->GetComponent<AnimationScriptGroup>(), nullptr);
    // Played again alone, the step starts afresh and completes once more.
    Start(step->Play());
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
    // The callback refers to a local of this body, so it is dropped before that local goes out of
    // scope.
    step->OnEnd = nullptr;
}

}  // namespace
