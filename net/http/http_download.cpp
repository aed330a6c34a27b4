// Cached downloads: one transfer per cache key, shared by every call that waits for it. Network
// bodies are streamed into the partial file by a pool task; the file at the cache path appears
// only by renaming a complete partial file.
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/platform/http_header_values.h"
#include "engine/platform/web_request.h"
#include "engine/thread_pool.h"
#include "net/http/http.h"
#include "net/http/http_service_state.h"
#include "net/http/http_status.h"

namespace Logic::Http::detail {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkBytes = 204800;

// One network transfer, shared by its main-thread routine and its task. The task writes status,
// error and media type before it clears `loading` (release); the routine reads them after
// seeing it cleared (acquire).
struct Transfer {
    std::string uri;
    std::string path;
    std::string partialPath;
    std::atomic<bool> loading{true};
    std::atomic<std::int64_t> byteCount{0};
    std::atomic<std::int64_t> totalLength{-1};
    long status = 0;
    std::exception_ptr error;
    std::string mediaType;
};

// Appends the body to the partial file in chunks of at most kChunkBytes, opening and closing
// the file for each. Called on the web worker; read by the task once the transfer has ended.
class PartialFile final : public engine::WebReceiver {
public:
    PartialFile(std::shared_ptr<Transfer> transfer, std::int64_t offset, bool ranged)
        : transfer_(std::move(transfer)), offset_(offset), ranged_(ranged) {}

    void OnResponse(long status, const std::vector<engine::WebHeader>& headers,
                    std::int64_t contentLength) override {
        buffer_.clear();
        received_ = 0;
        mediaType_ = MediaTypeOf(engine::FindHeader(headers, "Content-Type"));
        if (ranged_ && status == 206) {
            // Only the rest of the partial file may be appended to it.
            auto range = engine::FindHeader(headers, "Content-Range");
            auto start = range ? engine::ContentRangeStart(*range) : std::nullopt;
            if (!start || *start != offset_) {
                cannotContinue_ = true;
                return;
            }
        }
        accepted_ = (status == 200 && !mediaType_.empty()) || (ranged_ && status == 206);
        if (!accepted_) return;
        if (status == 200 && offset_ > 0) {
            // The server sent the whole file: start the partial file again rather than append it.
            offset_ = 0;
            truncate_ = true;
            transfer_->byteCount.store(0);
        }
        contentLength_ = contentLength;
        transfer_->totalLength.store(contentLength >= 0 ? offset_ + contentLength : -1);
    }

    bool OnData(const char* data, std::size_t size) override {
        if (!accepted_ || !error_.empty()) return false;
        buffer_.append(data, size);
        while (buffer_.size() >= kChunkBytes)
            if (!Write(kChunkBytes)) return false;
        return true;
    }

    std::string Error() const override { return error_.empty() ? "http: the body was refused" : error_; }

    // The rest of the body; also creates (or empties) the partial file for an empty body.
    void Flush() {
        if (accepted_ && error_.empty()) Write(buffer_.size());
    }

    bool Accepted() const { return accepted_; }
    // The server answered the range with a part that does not start where the file ends.
    bool CannotContinue() const { return cannotContinue_; }
    const std::string& WriteError() const { return error_; }
    const std::string& MediaType() const { return mediaType_; }
    std::int64_t Offset() const { return offset_; }
    std::int64_t ContentLength() const { return contentLength_; }
    std::int64_t Received() const { return received_; }

private:
    bool Write(std::size_t size) {
        std::ofstream out(transfer_->partialPath,
                          std::ios::binary | (truncate_ ? std::ios::trunc : std::ios::app));
        if (out) out.write(buffer_.data(), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            error_ = "http: cannot write " + transfer_->partialPath;
            return false;
        }
        truncate_ = false;
        buffer_.erase(0, size);
        received_ += static_cast<std::int64_t>(size);
        transfer_->byteCount.fetch_add(static_cast<std::int64_t>(size));
        return true;
    }

