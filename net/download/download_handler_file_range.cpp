/*
 * Appends a download to a partial file and decides from the server's reply whether the bytes on
 * disk may be kept. The constructor opens and measures the file and asks for the rest; OnResponse
 * then continues, restarts or refuses, OnData writes the blocks, and OnFinished or Clean closes
 * the file. One mutex guards the file and the error text, and a recorded error makes OnData refuse
 * each later block. Sizes and speed are atomics, so progress can be read without waiting for a
 * write.
 */
#include "net/download/download_handler_file_range.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/platform/http_header_values.h"

namespace Basic::Downloader::ArchCode {
namespace {

// The body arrives on the web worker, where the frame clock must not be read.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DownloadHandlerFileRange::DownloadHandlerFileRange(std::string path, engine::WebRequestSpec& request)
    : path_(std::move(path)) {
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw std::runtime_error("cannot create folder " + folder.string() + ": " + ec.message());
    }
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) throw std::runtime_error("cannot open " + path_ + ": " + std::strerror(errno));
    // Left uninitialised: zeroing it costs a small file more than its transfer.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
    std::int64_t size = -1;
    if (::fseeko(file_, 0, SEEK_END) == 0) size = ::ftello(file_);
    if (size < 0) {
        // errno is saved before fclose can change it. The file is closed by hand because the
        // destructor does not run when the constructor throws.
        int error = errno;
        std::fclose(file_);
        file_ = nullptr;
        throw std::runtime_error("cannot read the size of " + path_ + ": " + std::strerror(error));
    }
    localFileSize_ = size;
    curFileSize_ = size;
    // Drops a Range header the caller set, in any letter case, so the one added below stands
    // alone: "bytes=400-" for a 400-byte file, "bytes=0-" for a new one.
    std::erase_if(request.headers, [](const engine::WebHeader& h) {
        return h.name.size() == 5 && strncasecmp(h.name.c_str(), "Range", 5) == 0;
    });
    request.headers.push_back({"Range", "bytes=" + std::to_string(size) + "-"});
}

DownloadHandlerFileRange::~DownloadHandlerFileRange() {
    Clean();
}

// For example, 1500 bytes per second are 1.4648 KB; times 100 and truncated that is 146, so the
// result is 1.46.
double DownloadHandlerFileRange::Speed() const {
    return std::trunc(downloadSpeed_.load() / 1024.0 * 100.0) / 100.0;
}

float DownloadHandlerFileRange::DownloadProgress() const {
    std::int64_t total = totalFileSize_.load();
    if (total <= 0) return 0;
    return static_cast<float>(static_cast<double>(curFileSize_.load()) / static_cast<double>(total));
}

std::int64_t DownloadHandlerFileRange::ExpectedFileSize() const {
    return expectedFileSize_.load();
}

std::string DownloadHandlerFileRange::WriteError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void DownloadHandlerFileRange::Clean() {
    std::lock_guard lock(mutex_);
    downloadSpeed_ = 0;
    CloseLocked();
}

// The caller must hold mutex_. Closing also clears file_, so a second close does nothing and
// Clean, OnFinished and the destructor may follow one another.
void DownloadHandlerFileRange::CloseLocked() {
    if (!file_) return;
    // Downloads are not synced: the file is whole under its final name once renamed there.
    const int error = engine::CloseFile(std::exchange(file_, nullptr), engine::Durability::Unsynced);
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // OnData accepted every block.
    if (error != 0) FailLocked("cannot write " + path_ + ": " + std::strerror(error));
}

// Keeps the first error, so a later failure, such as one on closing, does not hide the cause.
void DownloadHandlerFileRange::FailLocked(std::string error) {
    if (error_.empty()) error_ = std::move(error);
}

