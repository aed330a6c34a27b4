/*
 * Runs downloads as routines on the frame loop and answers the downloaders waiting for them. The
 * first downloader of a URL starts a transfer, and later ones join its list in _downloadingUrlDic;
 * OngoingTable holds what is needed to stop a transfer, keyed by the downloader that started it. A
 * routine enters its transfer, waits frame by frame, forgets the entry, checks the result and puts
 * the file in place. Success and failure both end in InvokingDownloadEvent, which removes the list
 * and answers each downloader in it. Guarded wraps each routine, so that an escaped exception is
 * answered too.
 */
#include "net/download/qx_download_manager.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/file_utils.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/platform/device_info.h"
#include "engine/read_file.h"
#include "engine/time.h"
#include "engine/uuid.h"
#include "net/download/download_handler_file_range.h"
#include "net/download/file_finisher.h"
#include "net/download/qx_file_downloader.h"
#include "net/download/qx_resumable_downloader.h"
#include "net/download/qx_texture_downloader.h"

namespace Basic::Downloader::ArchCode {
namespace {

namespace fs = std::filesystem;
using QxFramework::FileUtils;

// The frame loop's real clock: unaffected by the time scale, running on in the background.
double Now() {
    return engine::Time::RealtimeSinceStartup();
}

// The default argument is evaluated at the call, so inside a catch block it picks up the exception
// being handled.
void Report(const std::string& message, const std::exception_ptr& error = std::current_exception()) {
    Basic::Log::LogManager::LogFatal(message, error, std::string_view(QxDownloadManager::kModule),
                                     QxDownloadManager::kPriority);
}

std::string What(const std::exception_ptr& error) {
    return engine::Debug::Describe(error);
}

// Uses the overload that does not throw: a file that was never made, or cannot be removed, must
// not replace the failure about to be reported.
void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Empty when `written` bytes are what the reply announced (or it announced none).
std::string CheckComplete(std::uint64_t written, std::int64_t expected) {
    // A negative length means none was announced. 900 bytes of an announced 1000 give "incomplete
    // download: 900 of 1000 bytes".
    if (expected < 0 || static_cast<std::int64_t>(written) == expected) return {};
    return "incomplete download: " + std::to_string(written) + " of " + std::to_string(expected) + " bytes";
}

// The receiver of a plain download: the body goes straight into a fresh temporary file.
class TempFileReceiver final : public engine::WebReceiver {
public:
    static constexpr std::size_t kBufferBytes = 256 * 1024;

    explicit TempFileReceiver(std::string path) : path_(std::move(path)) {}
    ~TempFileReceiver() override { Close(); }

    // The file is made when the reply is there, on the web worker: making a file waits for the
    // file system's journal, which would hold up the frame that starts many downloads.
    void OnResponse(long status, const std::vector<engine::WebHeader>&, std::int64_t) override {
        std::lock_guard lock(mutex_);
        // The body of an error reply, such as a 404 page, is accepted and dropped. No file is made
        // for it, and the status stays the reason of the failure.
        discardBody_ = status >= 400;
        if (!discardBody_) OpenLocked();
    }
    bool OnData(const char* data, std::size_t size) override {
        std::lock_guard lock(mutex_);
        // The first error is kept; later blocks are refused without touching the file.
        if (!error_.empty()) return false;
        if (discardBody_) return true;
        // Reached when data comes after Close, or before a reply has opened the file.
        if (!file_) {
            error_ = path_ + " is closed";
            return false;
        }
        if (std::fwrite(data, 1, size, file_) != size) {
            error_ = "cannot write " + path_ + ": " + std::strerror(errno);
            return false;
        }
        // Counts bytes handed to the stream, which may still sit in its buffer. The number is good
        // for a completeness check once Close has run without an error.
        written_ += size;
        return true;
    }
    std::string Error() const override {
        std::lock_guard lock(mutex_);
        return error_;
    }
    void OnFinished(engine::WebResult, bool) override { Close(); }
    // The body's bytes that went to the file.
    std::uint64_t Written() const {
        std::lock_guard lock(mutex_);
        return written_;
    }

