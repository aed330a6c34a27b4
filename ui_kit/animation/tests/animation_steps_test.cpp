// The general steps: animator triggers, tween components and moves, particle systems and waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_kit/animation/animation_script_collect.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/animation_script_steps.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/animation/tests/animation_fixture.h"
#include "ui_kit/animation/transform_space.h"

namespace {

using namespace Corvane::AnimationScript;
using namespace Corvane::AnimationScript::Base;
using Infrastructure::Animation::DoTween::DoTweenAnimation;
using Infrastructure::Animation::DoTween::DoTweenAnimationExtension;
using Strings = std::vector<std::string>;
using animation_testing::kDt;

// Plays each kind of general step against the engine object it drives, and checks both the effect
// on that object and the frame in which the step ends. Steps come either from the creator or as
// components added and filled in by hand; Traced hooks the ones whose timing matters into the
// shared trace. Start runs a step up to its first wait, so a step with nothing to wait for is
// complete when Start returns. Tests that use one object for several plays clear the trace and set
// origin anew in between.
class AnimationStepsTest : public animation_testing::AnimationTest {
protected:
    // Each call makes a new game object, but the animators of one test share the controller and
    // with it the clips.
    engine::anim::Animator* MakeAnimator() {
        auto* animator = engine::GameObject::Create("animated")->AddComponent<engine::anim::Animator>();
        animator->SetController(controller);
        return animator;
    }
    std::shared_ptr<engine::anim::AnimatorController> controller = animation_testing::MakeController();
};

TEST_F(AnimationStepsTest, AnimatorStepCompletesByTimerOrHoldsUntilSkipped) {
    auto* animator = MakeAnimator();
    auto* timed = Traced(AnimationScriptCreator::ConvertAnimator(animator, "PlayFromAs", 0.5f), "timed");
    // Steps from the creator are marked to remove themselves on completion, so a test must not
    // read such a step once it has completed and frames have passed.
    EXPECT_TRUE(timed->isNeedDestroy);
    origin = Now();
    Start(timed->Play());
    EXPECT_FALSE(timed->CanSkip());
    EXPECT_FALSE(timed->CanWait());
    Run(0.25);
    // The trigger was taken: the animator shows the state it leads to.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    Run(0.5);
    EXPECT_EQ(trace, (Strings{"timed play 0", "timed end 32"}));

    // A negative duration means no timer: the step stays open through the 128 frames below, until
    // it is passed by hand.
    auto* looping = Traced(AnimationScriptCreator::ConvertAnimator(animator, "PlayFromAs", -1), "loop");
    trace.clear();
    origin = Now();
    Start(looping->Play());
    Run(2);
    EXPECT_EQ(trace, (Strings{"loop play 0"}));
    EXPECT_TRUE(looping->CanSkip());
    // Ends the held step at once, within this call, and switches the animator off with it.
    looping->Continue();
    EXPECT_FALSE(animator->Enabled());
    EXPECT_EQ(trace.back(), "loop end 128");
}

TEST_F(AnimationStepsTest, AddedClipEventsReachTheStepUntilCleared) {
    auto* animator = MakeAnimator();
    auto* other = MakeAnimator();
    auto* step = animator->GetGameObject()->AddComponent<Component::AnimationScriptAnimator>();
    step->animator = animator;
    step->isCycle = true;
    std::vector<std::string> heard;
    step->OnAnimationEvent = [&heard](const std::string& name) { heard.push_back(name); };
    step->AddAnimationClipEvent("Show", "half", 0.25f);
    // A clip name the controller does not know adds no entry, so the dictionary holds one event
    // and not two.
    step->AddAnimationClipEvent("NoSuchClip", "never", 0.1f);
    EXPECT_EQ(step->_animationClipEventDic.size(), 1u);
    Start(step->Play());
    // The clip is shared through the controller, so its event exists for both animators; heard
    // must still get one entry and not two.
    other->SetTrigger("PlayFromAs");  // the same clip on another animator fires nothing here
    Run(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"half"}));
    step->ClearAllAddEvent();
    EXPECT_TRUE(step->_animationClipEventDic.empty());
    // Plays the same state again past the 0.25 s mark. The count staying at 1 shows that the event
    // is off the clip and not merely out of the dictionary.
    animator->SetTrigger("PlayFromAs");
    Run(0.5);
    EXPECT_EQ(heard.size(), 1u);
    // The callback holds a reference to the local list, so it is let go before the list is.
    step->OnAnimationEvent = nullptr;
}

