// The small view components: press feedback, the radial progress, the alpha group, the notice
// point, the particle players and the progress bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_kit/components/animator_callback.h"
#include "ui_kit/components/circle_progress.h"
#include "ui_kit/components/particle_callback.h"
#include "ui_kit/components/progress_bar.h"
#include "ui_kit/components/sprite_renderer_group.h"
#include "ui_kit/components/ui_button.h"
#include "ui_kit/components/ui_label_point.h"
#include "ui_kit/tests/act_recorder.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::Vector2;
using namespace Infrastructure::Component;

constexpr double Frame = 1 / 60.0;

// Shared base of the fixtures below. Coroutine state is global, so it is reset on both sides of
// each test, while the engine member is alive: after it is built and before it is destroyed.
// Callbacks append words to trace, which lets a test check their order as well as their number.
class ComponentsTest : public ::testing::Test {
protected:
    ComponentsTest() { QxFramework::CoroutineUtil::ResetForTests(); }
    ~ComponentsTest() override { QxFramework::CoroutineUtil::ResetForTests(); }

    engine::Engine engine;
    std::vector<std::string> trace;
};

class ButtonTest : public ComponentsTest {
protected:
    // Places one button under a canvas that receives pointer events, logs its three callbacks into
    // trace and runs a first frame so that the button has started before any press.
    ButtonTest() {
        auto* canvas = RectTransform::Create("Canvas");
        canvas->GetGameObject()->AddComponent<engine::ui::Canvas>();
        canvas->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* rt = RectTransform::Create("button", canvas->GetGameObject());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition(At);
        rt->SetSizeDelta({400, 400});
        // Has to be set before the frame at the end, which records the resting scale. A value
        // other than 1 shows that a press multiplies the resting scale and doesn't replace it.
        rt->localScale = {2, 2, 1};
        rt->GetGameObject()->AddComponent<engine::ui::Image>();
        button = rt->GetGameObject()->AddComponent<UiButton>();
        button->OnClickDown = [this](auto&) { trace.push_back("down"); };
        button->OnClickUp = [this](auto&) { trace.push_back("up"); };
        button->OnClick = [this](auto&) { trace.push_back("click"); };
        engine.Tick(Frame);  // starts: the resting scale is taken
    }

    float Scale() const { return button->GetTransform()->localScale.x; }

    // Serves both as the button's position and as the point where tests press, so the two can't
    // drift apart.
    static constexpr Vector2 At{540, 960};
    // Collects the acts that are reported during a test, so a test can check both that one was
    // sent and that none was.
    Corvane::UI::testing::ActRecorder acts;
    engine::ui::EventSystem* events = nullptr;
    UiButton* button = nullptr;
};

TEST_F(ButtonTest, APressShrinksTheButtonAndAReleaseSpringsItBackWithTheClickFeedback) {
    EXPECT_EQ(button->OrgScale, (engine::Vector3{2, 2, 1}));
    events->InjectPointerDown(At);
    engine.RunFrames(12, 0.01);  // 0.12 s
    // The press factor is 0.95 on every axis: 2 x 0.95 = 1.9 here and 1 x 0.95 = 0.95 for z below.
    EXPECT_NEAR(Scale(), 1.9f, 1e-4);
    EXPECT_NEAR(button->GetTransform()->localScale.z, 0.95f, 1e-4);
    events->InjectPointerUp(At);
    // 0.13 s is enough for the spring to settle back on the resting scale of 2, not on 1.
    engine.RunFrames(13, 0.01);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4);
    // The click comes after the up callback, and both belong to the same release.
    EXPECT_EQ(trace, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(button->EffectCount(), 1);
    ASSERT_EQ(acts.Acts().size(), 1u) << "the release reports a button click";
    EXPECT_EQ(acts.Acts()[0].type, ArtConst::ActType::ButtonClick);
    EXPECT_EQ(acts.Acts()[0].source, button);
}

// Feedback means the click effect and the reported act. A drag must cancel both, yet the release
// still has to restore the scale, or the button would stay shrunk after scrolling.
TEST_F(ButtonTest, AReleaseAfterADragGivesNoFeedbackButStillSpringsBack) {
    // A button in a list: the list takes the drag.
    button->GetGameObject()->Parent()->AddComponent<engine::ui::ScrollRect>();
    events->InjectPointerDown(At);
    engine.Tick(Frame);
    // The move is made in two steps with a frame after each, so the drag is under way before the
    // release arrives.
    events->InjectPointerMove({At.x + 150, At.y});
    engine.Tick(Frame);
    events->InjectPointerMove({At.x + 300, At.y});
    engine.Tick(Frame);
    events->InjectPointerUp({At.x + 300, At.y});
    engine.RunFrames(20, 0.01);
    EXPECT_EQ(button->EffectCount(), 0);
    EXPECT_TRUE(acts.Acts().empty());
    EXPECT_NEAR(Scale(), 2.0f, 1e-4);
}

