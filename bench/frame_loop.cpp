// One frame of the engine with 10,000 idle behaviours, and with as many routines waiting a frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

// Measures the engine's bare cost per frame, first for many behaviours with an empty Update, then
// for many routines that yield on every frame. Each benchmark ticks once untimed before it reads
// the allocation counter, so the work of the first frame stays out of the figures.
struct Idle : engine::Behaviour {
    void Update() override {}
};

engine::Routine Forever() {
    for (;;) co_yield engine::NextFrame;
}

void BM_IdleFrame(benchmark::State& state) {
    engine::Engine e;
    const auto n = state.range(0);
    for (long i = 0; i < n; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    e.Tick(1 / 60.0);  // everything has started
    long long before = g_allocations.load();
    for (auto _ : state) e.Tick(1 / 60.0);
    // Elapsed time divided by behaviours and iterations, held in seconds: a 100 us frame over
    // 10,000 behaviours is 1e-8, printed as 10n.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Arg(10000);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Engine e;
    const auto n = state.range(0);
    // One host carries all the routines, so a single Update call hardly adds to their cost.
    auto* host = engine::GameObject::Create("host")->AddComponent<Idle>();
    for (long i = 0; i < n; ++i) host->StartRoutine(Forever());
    e.Tick(1 / 60.0);
    long long before = g_allocations.load();
    for (auto _ : state) e.Tick(1 / 60.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
