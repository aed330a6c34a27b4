// Named animations of a view: the animator's keys, an animator state played to its end, and
// the particle trigger.
#include "ui_kit/views/art_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"

namespace {

using namespace ArtCore;

// Ends after `frames` steps, noting each step and its end; it yields a long wait every step to
// show that the animator does not wait for what an animation yields.
class CountingAnimation : public ArtAnimationBase {
public:
    engine::Routine Play(std::shared_ptr<IArtAnimatorContext>) override { return Run(frames, name, trace); }
    static engine::Routine Run(int frames, std::string name, std::vector<std::string>* trace) {
        for (int i = 0; i < frames; ++i) {
            trace->push_back(name + std::to_string(i));
            co_yield engine::WaitSeconds(100);
        }
        trace->push_back(name + " end");
    }
    int frames = 0;
    std::string name;
    std::vector<std::string>* trace = nullptr;
};

class ArtAnimationTest : public ::testing::Test {
protected:
    ~ArtAnimationTest() override { engine::tween::Tweens::Clear(); }
    CountingAnimation* Add(engine::GameObject* object, const std::string& key, const std::string& name,
                           int frames) {
        auto* a = object->AddComponent<CountingAnimation>();
        a->animationKey = key;
        a->name = name;
        a->frames = frames;
        a->trace = &trace;
        return a;
    }
    engine::RoutineHandle Play(ArtAnimator* animator, std::vector<std::string> keys) {
        return host->StartRoutine(
            animator->PlayAnimation(std::make_shared<ArtAnimatorContext>(), std::move(keys)));
    }

    engine::Engine engine;
    ArtView* host = engine::GameObject::Create("host")->AddComponent<ArtView>();
    std::vector<std::string> trace;
};

TEST_F(ArtAnimationTest, AKeysAnimationsRunSideBySideAndTheNextKeyWaitsForTheSlowest) {
    auto* object = engine::GameObject::Create("view");
    auto* animator = object->AddComponent<ArtAnimator>();
    Add(object, "show", "a", 1);
    Add(object, "show", "b", 3);
    Add(object, "idle", "c", 1);
    Add(object, "Show", "other", 1);  // keys are compared exactly

    // Before the animator has started it has collected nothing: nothing plays.
    auto early = Play(animator, {"show"});
    EXPECT_FALSE(early.Running());
    EXPECT_TRUE(trace.empty());
    engine.RunFrames(1);
    ASSERT_TRUE(animator->Collected());

    auto handle = Play(animator, {"show", "idle"});
    while (handle.Running()) {
        trace.push_back("|");
        engine.RunFrames(1);
    }
    // One step a frame each, started at once; "idle" only after b has ended.
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "|", "a end", "b1", "|", "b2", "|", "b end", "c0",
                                               "|", "c end"}));
}

TEST_F(ArtAnimationTest, AStateIsPlayedToItsEndEvenWhenThePreviousOneHadFinished) {
    auto controller = engine::anim::AnimatorController::LoadContent("Animations/PopupFrame.controller.json");
    auto* object = engine::GameObject::Create("popup");
    auto* animator = object->AddComponent<engine::anim::Animator>();
    animator->SetController(controller);
    animator->SetEventHandler("OnPulse", [](const std::string&) {});
    auto* hide = object->AddComponent<ArtAnimation>();
    hide->animator = animator;
    hide->stateName = "Hide";
    // The looping idle state has run for a few loops: its normalised time is past 1.
    engine.RunFrames(200, 1.0 / 64);
    ASSERT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);

    auto run = [&](ArtAnimation* animation) {
        auto handle = host->StartRoutine(animation->Play(nullptr));
        double seconds = 0;
        while (handle.Running() && seconds < 5) {
            engine.RunFrames(1, 1.0 / 64);
            seconds += 1.0 / 64;
        }
        return seconds;
    };
    // The hide clip lasts 0.3 s: the routine waits for it rather than ending on idle's time.
    const double hidden = run(hide);
    EXPECT_GE(hidden, 0.3);
    EXPECT_LT(hidden, 0.4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hide"));

    // Again from the finished hide state.
    EXPECT_GE(run(hide), 0.3);

    // No animator, or a state the animator does not have: it ends at once.
    auto* none = object->AddComponent<ArtAnimation>();
    none->stateName = "Hide";
    EXPECT_EQ(run(none), 0);
    none->animator = animator;
    none->stateName = "Missing";
    EXPECT_EQ(run(none), 0);
}

TEST_F(ArtAnimationTest, ATapPromptPlaysAFreshTweenEachTimeAndNeverCallsBack) {
    auto* prompt = engine::GameObject::Create("tap")->AddComponent<ArtTapToView>();
    float alpha = 0;
    int made = 0;
    prompt->showAni = [&] {
        ++made;
        alpha = 0;
        return engine::tween::To([&] { return alpha; }, [&](const float& a) { alpha = a; }, 1.0f, 0.2f);
    };
    bool called = false;
    prompt->PlayShowAni([&] { called = true; });
    engine.RunFrames(30, 0.02);
    EXPECT_FLOAT_EQ(alpha, 1);
    prompt->PlayShowAni([&] { called = true; });
    engine.RunFrames(2, 0.02);
    EXPECT_LT(alpha, 1) << "played again from its start";
    EXPECT_EQ(made, 2);
    engine.RunFrames(30, 0.02);
    EXPECT_FALSE(called);
    prompt->PlayHideAni();  // no hide tween: nothing to play
}

TEST_F(ArtAnimationTest, TheParticleTriggerRestartsTheEffectWheneverItsObjectIsShown) {
    auto* object = engine::GameObject::Create("effect");
    object->SetActive(false);
    auto* particles = object->AddComponent<engine::fx::ParticleSystem>();
    particles->Main().playOnAwake = false;
    object->AddComponent<ArtParticlePlay>();
    object->SetActive(true);
    EXPECT_TRUE(particles->IsPlaying());
    particles->Stop();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(particles->IsPlaying());
}

}  // namespace
