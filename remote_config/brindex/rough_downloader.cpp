#include "remote_config/brindex/rough_downloader.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "core/crypto/md5.h"
#include "engine/atomic_file.h"
#include "engine/platform/web_request.h"
#include "remote_config/brindex/brindex_log.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;

namespace {

std::atomic<double> g_timeoutSeconds{RoughDownloader::DefaultTimeoutSeconds};

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Appends the body to the temporary file on the web worker, a fragment at a time.
class RoughDownloader::Appender : public engine::WebReceiver {
public:
    Appender(std::string path, std::string fileName)
        : path_(std::move(path)), fileName_(std::move(fileName)) {}

    void OnResponse(long, const std::vector<engine::WebHeader>&, std::int64_t) override {
        headersMs_ = NowMs();
    }

    bool OnData(const char* data, std::size_t size) override {
        while (size > 0) {
            std::size_t take = std::min(size, FragmentBytes - buffer_.size());
            buffer_.append(data, take);
            data += take;
            size -= take;
            if (buffer_.size() >= FragmentBytes && !Flush()) return false;
        }
        return true;
    }

    std::string Error() const override { return Failure(); }

    void OnFinished(engine::WebResult result, bool) override {
        if (result == engine::WebResult::Success) Flush();
        buffer_.clear();
    }

    // Main thread, once the request is done.
    std::string Failure() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    double HeadersMs() const { return headersMs_.load(); }

private:
    // A lost fragment would leave a file that looks whole, so a failed write ends the download.
    bool Flush() {
        if (buffer_.empty()) return true;
        try {
            std::ofstream out(path_, std::ios::binary | std::ios::app);
            if (!out) throw std::runtime_error("cannot open " + path_);
            out.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
            out.close();
            if (!out) throw std::runtime_error("cannot write " + path_);
            buffer_.clear();
            return true;
        } catch (const std::exception& e) {
            {
                std::lock_guard lock(mutex_);
                if (error_.empty())
                    error_ = std::string("RoughDownloader AppendFileErr ") + fileName_ + " " + e.what();
            }
            BrindexFatal(std::string("RoughDownloader AppendFileErr ") + fileName_ + " " + e.what(),
                         std::current_exception());
            buffer_.clear();
            return false;
        }
    }

    std::string path_;
    std::string fileName_;
    std::string buffer_;
    mutable std::mutex mutex_;
    std::string error_;
    std::atomic<double> headersMs_{0};
};

RoughDownloader::RoughDownloader(std::string url, std::string dest)
    : url_(std::move(url)), dest_(std::move(dest)) {
    fileName_ = fs::path(dest_).filename().string();
    tempDest_ = dest_ + core::Md5Hex(url_);
    try {
        fs::path folder = fs::path(dest_).parent_path();
        if (!folder.empty()) fs::create_directories(folder);
        fs::remove(tempDest_);
    } catch (const std::exception& e) {
        setupError_ = std::string("RoughDownloader SetupErr ") + fileName_ + " " + e.what();
        BrindexFatal(setupError_, std::current_exception());
    }
}

RoughDownloader::~RoughDownloader() = default;

double RoughDownloader::TimeoutSeconds() {
    return g_timeoutSeconds.load();
}
void RoughDownloader::SetTimeoutSeconds(double seconds) {
    g_timeoutSeconds.store(seconds);
}

void RoughDownloader::Start(Finished finished) {
    if (finished_ || request_) return;
    finished_ = std::move(finished);
    startedMs_ = NowMs();
    if (!setupError_.empty()) return Fail(setupError_);
    engine::WebRequestSpec spec;
    spec.url = url_;
    spec.timeoutSeconds = TimeoutSeconds();
    appender_ = std::make_shared<Appender>(tempDest_, fileName_);
    try {
        request_ = engine::WebRequests::Send(std::move(spec), appender_);
    } catch (const std::exception& e) {
        return Fail(std::string("RoughDownloader SendErr ") + fileName_ + " " + e.what());
    }
    request_->OnCompleted([self = shared_from_this()](engine::WebRequest& r) { self->Complete(r); });
}

void RoughDownloader::Fail(const std::string& message) {
    HttpRequestInfo info;
    info.Url = url_;
    info.State = HttpRequestState::Error;
    info.ExceptionMessage = message;
    auto finished = std::move(finished_);
    finished_ = [](const HttpRequestInfo&, const HttpResponseInfo*) {};
    if (finished) finished(info, nullptr);
}

void RoughDownloader::Complete(engine::WebRequest& request) {
    double endMs = NowMs();
    HttpRequestInfo info = RequestInfoOf(request);
    std::optional<HttpResponseInfo> response = ResponseInfoOf(request);
    if (std::string appendError = appender_->Failure(); !appendError.empty()) {
        info.State = HttpRequestState::Error;
        info.ExceptionMessage = appendError;
    }
    if (double headers = appender_->HeadersMs(); headers > 0) {
        info.Timings.push_back({"Waiting (TTFB)", headers - startedMs_});
        info.Timings.push_back({"Response Received", endMs - headers});
    }
    info.Timings.push_back({"Finished in", endMs - startedMs_});

    std::error_code ec;
    if (RequestSucceeded(&info, response ? &*response : nullptr)) {
        try {
            // A reply without a body wrote nothing; it still stands for an empty file.
            if (!fs::exists(tempDest_)) std::ofstream(tempDest_, std::ios::binary);
            engine::MoveIntoPlace(tempDest_, dest_, engine::Durability::Unsynced);
        } catch (const std::exception& e) {
            std::string message = std::string("RoughDownloader CopyFileErr ") + fileName_ + " " + e.what();
            BrindexFatal(message, std::current_exception());
            info.State = HttpRequestState::Error;
            info.ExceptionMessage = message;
            fs::remove(tempDest_, ec);
        }
    } else {
        fs::remove(tempDest_, ec);
    }
    auto finished = std::move(finished_);
    finished_ = [](const HttpRequestInfo&, const HttpResponseInfo*) {};
    if (finished) finished(info, response ? &*response : nullptr);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