    // May be called repeatedly: the end of the transfer, the routine and the destructor all do so,
    // and the calls after the first find no file.
    void Close() {
        std::lock_guard lock(mutex_);
        // Set even if no file was opened, so a reply that comes later cannot create one.
        closed_ = true;
        if (!file_) return;
        // Closing writes out what is still buffered, so a full disk may show up here for the first
        // time. An earlier error is not overwritten.
        const int error = engine::CloseFile(std::exchange(file_, nullptr), engine::Durability::Unsynced);
        if (error != 0 && error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(error);
    }

private:
    void OpenLocked() {
        // A repeated reply keeps the file already open, for opening it again would cut it to zero
        // length.
        if (file_ || closed_ || !error_.empty()) return;
        fs::path folder = fs::path(path_).parent_path();
        std::error_code ec;
        // A bare file name has no parent folder, and there is nothing to create.
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (ec) {
            error_ = "cannot create folder " + folder.string() + ": " + ec.message();
            return;
        }
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_) {
            error_ = "cannot open " + path_ + ": " + std::strerror(errno);
            return;
        }
        // Written one by one, blocks would cost a system call each. Left uninitialised, so a
        // small file touches only the part it fills.
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
        // The buffer has to be set before the first write to the stream.
        std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
    }

    const std::string path_;
    // Guards the fields below, which the web worker fills while the routine may close the file or
    // read the result.
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // the file's, freed after the destructor closes it
    std::string error_;
    std::uint64_t written_ = 0;
    bool discardBody_ = false;
    bool closed_ = false;
};

// Puts a copy of the finished file at `to`, through a temporary file and a rename.
void CopyInto(const std::string& from, const std::string& to) {
    fs::path folder = fs::path(to).parent_path();
    // Throws on failure, unlike the receiver; InvokingDownloadEvent turns that into a failure of
    // the one downloader that wanted the copy.
    if (!folder.empty()) fs::create_directories(folder);
    engine::AtomicWrite how;
    how.durability = engine::Durability::Unsynced;
    // Lies beside the destination, so the rename stays within one folder, and the unique ending
    // keeps two copies to the same place apart.
    how.temporary = to + "." + engine::NewUuid();
    engine::CopyFileAtomically(from, to, how);
}

// Makes the picture for an image downloader that joined a file transfer, which brings no decoded
// image. Null means failure.
std::shared_ptr<engine::Texture2D> DecodeFile(const std::string& path, std::string* error) {
    const std::optional<std::string> bytes = engine::ReadWholeFile(path);
    if (!bytes) {
        *error = "cannot read " + path;
        return nullptr;
    }
    auto image = engine::DecodeImage(*bytes, error);
    if (!image) return nullptr;
    return std::make_shared<engine::Texture2D>(std::move(*image));
}

std::string NotAnImage(const std::string& why) {
    return "not an image: " + why;
}

}  // namespace

void QxDownloadManager::OnCreate() {
    // Where aborting is disabled, StopDownload drops the table entry but leaves the request
    // running, and the routine goes on until it ends.
    std::int32_t apiLevel = engine::DeviceInfo::ApiLevel();
    // 0: not a phone OS, where aborting is always safe.
    disableAbort_ = apiLevel > 0 && apiLevel < kMinAbortApiLevel;
}

void QxDownloadManager::OnClean() {
    // Nothing will read these transfers any more; let the worker drop them.
    for (auto& [key, entry] : OngoingTable) {
        if (entry.rangeReceiver) entry.rangeReceiver->Clean();
        if (entry.request && !entry.request->IsDone()) entry.request->Abort();
        // Ends the wait of a texture routine that is reading a local copy and has no request to
        // abort.
        if (entry.stopped) *entry.stopped = true;
    }
    OngoingTable.clear();
    // Without the lists, a routine that still reaches its end finds nobody to answer, so the
    // waiting downloaders hear nothing more.
    _downloadingUrlDic.clear();
}

// True for the downloader that started a transfer. One that merely joined the same URL has no
// entry of its own.
bool QxDownloadManager::IsOngoing(const QxDownloaderInterface& downloader) const {
    return OngoingTable.contains(&downloader);
}

// True tells the caller to start a transfer. If A and then B ask for the same URL, A gets true and
// starts; B is added to the list, gets false and is answered when A's transfer ends. The list is
// shared by the three kinds of download, so an image downloader can join a file transfer.
bool QxDownloadManager::CheckSameUrlDownloading(const DownloaderPtr& downloader, const char* entryName) {
    try {
        // This downloader already leads a transfer, even if its URL was changed since.
        if (OngoingTable.contains(downloader.get())) return false;
        auto found = _downloadingUrlDic.find(downloader->Url());
        if (found != _downloadingUrlDic.end()) {
            // Joining twice would answer the same downloader twice.
            if (std::find(found->second.begin(), found->second.end(), downloader) == found->second.end())
                found->second.push_back(downloader);
            return false;
        }
        _downloadingUrlDic[downloader->Url()] = {downloader};
        return true;
    } catch (const std::exception& e) {
        Report(std::string(entryName) + "启动相同下载，对应下载事件添加出错: " + e.what());
        return true;
    }
}

void QxDownloadManager::StartFileDownload(const std::shared_ptr<QxFileDownloader>& downloader) {
    if (!downloader) return;
    // Calling a routine function only creates the routine; StartRoutine runs it, inside the guard.
    if (CheckSameUrlDownloading(downloader, "StartFileDownload"))
        StartRoutine(Guarded(downloader, FileDownloadRoutine(downloader)));
}

void QxDownloadManager::StartResumableFileDownload(const std::shared_ptr<QxResumableDownloader>& downloader) {
    if (!downloader) return;
    if (CheckSameUrlDownloading(downloader, "StartResumableFileDownload"))
        StartRoutine(Guarded(downloader, ResumableDownloadRoutine(downloader)));
}

void QxDownloadManager::StartTextureDownload(const std::shared_ptr<QxTextureDownloader>& downloader) {
    if (!downloader) return;
    if (CheckSameUrlDownloading(downloader, "StartTextureDownload"))
        StartRoutine(Guarded(downloader, TextureDownloadRoutine(downloader)));
}

// Does not answer anyone itself. The abort makes the request end, and the routine then reports the
// failure to the whole list, including those that joined.
void QxDownloadManager::StopDownload(const QxDownloaderInterface& downloader) {
    auto found = OngoingTable.find(&downloader);
    if (found == OngoingTable.end()) return;
    Ongoing entry = std::move(found->second);
    // Erased before the abort, so a repeated stop returns at once. The routines count on that:
    // past the no-response limit they call this each frame until the request is done.
    OngoingTable.erase(found);
    if (entry.request) {
        // The outcome is already settled, and the routine will report it.
        if (entry.request->IsDone()) return;
        if (entry.rangeReceiver) entry.rangeReceiver->Clean();
        // Without a request there may be a local read instead, whose routine checks the flag each
        // frame.
        if (!disableAbort_) entry.request->Abort();
    } else if (entry.stopped && !disableAbort_) {
        *entry.stopped = true;
    }
}

// Records what StopDownload needs to end this transfer. The returned id names this entry, as the
// key alone would not tell two transfers of one downloader apart.
std::uint64_t QxDownloadManager::Enter(const DownloaderPtr& downloader,
                                       std::shared_ptr<engine::WebRequest> request,
                                       std::shared_ptr<DownloadHandlerFileRange> rangeReceiver,
                                       std::shared_ptr<bool> stopped) {
    std::uint64_t id = ++nextOngoingId_;
    OngoingTable[downloader.get()] =
        Ongoing{downloader, std::move(request), std::move(rangeReceiver), std::move(stopped), id};
    return id;
}

void QxDownloadManager::Forget(const QxDownloaderInterface& downloader, std::uint64_t id) {
    auto found = OngoingTable.find(&downloader);
    // Example: a stop removed entry 5 and the same downloader has entered again as 6. The first
    // routine, winding down with id 5, must leave entry 6 in place.
    if (found != OngoingTable.end() && found->second.id == id) OngoingTable.erase(found);
}

// Takes its arguments by value, as the routines below do: a coroutine outlives the call that
// created it, and a reference could dangle.
engine::Routine QxDownloadManager::Guarded(DownloaderPtr downloader, engine::Routine body) {
    const std::string url = downloader->Url();
    std::exception_ptr escaped;
    try {
        co_yield std::move(body);
    } catch (...) {
        escaped = std::current_exception();
    }
    if (escaped) {
        // An unexpected failure must not leave the URL waiting for an answer that never comes.
        Report("下载文件: " + What(escaped), escaped);
        auto found = OngoingTable.find(downloader.get());
        if (found != OngoingTable.end()) {
            // Nobody is left to use the transfer, so it is not allowed to run on.
            if (found->second.request) found->second.request->Abort();
            OngoingTable.erase(found);
        }
        // If the body had already answered before it threw, the list is gone and this does
        // nothing.
        OnDownloadFail(url, What(escaped));
    }
}

// Fetches into a temporary file, checks it and has it renamed to the destination, so an incomplete
// body never appears under the final name.
engine::Routine QxDownloadManager::FileDownloadRoutine(std::shared_ptr<QxFileDownloader> downloader) {
    downloader->State(DownloaderState::Ongoing);
    // Copied at the start: the URL is the key of the waiting list and must stay the same up to the
    // answer, whatever happens to the downloader meanwhile.
    const std::string url = downloader->Url();
    const std::string des = downloader->Des();
    // A unique name beside the destination: attempts do not write into each other's file, and the
    // rename needs no move between folders.
    const std::string temp = des + "." + engine::NewUuid();
    const double noResponseTimeout = downloader->NoResponseTimeoutSeconds();

    auto receiver = std::make_shared<TempFileReceiver>(temp);
    engine::WebRequestSpec spec;
    spec.url = url;
    spec.timeoutSeconds = downloader->SessionTimeoutSeconds();
    std::shared_ptr<engine::WebRequest> request = engine::WebRequests::Send(std::move(spec), receiver);
    // From here on StopDownload can reach the request.
    const std::uint64_t id = Enter(downloader, request, nullptr, nullptr);

    // Progress for the no-progress limit is bytes received: a body without a length has no
    // fraction that could move.
    double lastResponse = Now();
    std::uint64_t lastBytes = 0;
    // Reports begin with the next frame, so downloaders that join in this one get all of them.
    co_yield engine::NextFrame;
    while (!request->IsDone()) {
        if (std::uint64_t bytes = request->DownloadedBytes(); bytes != lastBytes) {
            lastResponse = Now();
            lastBytes = bytes;
        }
        // With a limit of 10 seconds and the last new bytes at 100.0, the first frame after 110.0
        // stops the download. The loop still waits for the request to end.
        if (Now() - lastResponse > noResponseTimeout) StopDownload(*downloader);
        // The fraction is cut to whole percent: 0.678 is reported as 67.
        ReportProgress(url, static_cast<int>(request->DownloadProgress() * 100));
        co_yield engine::NextFrame;
    }
    Forget(*downloader, id);
    // Closed here so that the error and the byte count read below are final, and nothing is
    // buffered when the file is renamed.
    receiver->Close();

    std::string failure;
    // The request's own error comes first, then a write error, then a wrong length, so the message
    // names the earliest cause.
    if (!request->Succeeded())
        failure = request->Error();
    else if (std::string error = receiver->Error(); !error.empty())
        failure = error;
    else
        failure = CheckComplete(receiver->Written(), request->ContentLength());
    // The request is tested again because a failed one might carry an empty error text.
    if (!request->Succeeded() || !failure.empty()) {
        RemoveQuietly(temp);
        OnDownloadFail(url, failure);
        co_return;
    }
    // The rename replaces an existing destination in one step.
    auto finished = FileFinisher::Finish(temp, des);
    co_yield FileFinisher::Wait(finished);
    std::string moveError;
    try {
        // Rethrown to get at its text. The thread that renamed the file could not report to the
        // downloaders itself.
        if (finished->MoveError()) std::rethrow_exception(finished->MoveError());
    } catch (const std::exception& e) {
        Report(std::string("移动文件错误: ") + e.what());
        moveError = std::string("移动文件错误: ") + e.what();
    }
    if (!moveError.empty()) {
        // A failed move leaves the temporary file behind, and its unique name would never be used
        // again.
        RemoveQuietly(temp);
        OnDownloadFail(url, moveError);
        co_return;
    }
    // No picture is passed; an image downloader in the list decodes the file instead.
    OnDownloadSuccess(url, des, nullptr);
}

// Works like the plain routine but writes to a partial file that can outlive a failed attempt, so
// that the next one can continue it.
engine::Routine QxDownloadManager::ResumableDownloadRoutine(
    std::shared_ptr<QxResumableDownloader> downloader) {
    downloader->State(DownloaderState::Ongoing);
    const std::string url = downloader->Url();
    const std::string des = downloader->Des();
    // Derived from URL and destination, with nothing random in it, so a later attempt finds the
    // same file.
    const std::string partial = QxResumableDownloader::PartialPath(url, des);
    const double noResponseTimeout = downloader->NoResponseTimeoutSeconds();

    engine::WebRequestSpec spec;
    spec.url = url;
    spec.timeoutSeconds = downloader->SessionTimeoutSeconds();
    spec.verifyPeer = true;
    std::shared_ptr<DownloadHandlerFileRange> receiver;
    std::string createError;
    try {
        // Built before the request is sent, because it needs the spec, which Send then takes over.
        receiver = std::make_shared<DownloadHandlerFileRange>(partial, spec);
    } catch (const std::exception& e) {
        Report(std::string("下载文件: ") + e.what());
        createError = e.what();
    }
    if (!receiver) {
        // Nothing has been entered or sent yet, so answering the list is all that remains.
        OnDownloadFail(url, createError);
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequests::Send(std::move(spec), receiver);
    const std::uint64_t id = Enter(downloader, request, receiver, nullptr);

    double lastResponse = Now();
    std::uint64_t lastBytes = 0;
    while (!request->IsDone()) {
        // Yielding at the top means the frame that finds the request done still reports progress
        // once.
        co_yield engine::NextFrame;
        if (std::uint64_t bytes = request->DownloadedBytes(); bytes != lastBytes) {
            lastResponse = Now();
            lastBytes = bytes;
        }
        if (Now() - lastResponse > noResponseTimeout) StopDownload(*downloader);
        ReportProgress(url, static_cast<int>(receiver->DownloadProgress() * 100));
    }
    Forget(*downloader, id);
    // Done before the partial file is measured, removed or renamed below.
    receiver->Clean();

    const std::string code = std::to_string(request->ResponseCode());
    if (!request->Succeeded()) {
        // An error status says the file is not what we were fetching, and a reply that does not
        // continue the partial file leaves it unusable; anything else leaves it for the next attempt.
        if (request->Result() == engine::WebResult::ProtocolError || receiver->Discarded())
            RemoveQuietly(partial);
        // The status code leads the message, as in "404 - " followed by the request's error.
        OnDownloadFail(url, code + " - " + request->Error());
        co_return;
    }
    if (std::string error = receiver->WriteError(); !error.empty()) {
        OnDownloadFail(url, code + " - " + error);
        co_return;
    }
    std::int64_t expected = receiver->ExpectedFileSize();
    const auto size = static_cast<std::uint64_t>(receiver->CurFileSize());
    // 700 bytes of 1000 keep the partial file for the next attempt, while 1200 of 1000 remove it.
    // Without an announced length the check passes, so the comparison inside never sees a negative
    // length.
    if (std::string incomplete = CheckComplete(size, expected); !incomplete.empty()) {
        // A file longer than announced cannot be continued.
        if (static_cast<std::int64_t>(size) > expected) RemoveQuietly(partial);
        OnDownloadFail(url, code + " - " + incomplete);
        co_return;
    }
    auto finished = FileFinisher::Finish(partial, des);
    co_yield FileFinisher::Wait(finished);
    std::string moveError;
    try {
        if (finished->MoveError()) std::rethrow_exception(finished->MoveError());
    } catch (const std::exception& e) {
        Report(std::string("移动文件错误: ") + e.what());
        moveError = request->Error() + " - 移动文件错误: " + e.what();
    }
    if (!moveError.empty()) {
        // With the partial file gone, the next attempt begins from the first byte.
        RemoveQuietly(partial);
        OnDownloadFail(url, moveError);
        co_return;
    }
    OnDownloadSuccess(url, des, nullptr);
}

// Tries a local copy at the destination first and goes to the network when there is none or it
// cannot be used. A fetched image is decoded before it is saved, so a reply that is no image does
// not reach the destination.
engine::Routine QxDownloadManager::TextureDownloadRoutine(std::shared_ptr<QxTextureDownloader> downloader) {
    downloader->State(DownloaderState::Ongoing);
    const std::string url = downloader->Url();
    const std::string des = downloader->Des();
    std::shared_ptr<engine::Texture2D> image;
    std::string failure;

    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it counts as no local copy.
    if (!des.empty() && fs::is_regular_file(des, ec)) {
        // Shared with the table entry, through which StopDownload or OnClean can end the wait
        // below.
        auto stopped = std::make_shared<bool>(false);
        const std::uint64_t id = Enter(downloader, nullptr, nullptr, stopped);
        auto read = FileUtils::ReadAllBytesAsync(fs::absolute(des, ec).string());
        while (!read.IsCompleted() && !*stopped) co_yield engine::NextFrame;
        Forget(*downloader, id);
        if (*stopped) {
            // Reported like an aborted request. Setting failure also keeps the download below from
            // starting after a stop.
            failure = std::string(engine::kWebErrorAborted);
        } else if (!read.Exception()) {
            const auto& bytes = read.Result();
            std::string why;
            auto decoded = engine::DecodeImage(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why);
            if (decoded) {
                image = std::make_shared<engine::Texture2D>(std::move(*decoded));
            } else {
                // A broken local copy is fetched again rather than failing for ever.
                engine::Debug::LogWarning("local copy " + des + " is " + NotAnImage(why) + "; downloading " +
                                          url);
            }
        }
    }

    std::string body;
    if (!image && failure.empty()) {
        engine::WebRequestSpec spec;
        spec.url = url;
        std::shared_ptr<engine::WebRequest> request = engine::WebRequests::Send(std::move(spec));
        const std::uint64_t id = Enter(downloader, request, nullptr, nullptr);
        // Waits for the whole transfer in one step, so this routine reports no progress.
        co_yield request;
        Forget(*downloader, id);
        if (!request->Succeeded()) {
            failure = request->Error();
        } else {
            std::string why;
            auto decoded = engine::DecodeImage(request->Body(), &why);
            if (decoded) {
                image = std::make_shared<engine::Texture2D>(std::move(*decoded));
                // Kept for saving once it has proved to be an image. It stays empty for a picture
                // read from the local copy, which need not be written again.
                body = request->Body();
            } else {
                failure = NotAnImage(why);
            }
        }
    }
    if (!failure.empty()) {
        OnDownloadFail(url, failure);
        co_return;
    }

    if (!body.empty()) {
        // Shared with the callback, so the result has somewhere to go even if the routine is gone
        // by then.
        auto written = std::make_shared<std::optional<FileUtils::WriteResult>>();
        FileUtils::WriteAllBytesAsyncWithCallback(
            des, QxFramework::FileBytes(body.begin(), body.end()),
            [written](FileUtils::WriteResult result) { *written = result; });
        while (!written->has_value()) co_yield engine::NextFrame;
        // The picture is there, but success also promises the file, so a failed write fails the
        // download.
        if (!(*written)->Success) {
            OnDownloadFail(url, "文件写入错误: " + What((*written)->Error));
            co_return;
        }
    }
    OnDownloadSuccess(url, des, image);
}

void QxDownloadManager::ReportProgress(const std::string& url, int progress) {
    auto found = _downloadingUrlDic.find(url);
    if (found == _downloadingUrlDic.end()) return;
    // A copy, since a callback may start or stop downloads and so change the list or the table it
    // is in.
    auto waiting = found->second;
    for (auto& downloader : waiting) {
        // Caught for each downloader on its own, so one failing callback does not keep the others
        // from their report.
        try {
            downloader->downloadProgress().Invoke(*downloader, progress);
        } catch (const std::exception& e) {
            Report(std::string("执行下载队列的回调出错：") + e.what());
        } catch (...) {
            Report("执行下载队列的回调出错：" + What(std::current_exception()));
        }
    }
}

void QxDownloadManager::OnDownloadSuccess(const std::string& url, const std::string& des,
                                          const std::shared_ptr<engine::Texture2D>& image) {
    InvokingDownloadEvent(url, DownloaderState::Success, {}, des, image);
}

void QxDownloadManager::OnDownloadFail(const std::string& url, const std::string& message) {
    InvokingDownloadEvent(url, DownloaderState::Fail, message, {}, nullptr);
}

void QxDownloadManager::InvokingDownloadEvent(const std::string& url, DownloaderState outcome,
                                              const std::string& message, const std::string& des,
                                              const std::shared_ptr<engine::Texture2D>& image) {
    auto found = _downloadingUrlDic.find(url);
    if (found == _downloadingUrlDic.end()) return;
    // Taken out before the first callback: one that starts the same URL again then gets a new list
    // and a new transfer, instead of joining one that is already over.
    std::vector<DownloaderPtr> waiting = std::move(found->second);
    _downloadingUrlDic.erase(found);

    for (auto& downloader : waiting) {
        try {
            // Local to each downloader, so a failed copy or picture for one leaves the outcome of
            // the others as it was.
            DownloaderState state = outcome;
            std::string error = message;
            if (state == DownloaderState::Success) {
                // A downloader that joined with another destination gets its own copy, and an
                // image downloader its picture, or else it fails: success means the file is there.
                try {
                    const std::string& own = downloader->Des();
                    // With the file at b/x, a downloader that wants a/x gets a copy, and one that
                    // wants b/x or names no destination uses the file as it stands.
                    if (!own.empty() && own != des) CopyInto(des, own);
                    // Needed because downloaders of different kinds can share a URL.
                    if (auto* texture = dynamic_cast<QxTextureDownloader*>(downloader.get())) {
                        std::shared_ptr<engine::Texture2D> picture = image;
                        std::string why;
                        if (!picture) picture = DecodeFile(own.empty() ? des : own, &why);
                        if (!picture) throw std::runtime_error(NotAnImage(why));
                        texture->ImageTexture(std::move(picture));
                    }
                } catch (const std::exception& e) {
                    state = DownloaderState::Fail;
                    error = e.what();
                }
            }
            // State and error text are set before the callbacks, which may read them from the
            // downloader.
            downloader->State(state);
            if (state == DownloaderState::Success) {
                downloader->successCallbacks().Invoke(*downloader);
            } else {
                downloader->ErrorMsg(error);
                downloader->failCallbacks().Invoke(*downloader, error);
            }
        } catch (const std::exception& e) {
            Report(std::string("执行下载队列的回调出错：") + e.what());
        } catch (...) {
            Report("执行下载队列的回调出错：" + What(std::current_exception()));
        }
    }
}

}  // namespace Basic::Downloader::ArchCode
