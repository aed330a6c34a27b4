// One headless frame of a busy animated screen: 2,000 running tweens (floats, positions and
// colours, eased, looping) and 20 particle systems of 200 live particles each, drawn into the
// canvas's draw data. The target is well under a millisecond a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"

namespace {

using namespace engine;

// Fills a canvas with endless tweens and particle systems, lets it run for 60 frames, then times
// single engine ticks. The tweens read and write this struct's arrays through raw pointers, so the
// arrays must not be resized or freed while tweens run. The benchmark therefore clears the tweens
// before the scene goes out of scope. The particle systems belong to their game objects, and the
// scene keeps pointers to them just for counting.
struct Scene {
    std::vector<float> values = std::vector<float>(1000, 0.0f);
    std::vector<ui::Vector2> points = std::vector<ui::Vector2>(500);
    std::vector<ui::Color> colours = std::vector<ui::Color>(500);
    std::vector<fx::ParticleSystem*> systems;
};

void Build(Scene& s) {
    // Picked by index modulo 5, with a shift of one for points and two for colours, so each group
    // uses all five curves equally.
    const tween::Ease eases[] = {tween::Ease::Linear, tween::Ease::InOutSine, tween::Ease::OutBack,
                                 tween::Ease::OutBounce, tween::Ease::InOutElastic};
    for (std::size_t i = 0; i < s.values.size(); ++i) {
        // The lambdas copy this pointer, not the loop variable, so each tween stays tied to its
        // own element.
        float* v = &s.values[i];
        // Durations climb from 0.5 s to 1.499 s, which keeps the thousand tweens from turning
        // round in the same frame. The -1 loops them for ever, so the load does not fall during
        // the timing.
        tween::To([v] { return *v; }, [v](const float& x) { *v = x; }, 100.0f,
                  0.5f + 0.001f * static_cast<float>(i))
            ->SetEase(eases[i % 5])
            .SetLoops(-1, tween::LoopType::Yoyo);
    }
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        ui::Vector2* p = &s.points[i];
        tween::To([p] { return *p; }, [p](const ui::Vector2& x) { *p = x; }, ui::Vector2{300, 200}, 1.0f)
            ->SetEase(eases[(i + 1) % 5])
            .SetLoops(-1, tween::LoopType::Restart);
    }
    for (std::size_t i = 0; i < s.colours.size(); ++i) {
        ui::Color* c = &s.colours[i];
        tween::To([c] { return *c; }, [c](const ui::Color& x) { *c = x; }, ui::Color{1, 0, 0, 1}, 0.75f)
            ->SetEase(eases[(i + 2) % 5])
            .SetLoops(-1, tween::LoopType::Yoyo);
    }

    auto* root = ui::RectTransform::Create("canvas");
    root->GetGameObject()->AddComponent<ui::Canvas>();
    for (int i = 0; i < 20; ++i) {
        auto* rt = ui::RectTransform::Create("particles" + std::to_string(i), root->GetGameObject());
        rt->SetAnchoredPosition({static_cast<float>(i * 30), 0});
        auto* system = rt->GetGameObject()->AddComponent<fx::ParticleSystem>();
        auto& main = system->Main();
        main.duration = 1;
        main.loop = true;
        // The cap is what limits the count: 400 particles a second living 2 s would give 800, so
        // 200 is reached after about half a second.
        main.maxParticles = 200;
        main.startLifetime = 2;
        main.startSpeed = fx::MinMaxValue(20, 60);
        main.startSize = fx::MinMaxValue(4, 8);
        system->Emission().rateOverTime = 400;  // keeps the system at its maximum
        system->SizeOverLifetime().enabled = true;
        system->ColorOverLifetime().enabled = true;
        // Fixed seeds, 1 to 20, in place of automatic ones make the random speeds and sizes repeat
        // from run to run.
        system->SetUseAutoRandomSeed(false);
        system->SetRandomSeed(static_cast<std::uint32_t>(i + 1));
        rt->GetGameObject()->AddComponent<fx::ParticleSystemRenderer>();
        system->Play();
        s.systems.push_back(system);
    }
}

void BM_AnimatedFrame(benchmark::State& state) {
    // Declared before the scene, so it is alive while Build creates objects and is destroyed after
    // the scene.
    Engine engine;
    Scene scene;
    Build(scene);
    engine.RunFrames(60);  // particle systems fill up to their maximum
    // Counted once before the timed loop, so the figure shows the load at its start.
    int particles = 0;
    for (auto* system : scene.systems) particles += system->ParticleCount();
    for (auto _ : state) {
        engine.Tick(1.0 / 60.0);
        benchmark::DoNotOptimize(scene.values.data());
    }
    // Has to be read before Clear empties the list.
    state.counters["tweens"] = static_cast<double>(tween::Tweens::ActiveCount());
    state.counters["particles"] = particles;
    tween::Tweens::Clear();
}
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
