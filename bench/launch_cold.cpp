// Cold launch of the game, headless: from process start to the first frame of the home scene,
// once from an empty data folder (a first install) and once from a folder a launch has filled
// (a returning player). Aim: under 150 ms each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace {

// The game is built beside the benchmarks' folder.
std::string Game() {
    return corvane::testing::BesideThisProgram("../app/corvane");
}

// Runs one launch to the home scene; false when the game did not get there.
bool LaunchToHome(const std::filesystem::path& data) {
    corvane::testing::ChildProcess game(
        Game(), {"--headless", "--until-home", "--verbose", "--data-dir", data.string()});
    bool home = false;
    for (std::string line; game.ReadLine(line);) {
        if (line.find("reached the home scene") != std::string::npos) home = true;
    }
    return home;
}

void BM_ColdLaunchEmptyDataFolder(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<corvane::testing::TempDir>("corvane-launch");
        state.ResumeTiming();
        if (!LaunchToHome(data->Path())) {
            state.SkipWithError("the game did not reach the home scene");
            return;
        }
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdLaunchEmptyDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ColdLaunchFilledDataFolder(benchmark::State& state) {
    corvane::testing::TempDir data("corvane-launch");
    if (!LaunchToHome(data.Path())) {
        state.SkipWithError("the game did not reach the home scene");
        return;
    }
    for (auto _ : state) {
        if (!LaunchToHome(data.Path())) {
            state.SkipWithError("the game did not reach the home scene");
            return;
        }
    }
}
BENCHMARK(BM_ColdLaunchFilledDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