TEST_F(ButtonTest, AButtonWithoutItsAnimationOrSoundOnlyCallsBack) {
    // Both switches are off together, so the test shows what remains without either: the three
    // callbacks in their usual order.
    button->needDefaultAnimation = false;
    button->needButtonClickSound = false;
    events->InjectPointerDown(At);
    events->InjectPointerUp(At);
    engine.RunFrames(20, 0.01);
    // Exact equality is right here, since no animation may write the scale at all; the tests above
    // need a tolerance.
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_EQ(button->EffectCount(), 0);
    EXPECT_TRUE(acts.Acts().empty());
    EXPECT_EQ(trace, (std::vector<std::string>{"down", "up", "click"}));
}

class CircleTest : public ComponentsTest {
protected:
    // Puts the component on the same object as its filled image, with the light as a child, and
    // wires both by hand before the first run.
    CircleTest() {
        auto* go = RectTransform::Create("circle")->GetGameObject();
        fill = go->AddComponent<engine::ui::Image>();
        // The fill amount only shapes the drawing of a filled image, so the type is set along with
        // it.
        fill->SetType(engine::ui::Image::Type::Filled);
        light = engine::GameObject::Create("light", go)->GetTransform();
        circle = go->AddComponent<CircleProgress>();
        circle->progress = fill;
        circle->lightTransform = light;
    }

    // Steps frames until the run calls back; the number of frames it took.
    int RunToEnd(float value) {
        // A run that calls back inside UpdateProgress gives 0, since no frame is stepped then.
        bool done = false;
        circle->UpdateProgress(value, [&done] { done = true; });
        int frames = 0;
        // The cap keeps a run that never calls back from hanging the test; it then returns 200,
        // which no expected count matches.
        while (!done && frames < 200) {
            engine.Tick(Frame);
            ++frames;
        }
        return frames;
    }

    engine::ui::Image* fill = nullptr;
    engine::Transform* light = nullptr;
    CircleProgress* circle = nullptr;
};

TEST_F(CircleTest, HalfATurnRunsTwentyTwoFramesAndStopsAtOneEightyDegrees) {
    std::vector<int> angles;
    circle->UpdateProgress(0.5f, nullptr);
    // Read before any tick, so the first entry holds the step that UpdateProgress makes itself;
    // entry i then follows the i-th tick.
    angles.push_back(circle->Angle());
    for (int i = 0; i < 25; ++i) {
        engine.Tick(Frame);
        angles.push_back(circle->Angle());
    }
    // The division is a whole-number one: 180 / 22 = 8, plus 1 gives 9 degrees a step.
    EXPECT_EQ(angles.front(), 9) << "the first step runs at once: 180 / 22 + 1";
    // At one step a frame, entry 20 is the twenty-first step and would reach 21 x 9 = 189 without
    // the clamp. Rounding the step up makes the angle arrive early, so the remaining frames just
    // hold 180.
    EXPECT_EQ(angles[20], 180) << "the clamp decides the last frames";
    EXPECT_EQ(angles.back(), 180);
    EXPECT_EQ(light->localRotation, -90);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 1e-6);
    EXPECT_EQ(circle->SpriteCenter(), (Vector2{0.5f, 0.5f}));
}

TEST_F(CircleTest, AFullTurnTakesFortyFourFrames) {
    // Twice the 22 frames of a half turn: the length of a run grows with the angle to cover, so
    // the speed stays about the same.
    EXPECT_EQ(RunToEnd(1.0f), 44);
}

TEST_F(CircleTest, AValueBelowTheShownOneRestartsFromZero) {
    // Leaves the circle at 180 degrees. Running backwards from there would keep the angle well
    // above 20 after one step.
    RunToEnd(0.5f);
    circle->UpdateProgress(0.3f, nullptr);
    EXPECT_LT(circle->Angle(), 20) << "restarted from zero, one step in";
    engine.RunFrames(20, Frame);
    // 0.3 of a full turn is 0.3 x 360 = 108 degrees, and twenty frames are more than this short
    // run needs.
    EXPECT_EQ(circle->Angle(), 108);
}