void DownloadHandlerFileRange::OnResponse(long status, const std::vector<engine::WebHeader>& headers,
                                          std::int64_t contentLength) {
    std::function<void()> started;
    {
        std::lock_guard lock(mutex_);
        // An error reply leaves the partial file and its sizes alone, so a later attempt can still
        // resume.
        if (status >= 400) {
            discardBody_ = true;
            return;
        }
        std::int64_t local = localFileSize_.load();
        // Flushing before truncating keeps buffered bytes out of the emptied file, and append mode
        // puts the next write at byte 0. The local size is reset too, since the totals below add
        // to it.
        if (status == 200 && local > 0) {
            // The server ignored the range and sends the whole file: start the partial file again.
            if (file_ && std::fflush(file_) == 0 && ::ftruncate(::fileno(file_), 0) == 0) {
                local = 0;
                localFileSize_ = 0;
                curFileSize_ = 0;
                restarted_ = true;
            } else {
                FailLocked("cannot restart " + path_ + ": " + std::strerror(errno));
                return;
            }
        } else if (status == 206) {
            auto range = engine::FindHeader(headers, "Content-Range");
            // With 400 bytes held, "bytes 400-999/1000" continues the file and "bytes
            // 300-999/1000" does not; a missing or unreadable header is refused as well.
            auto start = range ? engine::ContentRangeStart(*range) : std::nullopt;
            if (!start || *start != local) {
                // Only a reply that starts where the file ends may be appended; anything else
                // would corrupt it, so the file goes and the next attempt starts from byte 0.
                discarded_ = true;
                FailLocked(range ? "reply range \"" + *range + "\" does not continue " +
                                       std::to_string(local) + " bytes"
                                 : "partial reply without a Content-Range");
                return;
            }
        }
        std::int64_t length = contentLength;
        if (auto header = engine::FindHeader(headers, "Content-Length")) {
            if (auto parsed = engine::ParseContentLength(*header))
                length = *parsed;
            else
                engine::Debug::Log("获取文件长度失败,contentLengthStr:" + *header + ",not a whole number");
        }
        // With 400 bytes held and 600 to come, both totals are 1000. A negative length means
        // unknown.
        if (length >= 0) {
            totalFileSize_ = local + length;
            expectedFileSize_ = local + length;
        } else {
            totalFileSize_ = 0;
            expectedFileSize_ = -1;
        }
        // Speed is measured from here, so bytes left by an earlier attempt do not count towards
        // it.
        lastTime_ = SteadySeconds();
        lastDataSize_ = curFileSize_.load();
        started = StartDownloadEvent;
    }
    // Called after the lock is released: a listener that calls Clean or WriteError would otherwise
    // lock mutex_ a second time on the same thread.
    if (started) {
        try {
            started();
        } catch (...) {
            engine::Debug::LogException(std::current_exception(),
                                        "DownloadHandlerFileRange.StartDownloadEvent");
        }
    }
}

bool DownloadHandlerFileRange::OnData(const char* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    if (!error_.empty()) return false;
    // The body of an error reply is accepted and dropped, so the transfer can run to its end.
    if (discardBody_) return true;
    if (size == 0) {
        FailLocked("empty block");
        return false;
    }
    if (!file_) {
        FailLocked(path_ + " is closed");
        return false;
    }
    if (std::fwrite(data, 1, size, file_) != size) {
        FailLocked("cannot write " + path_ + ": " + std::strerror(errno));
        return false;
    }
    std::int64_t current = curFileSize_.load() + static_cast<std::int64_t>(size);
    curFileSize_ = current;
    double now = SteadySeconds();
    double elapsed = now - lastTime_;
    // The speed changes at most once a second and only when a block arrives: 3,000,000 bytes in
    // 1.5 seconds give 2,000,000 bytes per second.
    if (elapsed >= 1.0) {
        downloadSpeed_ = static_cast<double>(current - lastDataSize_) / elapsed;
        lastTime_ = now;
        lastDataSize_ = current;
    }
    return true;
}

std::string DownloadHandlerFileRange::Error() const {
    std::lock_guard lock(mutex_);
    return error_.empty() ? std::string("receiver refused the data") : error_;
}

// The result is ignored: even after an abort the buffered bytes are flushed, so the next attempt
// can resume after them.
void DownloadHandlerFileRange::OnFinished(engine::WebResult, bool /*aborted*/) {
    std::lock_guard lock(mutex_);
    downloadSpeed_ = 0;
    CloseLocked();
}

}  // namespace Basic::Downloader::ArchCode
