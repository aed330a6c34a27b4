#pragma once
// A resumable download that answers through three plain callbacks (done, failed with a text,
// progress in percent) instead of the downloader's callback lists.
//
//   auto d = std::make_shared<FileDownloader>(url, path, 0, 0, onDone, onFailed, onProgress);
//   d->StartDownload();
#include <functional>
#include <string>

#include "net/download/qx_resumable_downloader.h"

namespace Basic::Downloader::ArchCode {

class FileDownloader : public QxResumableDownloader {
public:
    using SuccessAction = std::function<void()>;
    using FailedAction = std::function<void(const std::string& message)>;
    using ProgressAction = std::function<void(int progress)>;

    // Keeps the default time-outs and attaches nothing.
    FileDownloader() = default;
    // A time-out of 0 or less keeps its default.
    FileDownloader(std::string url, std::string path, int sessionTimeout, int noResponseTimeout,
                   SuccessAction successAction, FailedAction failedAction, ProgressAction progressAction);
    ~FileDownloader() override = default;
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    virtual void StartDownload();
    virtual void StopDownload();
    virtual void Success(QxDownloaderInterface& downloader);
    virtual void Fail(QxDownloaderInterface& downloader, const std::string& errorMessage);
    virtual void DownloadProgress(QxDownloaderInterface& downloader, int progress);
    // Empties the callback lists, so nothing more is reported, then stops.
    virtual void DestroyDownloadManager();

    // "url: URL -- message", the text every failure of this kind is reported with.
    static std::string FailureText(const std::string& url, const std::string& message);

protected:
    SuccessAction successAction;
    FailedAction failedAction;
    ProgressAction progressAction;
};

}  // namespace Basic::Downloader::ArchCode