TEST_F(CircleTest, TheSameValueCallsBackAtOnceWithoutAnimating) {
    RunToEnd(0.5f);
    bool done = false;
    circle->UpdateProgress(0.5f, [&done] { done = true; });
    // No frame has run since the call, so the callback must have fired inside UpdateProgress.
    // Callers that wait for it are not left hanging when there is nothing to animate.
    EXPECT_TRUE(done);
    EXPECT_EQ(circle->Angle(), 180);
}

TEST_F(ComponentsTest, TheGroupFollowsItsLeadersAlphaAndKeepsTheirColours) {
    auto* leader = RectTransform::Create("leader")->GetGameObject();
    auto* image = leader->AddComponent<engine::ui::Image>();
    // The leader starts transparent while its followers are opaque, so a group that copied the
    // alpha on its first frame would be caught by the check after the tick.
    image->SetColor({1, 1, 1, 0});
    auto* sprite = RectTransform::Create("sprite")->GetGameObject()->AddComponent<engine::ui::Image>();
    sprite->SetColor({1, 0, 0, 1});
    auto* label = RectTransform::Create("label")->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetColor({0, 1, 0, 1});
    auto* gone = RectTransform::Create("gone")->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* group = leader->AddComponent<SpriteRendererGroup>();
    group->spriteRenderers = {sprite, gone};
    group->textMeshes = {label};
    // The entry stays in the group's list after its object is destroyed, so both following frames
    // also show that the group copes with a dead member.
    engine::Object::Destroy(gone->GetGameObject());
    engine.Tick(Frame);
    EXPECT_EQ(sprite->GetColor().a, 1) << "a leader that stays at 0 changes nothing";

    // Only now does the leader's alpha change, from 0 to 0.4. The followers take the new alpha and
    // keep their own red and green.
    image->SetColor({1, 1, 1, 0.4f});
    engine.Tick(Frame);
    EXPECT_EQ(sprite->GetColor(), (engine::ui::Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(label->GetColor(), (engine::ui::Color{0, 1, 0, 0.4f}));
}

TEST_F(ComponentsTest, ALabelPointShownRedThenGreenShowsOnlyTheGreenWithTheSecondText) {
    auto* point = engine::GameObject::Create("point");
    auto* labels = point->AddComponent<UiLabelPoint>();
    labels->greenGo = RectTransform::Create("green", point)->GetGameObject();
    labels->redGo = RectTransform::Create("red", point)->GetGameObject();
    labels->greenText = labels->greenGo->AddComponent<engine::ui::Text>();
    labels->redText = labels->redGo->AddComponent<engine::ui::Text>();
    // Hides the whole object and not just its two halves, so each Show call has to switch the
    // parent back on as well.
    labels->HidePoint();
    EXPECT_FALSE(point->ActiveSelf());
    labels->ShowRedPoint("3");
    // Called without hiding in between: showing one colour must itself switch the other off.
    labels->ShowGreenPoint("New");
    EXPECT_TRUE(point->ActiveSelf());
    EXPECT_TRUE(labels->greenGo->ActiveSelf());
    EXPECT_FALSE(labels->redGo->ActiveSelf());
    EXPECT_EQ(labels->greenText->GetText(), "New");
}

TEST_F(ComponentsTest, TheAnimationEndCallsTheGivenCallback) {
    auto* callback = engine::GameObject::Create("anim")->AddComponent<AnimatorCallback>();
    // The animation may end before anyone has called Init, so a finish without a callback has to
    // pass quietly.
    callback->FinishCallback();  // none set
    int calls = 0;
    callback->Init([&calls] { ++calls; });
    callback->FinishCallback();
    EXPECT_EQ(calls, 1);
}

// Tests here stop the particle system themselves and don't wait for it to run out. The callbacks
// are expected inside that Stop call, so no frames are stepped.
class ParticlesTest : public ComponentsTest {
protected:
    // A burst that lives 0.2 s and ends by itself.
    static engine::fx::ParticleSystem* MakeBurst(engine::GameObject* go) {
        auto* ps = go->AddComponent<engine::fx::ParticleSystem>();
        ps->Main().duration = 0.1f;
        ps->Main().loop = false;
        // Keeps the effect still until the component under test plays it.
        ps->Main().playOnAwake = false;
        ps->Main().startLifetime = {0.2f, 0.2f};
        return ps;
    }
};

TEST_F(ParticlesTest, OneShotCallbacksRunOnceAndTheLoopCallbackAtEveryStop) {
    auto* go = engine::GameObject::Create("fx");
    auto* ps = MakeBurst(go);
    auto* callback = go->AddComponent<Particles::ParticleCallback>();
    // With one argument the callback is the loop one, which stays set through later Play calls and
    // stops.
    callback->Play([this] { trace.push_back("loop"); });
    // Two arguments set the one-shot pair. On the stop the second one runs first, then the first,
    // and the loop callback last.
    callback->Play([this] { trace.push_back("stopped"); }, [this] { trace.push_back("callback"); });
    ps->Stop(engine::fx::ParticleSystemStopBehavior::StopEmittingAndClear);
    // Null callbacks are accepted. The earlier one-shots were used up by the first stop, so the
    // second stop adds just one more "loop" to the trace.
    callback->Play(nullptr, nullptr);
    ps->Stop(engine::fx::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(trace, (std::vector<std::string>{"callback", "stopped", "loop", "loop"}));
}

TEST_F(ParticlesTest, AViewCallsBackBeforeItHidesItself) {
    auto* go = engine::GameObject::Create("view");
    auto* ps = MakeBurst(go);
    auto* view = go->AddComponent<Particles::ParticleView>();
    view->particleCallback = go->AddComponent<Particles::ParticleCallback>();
    // The active state is read inside the callback, since after Stop returns the object is hidden
    // either way and the order could no longer be told.
    view->Play([this, go] { trace.push_back(go->ActiveSelf() ? "called while shown" : "called hidden"); });
    ps->Stop(engine::fx::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(trace, (std::vector<std::string>{"called while shown"}));
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(ParticlesTest, AStateWithoutAnEffectCallsBackAtOnceAndShowsNothing) {
    auto* view = engine::GameObject::Create("states")->AddComponent<Particles::StateParticleView>();
    auto* effect = engine::GameObject::Create("state0", view->GetGameObject());
    auto* ps = MakeBurst(effect);
    // Hidden first, so that its active state later shows whether Play switched it on.
    effect->SetActive(false);
    // The list is indexed by state and holds an entry for state 0 alone. State 3 lies past its
    // end, which is the case of a state without an effect.
    view->particleCallback = {effect->AddComponent<Particles::ParticleCallback>()};
    view->Play(3, [this] { trace.push_back("at once"); });
    EXPECT_EQ(trace, (std::vector<std::string>{"at once"}));
    EXPECT_FALSE(effect->ActiveSelf());

    // State 0 does have an effect, so the callback now waits for the stop, after which both the
    // effect and the view's own object are hidden.
    view->Play(0, [this] { trace.push_back("ended"); });
    EXPECT_TRUE(effect->ActiveSelf());
    ps->Stop(engine::fx::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(trace.back(), "ended");
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

TEST_F(ComponentsTest, TheBarLabelsTruncatedPercentsAndFillsItsShareOfTheBackground) {
    auto* root = RectTransform::Create("bar");
    auto* bar = root->GetGameObject()->AddComponent<Infrastructure::Component::Progress::ProgressBar>();
    bar->bg = RectTransform::Create("bg", root->GetGameObject());
    bar->bg->SetSizeDelta({400, 40});
    bar->fg = RectTransform::Create("fg", root->GetGameObject());
    // The width of 10 is a dummy that the bar must overwrite; the height of 30 differs from the
    // background's 40 to show that it is kept.
    bar->fg->SetSizeDelta({10, 30});
    bar->progressText = RectTransform::Create("text", root->GetGameObject())
                            ->GetGameObject()
                            ->AddComponent<engine::ui::Text>();
    bool finished = false;
    // 99.9 percent is cut to 99 and not rounded to 100, so the label doesn't claim completion
    // early. The fill isn't truncated: 400 x 0.999 = 399.6. The callback runs before the call
    // returns, as no frame is stepped.
    bar->SetBarProgress(0.999f, [&finished] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(bar->progressText->GetText(), "99%");
    EXPECT_NEAR(bar->fg->Size().x, 399.6f, 1e-3);
    EXPECT_EQ(bar->fg->Size().y, 30);
    // The lower end of the range, with a null callback, which must be accepted.
    bar->SetBarProgress(0, nullptr);
    EXPECT_EQ(bar->progressText->GetText(), "0%");
    EXPECT_EQ(bar->fg->Size().x, 0);
}

}  // namespace
