// The main thread's cost of a burst of preference changes, as the end of a level makes them (the
// milestones, the pass popup and the play view set some forty values in one frame), on a store
// that holds as many values as a played install's. Beside it, the same burst with every change
// waiting for a synced write of its own.
#include "engine/platform/preferences.h"

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "testing/temp_dir.h"

namespace {

constexpr int kStoredValues = 150;

struct Store {
    Store() {
        engine::AppPaths::SetDataPath(folder.Path());
        engine::Preferences::ResetForTests();
        auto& prefs = engine::Preferences::Named("qx_default_prefs");
        auto edit = prefs.Edit();
        for (int i = 0; i < kStoredValues; ++i) edit.PutString("stored." + std::to_string(i), "some value");
        edit.Commit();
        prefs.Save();
    }
    ~Store() {
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }
    engine::Preferences& Prefs() { return engine::Preferences::Named("qx_default_prefs"); }

    corvane::testing::TempDir folder{"bench-prefs"};
};

// The burst, then the rest of its frame on the real clock, as the game runs it; the writes it
// leaves are waited for outside the timing.
void BM_PreferenceBurst(benchmark::State& state) {
    Store store;
    engine::Engine running;
    auto& prefs = store.Prefs();
    const int changes = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changes; ++i) prefs.SetInt("burst." + std::to_string(i), round);
        running.RunRealtime(1);
        state.PauseTiming();
        prefs.Save();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * changes);
}
// A fixed count: the untimed wait for each write would otherwise repeat until the timed part
// adds up to the minimum time.
BENCHMARK(BM_PreferenceBurst)->Arg(1)->Arg(40)->Iterations(200)->UseRealTime();

// Reference: each change on the disk before the next is made.
void BM_PreferenceBurstSyncPerChange(benchmark::State& state) {
    Store store;
    engine::Engine running;
    auto& prefs = store.Prefs();
    const int changes = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changes; ++i) {
            prefs.SetInt("burst." + std::to_string(i), round);
            prefs.Save();
        }
        running.RunRealtime(1);
    }
    state.SetItemsProcessed(state.iterations() * changes);
}
BENCHMARK(BM_PreferenceBurstSyncPerChange)->Arg(1)->Arg(40)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
