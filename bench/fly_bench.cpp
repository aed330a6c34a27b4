// A second of frames (60) of the reward fly-ins: 50 path followers flying one authored arc onto
// a counter, and a fly generator spawning 50 copies that each carry a follower, all under a canvas
// that rebuilds its draw list every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animation_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/widgets/fly/art_random_game_object_generator.h"
#include "ui_kit/widgets/path/art_path_anim_followers.h"

namespace {

using namespace ArtCore;

// Times 60-frame runs of coins flying to a counter, in two ways. One benchmark makes its coins
// beforehand and replays the same followers in each iteration; the other has a generator spawn
// copies inside the timed loop. Both take their canvas, path, counter and coin recipe from one
// Scene, which needs a live engine before it is built. They report the time per frame beside the
// time per run.
constexpr int kCopies = 50;
constexpr int kFramesPerSecond = 60;

// One second of movement: x runs evenly from 0 to 100 while y climbs to 40 at the half and falls
// back to 0. At 0.5 s the point is (50, 40). The clip's length matches the last key.
std::shared_ptr<engine::anim::AnimationClip> ArcClip() {
    auto clip = std::make_shared<engine::anim::AnimationClip>();
    clip->length = 1;
    clip->curves.push_back({"m_LocalPosition.x", engine::anim::AnimationCurve::Linear(0, 0, 1, 100)});
    clip->curves.push_back({"m_LocalPosition.y", engine::anim::AnimationCurve(
                                                     {{0, 0, 80, 80}, {0.5f, 40, 0, 0}, {1, 0, -80, -80}})});
    return clip;
}

// Holds plain pointers to objects that live in the engine. The path sits outside the canvas, and
// all coins share its one provider.
struct Scene {
    Scene() {
        canvas = engine::ui::RectTransform::Create("canvas")->GetGameObject();
        canvas->AddComponent<engine::ui::Canvas>();
        provider = engine::GameObject::Create("path")->AddComponent<ArtPathAnimProvider>();
        provider->animationClip = ArcClip();
        counter = engine::ui::RectTransform::Create("counter", canvas);
        counter->SetLocalPosition({300, 600});
    }
    // Makes a coin with its follower wired to the shared path and the counter, but does not start
    // the flight. The caller positions and plays it, or hands this method to the generator as its
    // template.
    engine::GameObject* Coin(engine::GameObject* parent) const {
        auto* rect = engine::ui::RectTransform::Create("coin", parent);
        rect->SetSizeDelta({40, 40});
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        auto* follower = rect->GetGameObject()->AddComponent<ArtPathAnimFollower>();
        follower->Provider = provider;
        follower->endObject = counter->GetGameObject();
        return rect->GetGameObject();
    }
    engine::GameObject* canvas = nullptr;
    ArtPathAnimProvider* provider = nullptr;
    engine::ui::RectTransform* counter = nullptr;
};

void BM_PathFollowersSecond(benchmark::State& state) {
    engine::Engine engine;
    Scene scene;
    std::vector<ArtPathAnimFollower*> followers;
    for (int i = 0; i < kCopies; ++i) {
        auto* coin = scene.Coin(scene.canvas);
        // Spreads the starts 8 units apart, from -200 for the first coin to 192 for the fiftieth,
        // so the flights differ in length and direction.
        coin->GetComponent<engine::ui::RectTransform>()->SetLocalPosition({-200.0f + 8.0f * i, -300});
        followers.push_back(coin->GetComponent<ArtPathAnimFollower>());
    }
    for (auto _ : state) {
        // No coin is created here, so the loop measures the flights and the canvas alone.
        for (auto* follower : followers) follower->Play();
        engine.RunFrames(kFramesPerSecond);
    }
    state.counters["copies"] = kCopies;
    // The inverted rate is elapsed time divided by frames, in seconds. Ten iterations taking 30 ms
    // are 600 frames, so 0.00005 s each, which the console prints as 50u.
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(kFramesPerSecond) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PathFollowersSecond)->Unit(benchmark::kMillisecond);

void BM_FlyGeneratorSecond(benchmark::State& state) {
    engine::Engine engine;
    Scene scene;
    auto* generatorRect = engine::ui::RectTransform::Create("generator", scene.canvas);
    generatorRect->SetLocalPosition({0, -300});
    auto* area = engine::ui::RectTransform::Create("area", scene.canvas);
    area->SetSizeDelta({400, 200});
    auto* generator = generatorRect->GetGameObject()->AddComponent<ArtRandomGameObjectGenerator>();
    generator->_spriteRenderer = area->GetGameObject()->AddComponent<engine::ui::Image>();
    generator->count = kCopies;
    generator->preAppearDelay = 0.01f;
    generator->endGameObject = scene.counter->GetGameObject();
    // Copies come from the same Coin recipe as in the other benchmark; the second argument is
    // ignored. The scene is captured by reference, so it must be alive whenever the generator
    // makes a copy.
    generator->flyGameObject =
        ObjectTemplate([&scene](engine::GameObject* parent, bool) { return scene.Coin(parent); });
    for (auto _ : state) {
        // Starting the generator is inside the timed loop, so the cost of creating copies counts,
        // unlike in the follower benchmark.
        generator->PlayFlyAnim();
        engine.RunFrames(kFramesPerSecond);
    }
    state.counters["copies"] = kCopies;
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(kFramesPerSecond) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlyGeneratorSecond)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
