/*
 * Turns the callback lists of a resumable downloader into three plain functions. The constructor
 * adds the object's own virtual handlers to the lists, and each handler passes the event on to its
 * stored function, or drops it when that function is empty. Starting and stopping go straight to
 * the base class.
 */
#include "net/download/file_downloader.h"

#include <utility>

namespace Basic::Downloader::ArchCode {

FileDownloader::FileDownloader(std::string url, std::string path, int sessionTimeout, int noResponseTimeout,
                               SuccessAction successAction, FailedAction failedAction,
                               ProgressAction progressAction)
    : successAction(std::move(successAction)),
      failedAction(std::move(failedAction)),
      progressAction(std::move(progressAction)) {
    SetUrl(std::move(url), std::move(path));
    // The getters are read before anything is set, so 0 writes the default back: 0 and 30 keep the
    // session limit and allow 30 seconds without a response.
    SetTimeoutSeconds(sessionTimeout > 0 ? sessionTimeout : SessionTimeout(),
                      noResponseTimeout > 0 ? noResponseTimeout : NoResponseTimeout());
    // The handlers are virtual, so in a derived class the lists reach its overrides.
    successCallbacks().Add(ArchCode::Success(this, &FileDownloader::Success));
    failCallbacks().Add(ArchCode::Fail(this, &FileDownloader::Fail));
    downloadProgress().Add(ArchCode::DownloadProgress(this, &FileDownloader::DownloadProgress));
}

void FileDownloader::StartDownload() {
    Start();
}

void FileDownloader::StopDownload() {
    Stop();
}

void FileDownloader::Success(QxDownloaderInterface&) {
    if (successAction) successAction();
}

void FileDownloader::Fail(QxDownloaderInterface& downloader, const std::string& errorMessage) {
    if (failedAction) failedAction(FailureText(downloader.Url(), errorMessage));
}

void FileDownloader::DownloadProgress(QxDownloaderInterface&, int progress) {
    if (progressAction) progressAction(progress);
}

void FileDownloader::DestroyDownloadManager() {
    successCallbacks().Clear();
    failCallbacks().Clear();
    downloadProgress().Clear();
    StopDownload();
}

std::string FileDownloader::FailureText(const std::string& url, const std::string& message) {
    return "url: " + url + " -- " + message;
}

}  // namespace Basic::Downloader::ArchCode
