// GameTimer's frame with 10,000 pending events (idle: none due), with as many events due at
// every visit, and scheduling once the pool is warm.
#include "core/timer/game_timer.h"

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/engine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_IdleFrameWithPendingEvents(benchmark::State& state) {
    engine::Engine e;
    GameTimer::DestroyAll();
    const auto n = state.range(0);
    GameTimer::Callback callback = [] {};
    for (long i = 0; i < n; ++i) GameTimer::Schedule(1e9, callback);
    e.RunFrames(2);  // the timer has started and swept once
    long long before = g_allocations.load();
    for (auto _ : state) e.Tick(kFrame);
    state.counters["ns_per_visit"] =
        benchmark::Counter(GameTimer::MaxEventsPerFrame,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ReportAllocations(state, before);
    GameTimer::DestroyAll();
}
BENCHMARK(BM_IdleFrameWithPendingEvents)->Arg(10000);

void BM_FrameWithEventsDueAtEveryVisit(benchmark::State& state) {
    engine::Engine e;
    GameTimer::DestroyAll();
    const auto n = state.range(0);
    long long runs = 0;
    GameTimer::Callback callback = [&runs] { ++runs; };
    for (long i = 0; i < n; ++i) GameTimer::Schedule(0, callback, 0, 0.0);
    e.RunFrames(2);
    long long before = g_allocations.load();
    for (auto _ : state) e.Tick(kFrame);
    state.counters["ns_per_run"] =
        benchmark::Counter(GameTimer::MaxEventsPerFrame,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(runs);
    GameTimer::DestroyAll();
}
BENCHMARK(BM_FrameWithEventsDueAtEveryVisit)->Arg(10000);

// Each iteration schedules 100 one-shot events beside 10,000 pending ones and runs the frames
// that finish them; the pool serves every schedule.
void BM_ScheduleFromTheWarmPool(benchmark::State& state) {
    engine::Engine e;
    GameTimer::DestroyAll();
    GameTimer::Callback pending = [] {};
    for (long i = 0; i < state.range(0); ++i) GameTimer::Schedule(1e9, pending);
    GameTimer::Callback once = [] {};
    GameTimer::Handle handle;
    auto round = [&] {
        for (int i = 0; i < 100; ++i) GameTimer::Schedule(0, once, &handle);
        while (GameTimer::EditorGetStats().Active > state.range(0)) e.Tick(kFrame);
    };
    round();  // warms the pool
    long long before = g_allocations.load();
    for (auto _ : state) round();
    state.counters["allocs_per_schedule"] =
        static_cast<double>(g_allocations.load() - before) / (static_cast<double>(state.iterations()) * 100);
    GameTimer::DestroyAll();
}
BENCHMARK(BM_ScheduleFromTheWarmPool)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