    std::shared_ptr<Transfer> transfer_;
    std::int64_t offset_;
    const bool ranged_;
    bool accepted_ = false;
    bool cannotContinue_ = false;
    bool truncate_ = false;
    std::string mediaType_;
    std::int64_t contentLength_ = -1;
    std::int64_t received_ = 0;
    std::string buffer_;
    std::string error_;
};

enum class Outcome { Done, StartOver };

// One request of a network fetch. StartOver: the server cannot continue the partial file (a
// range past its end, or a part that starts elsewhere), which has been deleted.
Outcome Fetch(const std::shared_ptr<Transfer>& transfer, engine::WebRequestSpec spec, bool resume) {
    std::int64_t offset = 0;
    bool ranged = false;
    if (fs::exists(transfer->partialPath)) {
        if (resume) {
            offset = static_cast<std::int64_t>(fs::file_size(transfer->partialPath));
            ranged = true;
            transfer->byteCount.store(offset);
            spec.headers.push_back({"Range", "bytes=" + std::to_string(offset) + "-"});
        } else {
            fs::remove(transfer->partialPath);
        }
    }
    fs::create_directories(fs::path(transfer->path).parent_path());

    auto file = std::make_shared<PartialFile>(transfer, offset, ranged);
    engine::WebResponse reply = engine::WebRequests::SendBlocking(std::move(spec), file);
    transfer->status = reply.status;
    if (ranged && (reply.status == 416 || file->CannotContinue())) {
        fs::remove(transfer->partialPath);
        transfer->byteCount.store(0);
        transfer->totalLength.store(-1);
        return Outcome::StartOver;
    }
    if (!file->Accepted()) {
        if (reply.status == 0)
            throw std::runtime_error(reply.error.empty() ? "http: no reply from " + transfer->uri
                                                         : reply.error);
        if (reply.status == 200)
            throw std::runtime_error("http: the reply has no content type: " + transfer->uri);
        throw std::runtime_error("http status code: " + StatusName(static_cast<int>(reply.status)));
    }
    // What arrived before a failure stays in the partial file for a resume.
    file->Flush();
    if (!file->WriteError().empty()) throw std::runtime_error(file->WriteError());
    if (reply.result != engine::WebResult::Success)
        throw std::runtime_error(reply.error.empty() ? "http: the transfer failed: " + transfer->uri
                                                     : reply.error);
    if (file->ContentLength() >= 0) {
        auto expected = file->Offset() + file->ContentLength();
        auto size = static_cast<std::int64_t>(fs::file_size(transfer->partialPath));
        if (file->Received() != file->ContentLength() || size != expected)
            throw std::runtime_error("http: incomplete download of " + transfer->uri + ": " +
                                     std::to_string(size) + " of " + std::to_string(expected) + " bytes");
    }
    transfer->mediaType = file->MediaType();
    if (fs::exists(transfer->path)) fs::remove(transfer->path);
    engine::MoveIntoPlace(transfer->partialPath, transfer->path, engine::Durability::Unsynced);
    return Outcome::Done;
}

// The worker half of a network fetch. Starting over happens once: the second request carries
// no range, so it cannot end the same way.
void RunTransfer(const std::shared_ptr<Transfer>& transfer, const engine::WebRequestSpec& spec, bool resume) {
    try {
        if (Fetch(transfer, spec, resume) == Outcome::StartOver) Fetch(transfer, spec, false);
    } catch (...) {
        transfer->error = std::current_exception();
    }
    transfer->loading.store(false, std::memory_order_release);
}

void Complete(const Waiters& waiters, const std::string& path, const std::exception_ptr& error) {
    for (const auto& record : waiters) {
        if (error)
            record->Exception = error;
        else
            record->Result = path;
        record->IsDone = true;
    }
}

void Finish(HttpServiceState& state, const std::string& key, const Waiters& waiters, const std::string& path,
            const std::exception_ptr& error) {
    state.downloaders.erase(key);
    Complete(waiters, path, error);
}

// OnStartDownloader: the main-thread half of a network fetch.
engine::Routine FetchNetwork(std::shared_ptr<HttpServiceState> state, std::shared_ptr<Pb::IContext> ctx,
                             std::string uri, std::string key, std::string path,
                             std::shared_ptr<Waiters> waiters) {
    auto transfer = std::make_shared<Transfer>();
    transfer->uri = uri;
    transfer->path = path;
    transfer->partialPath = path + HttpService::PartialSuffix;

    bool resume = true;
    for (const auto& record : *waiters) {
        try {
            if (!record->HttpDownloader->AllowResumeBreakpoint()) resume = false;
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), "[Http] AllowResumeBreakpoint");
            resume = false;
        }
    }
    try {
        engine::WebRequestSpec spec = state->NewSpec(uri);
        engine::ThreadPool::Run(
            [transfer, spec = std::move(spec), resume] { RunTransfer(transfer, spec, resume); });
    } catch (...) {
        Finish(*state, key, *waiters, path, std::current_exception());
        co_return;
    }

    std::int64_t reported = 0;
    bool loading = true;
    while (loading) {
        co_yield engine::NextFrame;
        loading = transfer->loading.load(std::memory_order_acquire);
        std::int64_t count = transfer->byteCount.load();
        if (count == reported) continue;
        reported = count;
        std::int64_t total = transfer->totalLength.load();
        for (const auto& record : *waiters) {
            try {
                record->HttpDownloader->OnDownloadProgress(count, total);
            } catch (...) {
                engine::Debug::LogException(std::current_exception(), "[Http] OnDownloadProgress");
            }
        }
    }

    if (transfer->status != 0)
        ctx->SetTag("code", [code = transfer->status] { return std::to_string(code); });
    std::exception_ptr error = transfer->error;
    if (!error) {
        for (const auto& record : *waiters) {
            try {
                if (record->HttpDownloader->IsValidContentType(transfer->mediaType)) continue;
                error = std::make_exception_ptr(
                    std::runtime_error("invalid content type: " + transfer->mediaType));
            } catch (...) {
                error = std::current_exception();
            }
            break;
        }
        if (error) {
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    Finish(*state, key, *waiters, path, error);
}

const char* ResultName(engine::WebResult result) {
    switch (result) {
        case engine::WebResult::InProgress:
            return "InProgress";
        case engine::WebResult::Success:
            return "Success";
        case engine::WebResult::ConnectionError:
            return "ConnectionError";
        case engine::WebResult::ProtocolError:
            return "ProtocolError";
        case engine::WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

// Written beside the cache path and renamed onto it, so a failed write leaves no cached file.
void WriteCached(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    engine::AtomicWrite how;
    how.durability = engine::Durability::Unsynced;  // a cache
    how.temporary = path + HttpService::PartialSuffix;
    auto failure = engine::TryWriteFileAtomically(path, bytes, how);
    if (!failure) return;
    if (failure->step != "rename") throw std::runtime_error("http: cannot write " + how.temporary.string());
    throw fs::filesystem_error("rename", how.temporary, path, failure->error);
}

// OnStartAssetsDownloader: a file inside the app package, through the engine's web requests.
engine::Routine FetchPackaged(std::shared_ptr<HttpServiceState> state, std::string uri, std::string key,
                              std::string path, std::shared_ptr<Waiters> waiters) {
    std::exception_ptr error;
    std::shared_ptr<engine::WebRequest> request;
    try {
        request = engine::WebRequests::Send(state->NewSpec(uri));
    } catch (...) {
        error = std::current_exception();
    }
    if (request) {
        co_yield request;
        if (request->Succeeded()) {
            try {
                WriteCached(path, request->Body());
            } catch (...) {
                error = std::current_exception();
            }
        } else {
            error = std::make_exception_ptr(std::runtime_error(
                std::string("WebRequests.Get error:") + ResultName(request->Result()) + " url:" + uri));
        }
    }
    request.reset();
    Finish(*state, key, *waiters, path, error);
}

}  // namespace

engine::Routine RunDownload(std::shared_ptr<HttpServiceState> state, std::shared_ptr<Pb::IContext> ctx,
                            std::string uri, std::shared_ptr<IHttpDownloader> downloader,
                            Pb::ResultCallback onResult) {
    const std::string key = Http::GetKey(uri);
    const std::string path = state->cachePath + "/" + key;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        onResult(Object(path), nullptr);
        co_return;
    }

    auto record = std::make_shared<HttpService::Downloader>();
    record->HttpDownloader = std::move(downloader);
    if (auto running = state->downloaders.find(key); running != state->downloaders.end()) {
        running->second->push_back(record);
    } else {
        auto waiters = std::make_shared<Waiters>();
        waiters->push_back(record);
        state->downloaders.emplace(key, waiters);
        engine::Routine fetch = uri.starts_with("jar:file://")
                                    ? FetchPackaged(state, uri, key, path, waiters)
                                    : FetchNetwork(state, ctx, uri, key, path, waiters);
        co_yield std::move(fetch);
    }
    while (!record->IsDone) co_yield engine::NextFrame;
    if (record->Exception)
        onResult(Object(), record->Exception);
    else
        onResult(Object(record->Result), nullptr);
}

}  // namespace Logic::Http::detail