// Covers four kinds of missing target: a destroyed animator, a tween and a particle system that
// were never assigned, and a system on an inactive object. A group waits for its steps, so a step
// that held here would block everything after it.
TEST_F(AnimationStepsTest, StepsWithoutTheirTargetCompleteAtOnce) {
    auto* go = engine::GameObject::Create("empty");
    auto* animatorStep = AnimationScriptCreator::ConvertAnimator(MakeAnimator(), "PlayFromAs", -1);
    // Only the animator component is destroyed, not its game object. The step was made with -1 and
    // would hold for ever if it still had its animator.
    engine::Object::Destroy(animatorStep->animator.Get());
    auto* tweenStep = go->AddComponent<Component::AnimationScriptDoTween>();
    auto* particleStep = go->AddComponent<Component::AnimationScriptParticle>();
    auto* hidden = engine::GameObject::Create("hidden");
    auto* system = hidden->AddComponent<engine::fx::ParticleSystem>();
    auto* hiddenParticle = AnimationScriptCreator::ConvertParticle(system);
    // One frame lets the destroy go through and lets the hidden object live while active before it
    // is switched off.
    Run(kDt);
    hidden->SetActive(false);
    for (AnimationScriptBase* step :
         std::vector<AnimationScriptBase*>{animatorStep, tweenStep, particleStep, hiddenParticle}) {
        Start(step->Play());
        // Checked without moving the clock, so completing one frame later would fail.
        EXPECT_TRUE(step->IsCompleted);
    }
}

TEST_F(AnimationStepsTest, ParticleStepLoopsUntilSkippedOrEndsAfterItsDuration) {
    auto* go = engine::GameObject::Create("fx");
    auto* system = go->AddComponent<engine::fx::ParticleSystem>();
    // Keeps the system from starting by itself, so that it is the step that sets it going.
    system->Main().playOnAwake = false;
    auto* looping = Traced(AnimationScriptCreator::ConvertParticle(system), "loop");
    origin = Now();
    Start(looping->Play());
    Run(1);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(looping->CanSkip());
    looping->Skip();
    // A skip stops the emission; the check says nothing about particles already in the air.
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(trace, (Strings{"loop play 0", "loop end 64"}));

    system->Main().loop = false;
    // The step takes its length from the system when that does not loop: 0.5 s is 32 frames. Such
    // a step ends by itself and so cannot be skipped.
    system->Main().duration = 0.5f;
    auto* once = Traced(AnimationScriptCreator::ConvertParticle(system), "once");
    trace.clear();
    origin = Now();
    Start(once->Play());
    EXPECT_FALSE(once->CanSkip());
    Run(1);
    EXPECT_EQ(trace, (Strings{"once play 0", "once end 32"}));
}

// The points are given in world space, while the tween moves the local position, so the step has
// to convert them.
TEST_F(AnimationStepsTest, LocalMoveStartsRelativeToTheTweenComponentsParent) {
    auto* parent = engine::GameObject::Create("parent");
    parent->GetTransform()->localPosition = {100, 50, 0};
    auto* marker = engine::GameObject::Create("marker", parent);
    auto* tween = marker->AddComponent<DoTweenAnimation>();
    tween->duration = 0.5f;
    tween->easeType = engine::tween::Ease::Linear;
    auto* move = Traced(AnimationScriptCreator::ConvertDoTween(tween, {110, 50, 0}, {130, 70, 0}), "move");
    // Has to be set before Play, which places the marker at its start.
    move->isLocalMove = true;
    origin = Now();
    Start(move->Play());
    // The parent stands at (100, 50), so the start (110, 50) becomes (10, 0) in its space, and the
    // end (130, 70) becomes (30, 20).
    EXPECT_EQ(marker->GetTransform()->localPosition, (engine::Vector3{10, 0, 0}));
    Run(0.25);
    // Half the time with linear ease is half the way: 10 + 0.5 x 20 = 20.
    EXPECT_NEAR(marker->GetTransform()->localPosition.x, 20, 1e-3);
    Run(0.5);
    EXPECT_EQ(marker->GetTransform()->localPosition, (engine::Vector3{30, 20, 0}));
    EXPECT_EQ(WorldPosition(marker->GetTransform()), (engine::Vector3{130, 70, 0}));
    EXPECT_EQ(trace, (Strings{"move play 0", "move end 32"}));
}

