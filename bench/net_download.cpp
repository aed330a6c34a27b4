// Download throughput from a loopback server: the download manager against the curl
// command-line tool fetching the same files in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/local_http_server.h"
#include "net/download/qx_download_manager.h"
#include "net/download/qx_file_downloader.h"
#include "net/download/qx_resumable_downloader.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Basic::Downloader::ArchCode;

constexpr int kSmallFiles = 200;
constexpr std::size_t kSmallBytes = 16 * 1024;
constexpr std::size_t kLargeBytes = 100u * 1024 * 1024;

struct Env {
    corvane::testing::LocalHttpServer server;  // outlives the engine
    engine::Engine engine;
    corvane::testing::TempDir dir{"bench-net-download"};
    std::vector<std::string> smallPaths;

    Env() {
        for (int i = 0; i < kSmallFiles; ++i) smallPaths.push_back("/small/" + std::to_string(i));
        corvane::testing::CannedReply small;
        small.body = std::string(kSmallBytes, 's');
        server.ServeMany(smallPaths, small);
        corvane::testing::CannedReply large;
        large.body = std::string(kLargeBytes, 'L');
        large.chunkBytes = 1024 * 1024;
        server.Serve("/large", std::move(large));
    }

    // Frames on the real clock until every downloader has ended.
    void RunUntilEnded(const std::vector<std::shared_ptr<QxDownloaderInterface>>& downloaders) {
        auto last = std::chrono::steady_clock::now();
        auto ended = [&] {
            for (auto& d : downloaders)
                if (d->State() != DownloaderState::Success && d->State() != DownloaderState::Fail)
                    return false;
            return true;
        };
        while (!ended()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            auto now = std::chrono::steady_clock::now();
            engine.Tick(std::chrono::duration<double>(now - last).count());
            last = now;
        }
    }
};

Env* g_env = nullptr;

bool HaveCurl() {
    return std::system("command -v curl >/dev/null 2>&1") == 0;
}

void ReportFailures(benchmark::State& state, const std::vector<std::shared_ptr<QxDownloaderInterface>>& ds) {
    for (auto& d : ds)
        if (d->State() != DownloaderState::Success) {
            state.SkipWithError(("download failed: " + d->ErrorMsg()).c_str());
            return;
        }
}

void BM_ManagerSmallFiles(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<QxDownloaderInterface>> downloaders;
        for (int i = 0; i < kSmallFiles; ++i) {
            auto d = std::make_shared<QxFileDownloader>();
            d->SetUrl(g_env->server.Url(g_env->smallPaths[i]),
                      (g_env->dir / ("m" + std::to_string(i))).string());
            d->Start();
            downloaders.push_back(d);
        }
        g_env->RunUntilEnded(downloaders);
        ReportFailures(state, downloaders);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSmallFiles * kSmallBytes);
}

void BM_ManagerLargeFile(benchmark::State& state) {
    for (auto _ : state) {
        auto d = std::make_shared<QxResumableDownloader>();
        d->SetUrl(g_env->server.Url("/large"), (g_env->dir / "large-manager").string());
        d->Start();
        std::vector<std::shared_ptr<QxDownloaderInterface>> downloaders{d};
        g_env->RunUntilEnded(downloaders);
        ReportFailures(state, downloaders);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kLargeBytes));
}

// One curl process fetches every file of the set over its own connections.
void RunCurl(benchmark::State& state, const std::vector<std::pair<std::string, std::string>>& fetches) {
    std::string command = "curl -s --fail";
    for (auto& [url, file] : fetches) command += " -o '" + file + "' '" + url + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
}

void BM_CurlSmallFiles(benchmark::State& state) {
    if (!HaveCurl()) {
        state.SkipWithError("curl is not installed; the comparison is skipped");
        return;
    }
    std::vector<std::pair<std::string, std::string>> fetches;
    for (int i = 0; i < kSmallFiles; ++i)
        fetches.emplace_back(g_env->server.Url(g_env->smallPaths[i]),
                             (g_env->dir / ("c" + std::to_string(i))).string());
    for (auto _ : state) RunCurl(state, fetches);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSmallFiles * kSmallBytes);
}

void BM_CurlLargeFile(benchmark::State& state) {
    if (!HaveCurl()) {
        state.SkipWithError("curl is not installed; the comparison is skipped");
        return;
    }
    const std::vector<std::pair<std::string, std::string>> fetches{
        {g_env->server.Url("/large"), (g_env->dir / "large-curl").string()}};
    for (auto _ : state) RunCurl(state, fetches);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kLargeBytes));
}

BENCHMARK(BM_ManagerSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CurlSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ManagerLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CurlLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Env env;
    g_env = &env;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_env = nullptr;
    return 0;
}
