// Cold launch of the game, headless: from process start to the first frame of the home scene,
// once from an empty data folder (a first install) and once from a folder a launch has filled
// (a returning player). Aim: under 150 ms each. The game's own exit is not counted.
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

// Runs one launch to the home scene and answers the seconds from the start of the process to
// the game's line that it is there (the game then quits, which is not counted); a negative
// number when it never got there.
double LaunchToHome(const std::filesystem::path& data) {
    const auto started = std::chrono::steady_clock::now();
    corvane::testing::ChildProcess game(
        Game(), {"--headless", "--until-home", "--accept-consent", "--verbose", "--data-dir", data.string()});
    double seconds = -1;
    for (std::string line; game.ReadLine(line);) {
        if (seconds < 0 && line.find("reached the home scene") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    return seconds;
}

void BM_ColdLaunchEmptyDataFolder(benchmark::State& state) {
    for (auto _ : state) {
        corvane::testing::TempDir data("corvane-launch");
        const double seconds = LaunchToHome(data.Path());
        if (seconds < 0) {
            state.SkipWithError("the game did not reach the home scene");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ColdLaunchEmptyDataFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ColdLaunchFilledDataFolder(benchmark::State& state) {
    corvane::testing::TempDir data("corvane-launch");
    if (LaunchToHome(data.Path()) < 0) {
        state.SkipWithError("the game did not reach the home scene");
        return;
    }
    for (auto _ : state) {
        const double seconds = LaunchToHome(data.Path());
        if (seconds < 0) {
            state.SkipWithError("the game did not reach the home scene");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ColdLaunchFilledDataFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