TEST_F(AnimationStepsTest, MoveFromWhereTheObjectIsAndByADelta) {
    auto* go = engine::GameObject::Create("coin");
    go->GetTransform()->localPosition = {5, 5, 0};
    auto* tween = go->AddComponent<DoTweenAnimation>();
    tween->animationType = Infrastructure::Animation::DoTween::DoTweenAnimationType::Move;
    tween->duration = 0.25f;
    // Without a start point the move begins where the object is, here at (5, 5).
    auto* fly = AnimationScriptCreator::ConvertDoTween(tween, {40, 0, 0});
    // The reference turns false once its target is destroyed. It is taken before Play because the
    // plain pointer may not be used after the step has removed itself.
    engine::Ref<AnimationScriptBase> flying = fly;
    Start(fly->Play());
    Run(0.5);
    EXPECT_EQ(go->GetTransform()->localPosition, (engine::Vector3{40, 0, 0}));
    // Completed, it removed itself.
    EXPECT_FALSE(flying);

    // The same tween component is used again, now for a local move; its duration of 0.25 s stays.
    tween->animationType = Infrastructure::Animation::DoTween::DoTweenAnimationType::LocalMove;
    auto* delta = go->AddComponent<Component::AnimationScriptMoveDeltaDoTween>();
    delta->doAni = tween;
    // A distance and not a target: from (40, 0) the object ends at (40, 10).
    delta->dirPos = {0, 10, 0};
    Start(delta->Play());
    Run(0.5);
    EXPECT_EQ(go->GetTransform()->localPosition, (engine::Vector3{40, 10, 0}));
    EXPECT_TRUE(delta->IsCompleted);
}

TEST_F(AnimationStepsTest, TweenPlayRestartsFromTheStartAndStopPausesOrKills) {
    auto* go = engine::GameObject::Create("panel");
    auto* tween = go->AddComponent<DoTweenAnimation>();
    tween->endValueV3 = {64, 0, 0};
    tween->duration = 1;
    tween->delay = 0.25f;
    tween->easeType = engine::tween::Ease::Linear;
    DoTweenAnimationExtension::Play(tween, false);
    // 48 frames, of which 16 are the delay. The other 32 cover half of the second, so x is half of
    // 64.
    Run(0.75);  // 0.5 s past the delay
    EXPECT_NEAR(go->GetTransform()->localPosition.x, 32, 1e-3);
    // With false the tween is only paused: the object stays where it is and does not jump to
    // either end.
    DoTweenAnimationExtension::Stop(tween, false);
    Run(0.25);
    EXPECT_NEAR(go->GetTransform()->localPosition.x, 32, 1e-3);
    // Played again, it starts over, its delay included, instead of resuming.
    DoTweenAnimationExtension::Play(tween, false);
    Run(kDt);
    // Still within the delay, yet x is already back at 0, so the restart resets the position at
    // once.
    EXPECT_NEAR(go->GetTransform()->localPosition.x, 0, 1e-3);
    Run(0.5);
    // 33 frames have passed since the restart, 16 of them delay. At one unit a frame x is about
    // 17, which the tolerance of 1.1 takes in.
    EXPECT_NEAR(go->GetTransform()->localPosition.x, 16, 1.1);
    DoTweenAnimationExtension::Stop(tween, true);
    // With true the tween is killed and not kept for a later play.
    EXPECT_FALSE(tween->HasTween());
    // Stop and Play both accept a null component and do nothing, so callers need not check first.
    DoTweenAnimationExtension::Stop(nullptr, true);
    DoTweenAnimationExtension::Play(nullptr, true);
}

