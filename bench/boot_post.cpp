// Routines posted to the boot from a background thread, then started by the boot's pump in a frame.
#include <benchmark/benchmark.h>

#include <thread>

#include "alloc_counter.h"
#include "core/logic/boot.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

// Measures the boot's handling of posted routines: a batch of empty ones posted from another
// thread and then pumped in one frame, and a frame with nothing posted. Both benchmarks initialise
// the boot after creating the engine and reset it at the end, so that no run inherits its state.
engine::Routine Nothing() {
    co_return;
}

void BM_BackgroundPostThenPump(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e;
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    const auto n = state.range(0);
    for (auto _ : state) {
        std::thread poster([&] {
            for (long i = 0; i < n; ++i) boot->Post(Nothing());
        });
        // Joined before the tick, so the frame finds all n posts made.
        poster.join();
        e.Tick(1 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
    Logic::Boot::ResetForTests();
}
BENCHMARK(BM_BackgroundPostThenPump)->Arg(100)->Arg(1000);

void BM_IdlePumpFrame(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine e;
    Logic::Boot::OnInit();
    // Keeps first-frame work out of the allocation count.
    e.Tick(1 / 60.0);
    long long before = g_allocations.load();
    for (auto _ : state) e.Tick(1 / 60.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    Logic::Boot::ResetForTests();
}
BENCHMARK(BM_IdlePumpFrame);

}  // namespace

BENCHMARK_MAIN();
