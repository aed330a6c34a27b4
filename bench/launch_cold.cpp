// Cold launch of the game: from process start to the first frame of the home scene, once from an
// empty data folder (a first install) and once from a folder a launch has filled (a returning
// player), headless and in a window. Aim: under 80 ms headless from an empty folder, under 150 ms
// in a window. The game's own exit is not counted in the figure; the whole command, from its start
// to the end of its output at exit, is the counter whole_command_ms beside it.
//
// Beside each figure runs its reference, the old pacing: the same launch with --paced-launch,
// whose frames wait for the target frame rate as every frame after the launch does.
//
// The window runs need a display: the one in DISPLAY, else a virtual one (Xvfb) that the
// benchmark starts; without either they are skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace {

// The game is built beside the benchmarks' folder.
std::string Game() {
    return corvane::testing::BesideThisProgram("../app/corvane");
}

enum class Drawing { Headless, Window };
enum class Pacing { Unpaced, Paced };

// A display for the window runs: DISPLAY when set, else a virtual one kept for the whole run.
class Display {
public:
    static bool Available() {
        static Display display;
        return display.ok_;
    }

private:
    ~Display() {
        if (server_) server_->Terminate();
    }
    Display() {
        if (const char* named = std::getenv("DISPLAY"); named && *named) {
            ok_ = true;
            return;
        }
        for (const char* dir : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
            if (!std::filesystem::exists(dir)) continue;
            try {
                // -displayfd 1: the server writes its display number on its output once it listens.
                server_ = std::make_unique<corvane::testing::ChildProcess>(
                    dir, std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                                  "-nolisten", "tcp"});
                std::string number;
                if (server_->ReadLine(number) && !number.empty()) {
                    setenv("DISPLAY", (":" + number).c_str(), 1);
                    ok_ = true;
                }
            } catch (...) {
                server_.reset();
            }
            return;
        }
    }

    std::unique_ptr<corvane::testing::ChildProcess> server_;
    bool ok_ = false;
};

// Seconds of one launch to the home scene, from the start of the process: to the game's line that
// it is there, and to the end of its output (the whole command, its exit included).
struct Launch {
    double toHome = 0;
    double wholeCommand = 0;
};

// Runs one launch to the home scene; nothing when it never got there.
std::optional<Launch> LaunchToHome(const std::filesystem::path& data, Drawing drawing, Pacing pacing) {
    std::vector<std::string> args{"--until-home", "--accept-consent", "--verbose", "--data-dir",
                                  data.string()};
    if (drawing == Drawing::Headless) args.insert(args.begin(), "--headless");
    if (pacing == Pacing::Paced) args.push_back("--paced-launch");
    const auto started = std::chrono::steady_clock::now();
    const auto since = [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    corvane::testing::ChildProcess game(Game(), args);
    std::optional<Launch> launch;
    for (std::string line; game.ReadLine(line);) {
        if (!launch && line.find("reached the home scene") != std::string::npos) launch = Launch{since(), 0};
    }
    if (launch) launch->wholeCommand = since();
    return launch;
}

// The whole command's mean over the timed launches, in milliseconds.
void CountWholeCommand(benchmark::State& state, double seconds) {
    state.counters["whole_command_ms"] =
        benchmark::Counter(seconds * 1000.0, benchmark::Counter::kAvgIterations);
}

bool Ready(benchmark::State& state, Drawing drawing) {
    if (drawing == Drawing::Window && !Display::Available()) {
        state.SkipWithError("no display and no Xvfb for the window runs");
        return false;
    }
    return true;
}

void ColdLaunchEmptyDataFolder(benchmark::State& state, Drawing drawing, Pacing pacing) {
    if (!Ready(state, drawing)) return;
    double wholeCommand = 0;
    for (auto _ : state) {
        corvane::testing::TempDir data("corvane-launch");
        const auto launch = LaunchToHome(data.Path(), drawing, pacing);
        if (!launch) {
            state.SkipWithError("the game did not reach the home scene");
            return;
        }
        state.SetIterationTime(launch->toHome);
        wholeCommand += launch->wholeCommand;
    }
    CountWholeCommand(state, wholeCommand);
}

void ColdLaunchFilledDataFolder(benchmark::State& state, Drawing drawing, Pacing pacing) {
    if (!Ready(state, drawing)) return;
    corvane::testing::TempDir data("corvane-launch");
    if (!LaunchToHome(data.Path(), drawing, pacing)) {
        state.SkipWithError("the game did not reach the home scene");
        return;
    }
    double wholeCommand = 0;
    for (auto _ : state) {
        const auto launch = LaunchToHome(data.Path(), drawing, pacing);
        if (!launch) {
            state.SkipWithError("the game did not reach the home scene");
            return;
        }
        state.SetIterationTime(launch->toHome);
        wholeCommand += launch->wholeCommand;
    }
    CountWholeCommand(state, wholeCommand);
}

#define CORVANE_LAUNCH_BENCH(fn, drawing, pacing)                               \
    BENCHMARK_CAPTURE(fn, drawing##_##pacing, Drawing::drawing, Pacing::pacing) \
        ->Unit(benchmark::kMillisecond)                                         \
        ->UseManualTime()                                                       \
        ->Iterations(10)

CORVANE_LAUNCH_BENCH(ColdLaunchEmptyDataFolder, Headless, Unpaced);
CORVANE_LAUNCH_BENCH(ColdLaunchEmptyDataFolder, Headless, Paced);
CORVANE_LAUNCH_BENCH(ColdLaunchFilledDataFolder, Headless, Unpaced);
CORVANE_LAUNCH_BENCH(ColdLaunchFilledDataFolder, Headless, Paced);
CORVANE_LAUNCH_BENCH(ColdLaunchEmptyDataFolder, Window, Unpaced);
CORVANE_LAUNCH_BENCH(ColdLaunchEmptyDataFolder, Window, Paced);
CORVANE_LAUNCH_BENCH(ColdLaunchFilledDataFolder, Window, Unpaced);
CORVANE_LAUNCH_BENCH(ColdLaunchFilledDataFolder, Window, Paced);

}  // namespace

BENCHMARK_MAIN();
