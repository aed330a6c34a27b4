#pragma once
// The receiver of a resumable download: appends the body to the partial file and asks the
// server only for the bytes the file does not hold yet ("Range: bytes=N-").
//
// Created on the main thread before the request is sent; the body arrives on the web worker.
// Sizes and speed may be read from any thread while the transfer runs.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/web_request.h"

namespace Basic::Downloader::ArchCode {

class DownloadHandlerFileRange : public engine::WebReceiver {
public:
    // The file's write buffer, allocated once per receiver.
    static constexpr std::size_t kBufferBytes = 1024 * 1024;

    // Creates the file's folder, opens the partial file for appending (made when missing) and
    // sets the "Range" header of `request`. Throws std::runtime_error when that fails.
    DownloadHandlerFileRange(std::string path, engine::WebRequestSpec& request);
    ~DownloadHandlerFileRange() override;
    DownloadHandlerFileRange(const DownloadHandlerFileRange&) = delete;
    DownloadHandlerFileRange& operator=(const DownloadHandlerFileRange&) = delete;

    const std::string& Path() const { return path_; }
    // Bytes the partial file held when the attempt began (0 once a server ignored the range).
    std::int64_t LocalFileSize() const { return localFileSize_.load(); }
    // LocalFileSize plus the reply's length; 0 while the length is unknown.
    std::int64_t TotalFileSize() const { return totalFileSize_.load(); }
    std::int64_t CurFileSize() const { return curFileSize_.load(); }
    std::int64_t FileSize() const { return TotalFileSize(); }
    // Kilobytes per second, truncated to two decimals.
    double Speed() const;
    // CurFileSize over TotalFileSize; 0 while the total is unknown.
    float DownloadProgress() const;
    // True once the server answered a ranged request with the whole file and the partial file
    // was started again from byte 0.
    bool Restarted() const { return restarted_.load(); }
    // True once a partial reply did not continue the file: it must not be resumed.
    bool Discarded() const { return discarded_.load(); }
    // The size the file must reach: LocalFileSize plus the reply's length; -1 without a length.
    std::int64_t ExpectedFileSize() const;
    // Why the receiver refused data or could not write the file; empty when it did not.
    std::string WriteError() const;

    // Raised on the web worker when the reply's length is known. Set before the request is sent.
    std::function<void()> StartDownloadEvent;

    // Speed to 0, then flush and close the file. Any thread; later blocks are refused.
    void Clean();

    void OnResponse(long status, const std::vector<engine::WebHeader>& headers,
                    std::int64_t contentLength) override;
    bool OnData(const char* data, std::size_t size) override;
    std::string Error() const override;
    void OnFinished(engine::WebResult result, bool aborted) override;

private:
    void CloseLocked();
    void FailLocked(std::string error);

    const std::string path_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::string error_;
    bool discardBody_ = false;  // an error page is never written into the partial file
    double lastTime_ = 0;       // steady-clock seconds
    std::int64_t lastDataSize_ = 0;
    std::atomic<std::int64_t> localFileSize_{0};
    std::atomic<std::int64_t> totalFileSize_{0};
    std::atomic<std::int64_t> curFileSize_{0};
    std::atomic<std::int64_t> expectedFileSize_{-1};
    std::atomic<double> downloadSpeed_{0};
    std::atomic<bool> restarted_{false};
    std::atomic<bool> discarded_{false};
};

}  // namespace Basic::Downloader::ArchCode
