// The whole game as a player runs it: the cold start to the first home frame in a window (the
// headless one is bench/launch_cold.cpp), one idle frame of the home screen, and the resident
// memory of a headless session after one level. Aims: a home frame well under 16 ms; under
// 100 MB resident after a level. The window start needs a display (run under xvfb-run) and is
// skipped without one.
//
// The idle frame and the level share one game started in this process by the game's own
// start-up (a game starts once per process), so they run in this order.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "launch/game/tests/e2e_road.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace {

std::string Game() {
    return corvane::testing::BesideThisProgram("../app/corvane");
}

// Seconds from the start of the game's process to its line that it is home; negative if never.
double LaunchToHomeInAWindow(const std::filesystem::path& data) {
    const auto started = std::chrono::steady_clock::now();
    corvane::testing::ChildProcess game(
        Game(), {"--until-home", "--accept-consent", "--verbose", "--data-dir", data.string()});
    double seconds = -1;
    bool window = false;
    for (std::string line; game.ReadLine(line);) {
        window = window || line.find("drawing: window") != std::string::npos;
        if (seconds < 0 && line.find("reached the home scene") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    return window ? seconds : -2;
}

void BM_ColdLaunchToHomeInAWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        corvane::testing::TempDir data("corvane-window-launch");
        const double seconds = LaunchToHomeInAWindow(data.Path());
        if (seconds < 0) {
            state.SkipWithError(seconds < -1 ? "the game opened no window" : "the game did not reach home");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ColdLaunchToHomeInAWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The game of this process, headless, on a data folder of its own; left at exit on purpose.
struct Session {
    corvane::testing::TempDir data{"corvane-session"};
    engine::Engine engine;
    e2e::GameRoad road{engine};
    bool home = false;
};

Session& TheSession() {
    static Session* session = [] {
        auto* made = new Session;
        engine::AppPaths::SetDataPath(made->data.Path());
        made->road.StartToHome();
        made->home = made->road.Home() != nullptr;
        return made;
    }();
    return *session;
}

void BM_IdleHomeFrame(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.home) {
        state.SkipWithError("the game did not reach home");
        return;
    }
    for (auto _ : state) session.engine.Tick(1.0 / 60.0);
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond);

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void BM_ResidentMemoryAfterOneLevel(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.home) {
        state.SkipWithError("the game did not reach home");
        return;
    }
    for (auto _ : state) {
        session.road.TapPlayAndEnterTheLevel();
        session.road.PlayToTheEnd();
        session.road.WaitForThePassPopup();
        if (session.road.PassPopup()) session.road.GoHomeAndWatchTheCoins();
    }
    if (!session.road.Home()) {
        state.SkipWithError("the level did not end at home");
        return;
    }
    state.counters["resident_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    state.counters["taps"] = session.road.Taps();
}
BENCHMARK(BM_ResidentMemoryAfterOneLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
