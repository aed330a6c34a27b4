// The act bus: one act dispatched to 1, 16 and 128 handlers that end at once, subscribed by exact
// name or by name pattern; each iteration runs the whole dispatch routine to its end.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/regex.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_acts.h"

namespace {

// A benchmark run builds an engine, subscribes state.range(0) copies of one counting handler to
// the bus, then steps the routine from WaitForAct by hand until MoveNext returns false. The
// exact-name and pattern benchmarks share Dispatch and differ only in the On overload that
// subscribes. Teardown calls the unsubscribe functions first, then resets the bus, the coroutine
// runner and the bootstrap, all while the engine is still alive.
engine::Routine Handled(int* count) {
    ++*count;
    co_return;
}

void Dispatch(benchmark::State& state, bool byPattern) {
    engine::Engine engine;
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    int handled = 0;
    std::vector<Zur::Unsubscribe> subscriptions;
    // The handler keeps a reference to a local of Dispatch, so its subscriptions must be gone
    // before Dispatch returns.
    Zur::ActFunction<Zur::ZurTileActBuySuccess> handler = [&handled](auto, const std::string&, const auto&) {
        return Handled(&handled);
    };
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(byPattern
                                    ? bus->On<Zur::ZurTileActBuySuccess>(core::Regex("^tile\\.buy_"), handler)
                                    : bus->On<Zur::ZurTileActBuySuccess>(handler));
    for (auto _ : state) {
        RuvelCoroutine::RoutineStack dispatch(bus->WaitForAct(Zur::ZurTileActBuySuccess{}));
        while (RuvelCoroutine::MoveNext(dispatch)) {
        }
    }
    benchmark::DoNotOptimize(handled);
    // An item is one handler call: at Arg(128) an iteration counts 128.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (auto& off : subscriptions) off();
    Zur::IZurActService::ResetForTests();
    RuvelCoroutine::ResetForTests();
    Corvane::Assets::Bootstrap::ResetForTests();
}

void BM_ActExactName(benchmark::State& state) {
    Dispatch(state, false);
}
void BM_ActPattern(benchmark::State& state) {
    Dispatch(state, true);
}

BENCHMARK(BM_ActExactName)->Arg(1)->Arg(16)->Arg(128);
BENCHMARK(BM_ActPattern)->Arg(1)->Arg(16)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
