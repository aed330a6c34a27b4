// Downloads one file from a loopback server twice at once, through the HTTP route's cache and
// through a resumable downloader; the download kill test runs it and kills it on the way.
// Usage: download_crash_writer DIR PORT
// Fetches http://127.0.0.1:PORT/file.bin into DIR/data/logic-http (the route) and DIR/file.bin
// (the downloader). Prints "ready", then "route BYTES" and "resumable PERCENT" for each progress
// report, "route done" or "route fail MESSAGE", "resumable done" or "resumable fail MESSAGE" (a
// failed downloader is started again, as its callers do, at most twice), then "done" and exits.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "net/download/qx_download_manager.h"
#include "net/download/qx_resumable_downloader.h"
#include "net/http/http.h"
#include "net/http/http_service.h"

namespace {

using namespace Basic::Downloader::ArchCode;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class ReportingDownloader : public Logic::Http::IHttpDownloader {
public:
    void OnDownloadProgress(std::int64_t downloadBytes, std::int64_t) override {
        Say("route " + std::to_string(downloadBytes));
    }
    bool IsValidContentType(const std::string&) override { return true; }
    bool AllowResumeBreakpoint() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: download_crash_writer DIR PORT\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string url = "http://127.0.0.1:" + std::string(argv[2]) + "/file.bin";
    engine::Debug::SetConsoleOutput(false);
    engine::AppPaths::SetDataPath(dir + "/data");
    engine::Engine engine;
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    auto service = Logic::Http::HttpService::Mount();

    Say("ready");
    bool routeEnded = false;
    boot->Post(Logic::Http::Http::Download(
        boot->NewContext("crash-writer"), url, std::make_shared<ReportingDownloader>(),
        [&routeEnded](const std::string&, std::exception_ptr error) {
            Say(error ? "route fail " + engine::Debug::Describe(error) : std::string("route done"));
            routeEnded = true;
        }));

    int attempts = 0;
    bool resumableEnded = false;
    auto resumable = std::make_shared<QxResumableDownloader>();
    resumable->SetUrl(url, dir + "/file.bin");
    resumable->SetTimeoutSeconds(300, 120);
    resumable->successCallbacks().Add(Success([&resumableEnded](QxDownloaderInterface&) {
        Say("resumable done");
        resumableEnded = true;
    }));
    resumable->downloadProgress().Add(DownloadProgress(
        [](QxDownloaderInterface&, int progress) { Say("resumable " + std::to_string(progress)); }));
    resumable->failCallbacks().Add(
        Fail([&resumableEnded, &attempts](QxDownloaderInterface&, const std::string& message) {
            Say("resumable fail " + message);
            resumableEnded = attempts >= 3;
        }));
    attempts = 1;
    resumable->Start();

    auto last = std::chrono::steady_clock::now();
    while (!routeEnded || !resumableEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto now = std::chrono::steady_clock::now();
        engine.Tick(std::chrono::duration<double>(now - last).count());
        last = now;
        if (!resumableEnded && resumable->State() == DownloaderState::Fail && attempts < 3) {
            ++attempts;
            resumable->Start();
        }
    }
    Say("done");
    return 0;
}
