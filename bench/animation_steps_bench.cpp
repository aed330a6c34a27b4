// Animation steps in flight: one headless frame with 200 steps running at once in a parallel
// group (a third moving markers with tween components, a third counting progress labels up, a
// third growing title letters in; then 200 of each kind alone), and the start and end of a serial group of
// 200 steps that complete at once. The target for the frame is well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/animation_script_progress.h"
#include "ui_kit/animation/animation_script_text.h"

namespace {

using namespace Corvane::AnimationScript;
using QxFramework::CoroutineUtil;

constexpr int kSteps = 200;

engine::ui::Text* Label(engine::GameObject* canvas, const std::string& text) {
    auto* rt = engine::ui::RectTransform::Create("label", canvas);
    rt->SetSizeDelta({300, 40});
    auto* label = rt->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetFontSize(20);
    label->SetText(text);
    return label;
}

// kind 0: a third of each; 1: tween moves only; 2: progress labels only; 3: rising titles only.
Base::AnimationScriptGroup* BuildRunning(engine::GameObject* canvas, int kind) {
    Base::AnimationScriptGroupBuilder builder(engine::GameObject::Create("group"));
    for (int i = 0; i < kSteps; ++i) {
        const int which = kind == 0 ? i % 3 : kind - 1;
        if (which == 0) {
            auto* marker = engine::GameObject::Create("marker");
            auto* tween = marker->AddComponent<Component::DoTweenAnimation>();
            tween->duration = 1e6f;
            builder.AddAs(Base::AnimationScriptCreator::ConvertDoTween(tween, {0, 0, 0}, {500, 300, 0}));
        } else if (which == 1) {
            auto* label = Label(canvas, "0/1000000");
            auto* step = label->GetGameObject()->AddComponent<ProgressBar::AnimationScriptProgress>();
            step->progressText = label;
            step->wholeDuration = 1e6f;
            step->SetProgressInfo(0, 1000000, 1000000, std::nullopt);
            builder.AddAs(step);
        } else {
            auto* label = Label(canvas, "Congratulations!");
            auto* step = label->GetGameObject()->AddComponent<TextMeshPro::AnimationScriptTextArise>();
            step->tmpText = label;
            step->nextDelay = 1e4f;
            step->oneWordDuration = 1e5f;
            builder.AddAs(step);
        }
    }
    return builder.SetPlayType(Base::AsgPlayType::Parallel).BuildComplete();
}

void BM_RunningStepsFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::ui::Screen::SetSize(1170, 2532);
    auto* canvas = engine::ui::RectTransform::Create("canvas")->GetGameObject();
    canvas->AddComponent<engine::ui::Canvas>();
    auto* group = BuildRunning(canvas, static_cast<int>(state.range(0)));
    CoroutineUtil::StartCoroutine(group->Play());
    engine.RunFrames(2);
    for (auto _ : state) engine.Tick(1.0 / 60.0);
    state.counters["steps"] = group->GetMaxIndex();
    state.counters["completed"] = group->_currentIndex;
    engine::tween::Tweens::Clear();
    CoroutineUtil::ResetForTests();
    engine::ui::Screen::Reset();
}
BENCHMARK(BM_RunningStepsFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_SerialGroupOfInstantSteps(benchmark::State& state) {
    engine::Engine engine;
    std::vector<Base::AnimationScriptBase*> steps;
    auto* go = engine::GameObject::Create("steps");
    for (int i = 0; i < kSteps; ++i) {
        auto* step = go->AddComponent<Base::AnimationScriptBase>();
        steps.push_back(step);
    }
    auto* group = go->AddComponent<Base::AnimationScriptGroup>();
    Base::AnimationScriptGroupBuilder(group).Sequence(steps);
    int completed = 0;
    group->OnEnd = [&completed] { ++completed; };
    for (auto _ : state) {
        CoroutineUtil::StartCoroutine(group->Play());
        engine.Tick(1.0 / 60.0);
    }
    state.counters["groups"] = completed;
    CoroutineUtil::ResetForTests();
}
BENCHMARK(BM_SerialGroupOfInstantSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
