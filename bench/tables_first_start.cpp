// The main thread's cost of the first start's table step, as the launch makes it on the real
// clock: the packaged archive copied into the data folder and unpacked there. Beside it, the
// same step waiting until its files are on the disk, as it did when the main thread synced them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/deferred_syncs.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "remote_config/brindex/config_unzip_util.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/qx_remote_config_zip_downloader.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace B = Infrastructure::Brindex::ArchCode::Brindex;

struct FirstStart {
    FirstStart() {
        engine::AppPaths::SetDataPath(folder.Path());
        QxFramework::FileUtils::ResetForTests();
        engine::Preferences::ResetForTests();
        engine.AddFrameStep(engine::FrameStage::BeforeDraw, [this] {
            if (step) step();
        });
    }
    ~FirstStart() {
        engine::Preferences::ResetForTests();
        QxFramework::FileUtils::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // The launch's step in one frame on the real clock; the seconds it took.
    double Run(bool waitForTheDisk) {
        double seconds = 0;
        step = [&] {
            const auto begun = std::chrono::steady_clock::now();
            B::QxRemoteConfigZipDownloader::DownloadRemoteCSVZip(
                [] { B::ConfigUnzipUtil::UnzipRemoteConfigZipToFolder(); });
            if (waitForTheDisk) engine::DeferredSyncs::WaitIdle();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        };
        engine.RunRealtime(1);
        step = nullptr;
        return seconds;
    }

    // As an install that never started: no tables, no stamps.
    void Forget() {
        engine::DeferredSyncs::WaitIdle();
        fs::remove_all(B::QxConfigPathUtil::GetFileInitRuntimeFolder());
        QxFramework::QxPreferences::DeleteKey(std::string(B::QxRemoteConfigZipDownloader::StampPrefix) +
                                              "RemoteCSV.zip");
        QxFramework::QxPreferences::DeleteKey(std::string(B::ConfigUnzipUtil::StampPrefix) + "RemoteCSV.zip");
    }

    corvane::testing::TempDir folder{"bench-first-start"};
    engine::Engine engine;
    std::function<void()> step;
};

void TimeFirstStart(benchmark::State& state, bool waitForTheDisk) {
    FirstStart start;
    if (!fs::exists(engine::AppPaths::ContentPath() / "config" / "RemoteCSV.zip")) {
        state.SkipWithError("no packaged archive in the content folder");
        return;
    }
    for (auto _ : state) {
        start.Forget();
        state.SetIterationTime(start.Run(waitForTheDisk));
    }
    start.Forget();
}

void BM_FirstStartTables(benchmark::State& state) {
    TimeFirstStart(state, false);
}
BENCHMARK(BM_FirstStartTables)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Reference: the frame waits until the copy and the tables are on the disk.
void BM_FirstStartTablesWaitingForTheDisk(benchmark::State& state) {
    TimeFirstStart(state, true);
}
BENCHMARK(BM_FirstStartTablesWaitingForTheDisk)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