// A UI object moves by its rect (the drawn place), and a fade drives its graphic's alpha.
TEST_F(AnimationStepsTest, TweenMovesAUiObjectsRectAndFadesItsGraphic) {
    auto* parent = engine::ui::RectTransform::Create("parent");
    parent->SetSizeDelta({100, 100});
    auto* rect = engine::ui::RectTransform::Create("icon", parent->GetGameObject());
    auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* move = rect->GetGameObject()->AddComponent<DoTweenAnimation>();
    move->endValueV3 = {30, -20, 0};
    move->duration = 0.5f;
    // A second tween component on the same object: the move and the fade run side by side, each
    // with its own target value.
    auto* fade = rect->GetGameObject()->AddComponent<DoTweenAnimation>();
    fade->animationType = Infrastructure::Animation::DoTween::DoTweenAnimationType::Fade;
    fade->endValueFloat = 0.25f;
    fade->duration = 0.5f;
    DoTweenAnimationExtension::Play(move, true);
    DoTweenAnimationExtension::Play(fade, true);
    // 0.6 s leaves some frames beyond the 0.5 s of both tweens, so the final values are read.
    Run(0.6);
    EXPECT_NEAR(rect->LocalPosition().x, 30, 1e-3);
    EXPECT_NEAR(rect->LocalPosition().y, -20, 1e-3);
    EXPECT_NEAR(image->GetColor().a, 0.25f, 1e-4);
    // The fade changes alpha only; the colour itself stays.
    EXPECT_FLOAT_EQ(image->GetColor().r, 1);
}

TEST_F(AnimationStepsTest, CreateStepPlaysACopysGroupAndRemovesTheCopyAtItsEnd) {
    auto* holder = engine::GameObject::Create("holder");
    auto* create = Traced(holder->AddComponent<SampleScript::AnimationScriptGameObjectCreate>(), "create");
    int made = 0;
    // The step calls this with its own object as the parent and owns the copy from then on.
    create->go = [&made](engine::GameObject* parent) {
        ++made;
        auto* copy = engine::GameObject::Create("copy", parent);
        // The copy starts inactive, so it is the step that has to switch it on before its group
        // can play.
        copy->SetActive(false);
        auto* wait = copy->AddComponent<Component::AnimationScriptWait>();
        wait->timeOut = 0.25f;
        // Adding the wait through the builder is enough to put a group on the copy, which the step
        // then finds and plays.
        Base::AnimationScriptGroupBuilder(copy).AddAs(wait);
        return copy;
    };
    origin = Now();
    Start(create->Play());
    ASSERT_NE(create->CreatedObject(), nullptr);
    // Taken while the copy is alive, so that its removal can be seen after the run.
    engine::Ref<engine::GameObject> copy = create->CreatedObject();
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    Run(0.5);
    // The create step lasts as long as the copy's group: the wait of 0.25 s, 16 frames.
    EXPECT_EQ(trace, (Strings{"create play 0", "create end 16"}));
    EXPECT_FALSE(copy);

    // A copy without a group ends the step at once.
    create->go = [](engine::GameObject* parent) { return engine::GameObject::Create("bare", parent); };
    Start(create->Play());
    EXPECT_TRUE(create->IsCompleted);
    // Still 1: the second play used the new factory and not a remembered one.
    EXPECT_EQ(made, 1);
    create->go = nullptr;
}

TEST_F(AnimationStepsTest, SampleStepsActHideAndDestroy) {
    int calls = 0;
    auto* act =
        AnimationScriptCreator::ConvertAction(engine::GameObject::Create("act"), [&calls] { ++calls; });
    Start(act->Play());
    EXPECT_EQ(calls, 1);
    // The action runs and the step completes inside Start, with no frame in between.
    EXPECT_TRUE(act->IsCompleted);

    auto* hiddenGo = engine::GameObject::Create("hide");
    auto* hide = hiddenGo->AddComponent<SampleScript::AnimationScriptGameObjectActive>();
    hide->showActive = false;
    Start(hide->Play());
    EXPECT_FALSE(hiddenGo->ActiveInHierarchy());
    // The step switches off its own object and must still complete, or a group would wait for it
    // without end.
    EXPECT_TRUE(hide->IsCompleted);

    // An ordinary play keeps the object; a kill takes it.
    auto* keptGo = engine::GameObject::Create("kept");
    auto* kept = keptGo->AddComponent<SampleScript::AnimationScriptGameObjectDestroy>();
    Start(kept->Play());
    auto* goneGo = engine::GameObject::Create("gone");
    engine::Ref<engine::GameObject> gone = goneGo;
    // Killed without ever having been played, and the object still goes.
    goneGo->AddComponent<SampleScript::AnimationScriptGameObjectDestroy>()->Kill();
    Run(kDt);
    EXPECT_TRUE(kept->IsCompleted);
    // Checks that no destroy is queued either, which a look at the object alone could miss.
    EXPECT_FALSE(keptGo->DestroyPending());
    EXPECT_FALSE(gone);
}

