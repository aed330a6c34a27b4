// Playing an animator state and waiting for its end.
#include "ui_kit/animation/animator_extend.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/anim/string_hash.h"
#include "ui_kit/animation/tests/animation_fixture.h"

namespace {

using ArtView::Animation::AnimatorExtend;
using ArtView::Animation::AnimatorWaitForComplete;
using engine::anim::StringToHash;

class AnimatorExtendTest : public animation_testing::AnimationTest {
protected:
    AnimatorExtendTest() { animator->SetController(animation_testing::MakeController(0.25f)); }

    // Frames from now until the routine has ended.
    int FramesUntilEnd(engine::Routine routine) {
        auto handle = host->StartRoutine(std::move(routine));
        int frames = 0;
        while (handle.Running() && frames < 1000) {
            engine.Tick(animation_testing::kDt);
            ++frames;
        }
        return frames;
    }

    Host* host = MakeHost();
    engine::anim::Animator* animator =
        engine::GameObject::Create("card")->AddComponent<engine::anim::Animator>();
};

TEST_F(AnimatorExtendTest, WaitsOnePassOfTheState) {
    // "Loop" lasts 16 frames and loops: the wait ends after its first pass, one frame after the
    // play (the animator takes it at its next update).
    EXPECT_EQ(FramesUntilEnd(AnimatorExtend::PlayWaitForComplete(animator, "Loop")), 16);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    EXPECT_EQ(FramesUntilEnd(AnimatorExtend::PlayWaitForComplete(animator, StringToHash("Loop"), 0, 0.5f)),
              8);
}

TEST_F(AnimatorExtendTest, EndsWhenTheStateIsLeftEarly) {
    auto handle = host->StartRoutine(AnimatorExtend::PlayWaitForComplete(animator, "Loop"));
    animation_testing::AnimationTest::Run(0.125);
    ASSERT_TRUE(handle.Running());
    animator->Play("Idle");
    engine.Tick(animation_testing::kDt);
    EXPECT_FALSE(handle.Running());
}

TEST_F(AnimatorExtendTest, AStateTheAnimatorLacksEndsAtOnce) {
    // The one-frame wait after the play, then the wait's first test.
    EXPECT_EQ(FramesUntilEnd(AnimatorExtend::PlayWaitForComplete(animator, "Missing")), 2);
    AnimatorWaitForComplete nothing(animator, "", -1, 0);
    EXPECT_FALSE(nothing.keepWaiting());
}

TEST_F(AnimatorExtendTest, AFinishedStateBeforeTheNewOneDoesNotEndTheWait) {
    // "Show" is reached by a trigger with a 0.25 s fade: meanwhile the current state is still
    // the one that has finished. The wait holds for "Show" and then for its pass.
    animation_testing::AnimationTest::Run(1.5);
    ASSERT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    animator->SetTrigger("PlayFromAs");
    auto wait = std::make_shared<AnimatorWaitForComplete>(animator, "Show", 0, 0);
    engine.Tick(animation_testing::kDt);
    ASSERT_FALSE(wait->CorrectAnimationIsPlaying());
    EXPECT_TRUE(wait->keepWaiting());
    int frames = 1;
    while (wait->keepWaiting() && frames < 1000) {
        engine.Tick(animation_testing::kDt);
        ++frames;
    }
    EXPECT_GE(frames, 32);
    // A switched-off animator never arrives: the wait does not hold.
    animator->SetTrigger("PlayFromAs");
    auto idle = std::make_shared<AnimatorWaitForComplete>(animator, "Loop", 0, 0);
    animator->SetEnabled(false);
    EXPECT_FALSE(idle->keepWaiting());
}

}  // namespace
