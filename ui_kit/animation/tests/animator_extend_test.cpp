// Playing an animator state and waiting for its end.
#include "ui_kit/animation/animator_extend.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/anim/string_hash.h"
#include "ui_kit/animation/tests/animation_fixture.h"

namespace {

using ArtView::Animation::AnimatorExtend;
using ArtView::Animation::AnimatorWaitForComplete;
using engine::anim::AnimatorController;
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

    static engine::Routine Await(AnimatorWaitForComplete wait) { co_yield std::move(wait); }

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

TEST_F(AnimatorExtendTest, AWaitOnAStateThatIsNotCurrentEndsAtOnce) {
    // The packaged popup frame rests in "Idle"; "Show" and "Hide" come only by their triggers,
    // which nothing pulls here. A switched-off animator is no different.
    animator->SetController(AnimatorController::LoadContent("Animations/PopupFrame.controller.json"));
    engine.Tick(animation_testing::kDt);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    for (bool enabled : {true, false}) {
        animator->SetEnabled(enabled);
        for (const char* state : {"Show", "Hide"}) {
            SCOPED_TRACE(std::string(state) + (enabled ? "" : ", switched off"));
            EXPECT_FALSE(AnimatorWaitForComplete(animator, state, 0, 0).keepWaiting());
            EXPECT_FALSE(AnimatorWaitForComplete(animator, "", StringToHash(state), 0).keepWaiting());
            EXPECT_LE(FramesUntilEnd(Await(AnimatorWaitForComplete(animator, state, 0, 0))), 1);
        }
    }
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