// The step's end comes from the skeleton's completion event and not from a timer of its own.
TEST_F(AnimationStepsTest, SkeletonStepCompletesAtItsAnimationsFirstCompletion) {
    auto* go = engine::GameObject::Create("lead");
    auto* skeleton = go->AddComponent<engine::fx::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::fx::SkeletonData::Parse(
        R"({"animations": [{"name": "appear", "duration": 0.5}, {"name": "idle", "duration": 0.25}]})",
        "lead.json"));
    auto* step = Traced(go->AddComponent<Component::AnimationScriptSkeleton>(), "appear");
    step->skeletonAnimation = skeleton;
    step->animationName = "appear";
    origin = Now();
    Start(step->Play());
    EXPECT_EQ(skeleton->AnimationName(), "appear");
    Run(1);
    // An assertion and not an expectation, because the lines below index the second entry.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], "appear play 0");
    // The frame number is cut out of the entry and compared with a tolerance of one, since the
    // completion of 0.5 s may be noticed a frame to either side of 32.
    EXPECT_NEAR(std::stoi(trace[1].substr(std::string("appear end ").size())), 32, 1);
    // Later completions of its state do not reach the completed step.
    skeleton->SetLoop(true);
    skeleton->SetAnimationName("appear");
    // The animation lasts 0.5 s, so it completes again within this second. A step still listening
    // would add another entry.
    Run(1);
    EXPECT_EQ(trace.size(), 2u);
}

// An event's collect plug-in with its double-reward rule, as a module puts it under the
// bootstrap root.
struct CollectPlugin : engine::Behaviour,
                       ArtTile::Outlet::IArtTileHomeActivityCollectPlugin,
                       ArtTile::Outlet::IArtTileDoubleBuffPlugin {
    // The id can be changed, so that one plugin can stand first for another event and then for the
    // one whose buff counts.
    std::int32_t ActivityId() const override { return id; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override {
        return ArtTile::Outlet::ArtTileHomeActivityLocation::Right;
    }
    std::int32_t LocationIndex() const override { return 0; }
    float Interval() const override { return 0; }
    // Load and Play end at once without calling their callbacks; the collect step is tested for
    // its use of the buff, not for these.
    engine::Routine Load(std::function<void()>) override { co_return; }
    engine::Routine Play(float, std::function<void()>) override { co_return; }
    std::int32_t GetCollectNumber() override { return 3; }
    bool DoubleBuffState() const override { return buff; }
    void SetDoubleBuffState(bool state) override { buff = state; }
    // With the buff on, the base count of 3 becomes 6; otherwise it is handed back as it is.
    std::int32_t CalculateDoubleBuffCollect(std::int32_t n) override { return buff ? 2 * n : n; }
    std::int32_t GetBaseCollectNumber() override { return 3; }
    std::int32_t id = 70;
    bool buff = false;
};

TEST_F(AnimationStepsTest, CollectStepWaitsForTheCollectStateUnlessTheRewardIsDoubled) {
    // The plugin sits on the global bootstrap root and not on the step's object; nothing hands it
    // to the step.
    auto* plugin = Corvane::Assets::Bootstrap::RootObject()->AddComponent<CollectPlugin>();
    plugin->buff = true;
    plugin->id = 71;  // another event's buff does not count
    auto* animator = MakeAnimator();
    auto* step =
        Traced(animator->GetGameObject()->AddComponent<Component::AnimationScriptIEnumerator>(), "collect");
    step->animator = animator;
    origin = Now();
    Start(step->Play());
    Run(0.25);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("collect"));
    Run(0.5);
    EXPECT_EQ(trace, (Strings{"collect play 0", "collect end 32"}));
    // The plain path adds nothing below the animator's object, so no view for a doubled count was
    // made.
    EXPECT_EQ(animator->GetGameObject()->ChildCount(), 0u);

    // With the golden treasure's buff on, the doubled count is shown after completeTime; a view
    // that cannot be opened (no asset service here) ends the step instead of holding it.
    plugin->id = 70;
    // Differs from the 0.5 s of the first run, so the end at frame 16 below shows that this time
    // was used and not the length of the collect state.
    step->completeTime = 0.25f;
    trace.clear();
    origin = Now();
    Start(step->Play());
    Run(0.5);
    EXPECT_EQ(trace, (Strings{"collect play 0", "collect end 16"}));
}

}  // namespace
