// A pull-the-pin level at its busiest: four generators of 100 coals each, piled in one box and
// touching, so every step runs the contact rules. Times one fixed step of the physics, and one
// whole frame of the engine.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "pull_pins/runtime/entity_generators.h"
#include "pull_pins/runtime/pull_pins_game.h"

namespace {

using namespace ArtPullPins::Raw;

void Wall(engine::GameObject* parent, engine::ui::Vector2 at, engine::ui::Vector2 size) {
    auto* go = engine::GameObject::Create("wall", parent);
    go->GetTransform()->localPosition = {at.x, at.y, 0};
    go->AddComponent<engine::physics::BoxCollider2D>()->SetSize(size);
}

// Makes the level and lets the 400 coals fall and settle into a touching pile.
engine::GameObject* PiledLevel(engine::Engine& e) {
    auto* level = engine::GameObject::Create("level");
    level->SetActive(false);
    level->AddComponent<PullPinsGame>();
    Wall(level, {0, -0.5f}, {8, 1});
    Wall(level, {-4.5f, 5}, {1, 12});
    Wall(level, {4.5f, 5}, {1, 12});
    for (int g = 0; g < 4; ++g) {
        auto* go = engine::GameObject::Create("generator", level);
        go->GetTransform()->localPosition = {-3 + 2.0f * g, 8, 0};
        auto* generator = go->AddComponent<CoalGenerator>();
        generator->generateCount = 100;
        generator->initialState.state = g == 0 ? CoalState::Burning : CoalState::NotBurning;
        generator->entityList.push_back(ArtCore::ObjectTemplate([](engine::GameObject* parent, bool) {
            auto* coal = engine::GameObject::Create("coal", parent);
            coal->AddComponent<engine::physics::Rigidbody2D>();
            coal->AddComponent<engine::physics::CircleCollider2D>()->SetRadius(0.15f);
            coal->AddComponent<Coal>();
            return coal;
        }));
    }
    level->SetActive(true);
    e.RunFrames(240, 1 / 60.0);
    return level;
}

void BM_PullPinsFixedStep(benchmark::State& state) {
    engine::Engine e;
    PiledLevel(e);
    for (auto _ : state) engine::physics::Physics2D::Simulate(0.02f);
    state.counters["bodies"] = static_cast<double>(engine::physics::Physics2D::BodyCount());
}
BENCHMARK(BM_PullPinsFixedStep)->Unit(benchmark::kMicrosecond);

void BM_PullPinsFrame(benchmark::State& state) {
    engine::Engine e;
    PiledLevel(e);
    for (auto _ : state) e.Tick(1 / 60.0);
    state.counters["bodies"] = static_cast<double>(engine::physics::Physics2D::BodyCount());
}
BENCHMARK(BM_PullPinsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
