#pragma once
// The download manager: one request per URL at a time, whatever the number of downloaders
// waiting for it; every downloader of a URL is answered, in the order it was started, when the
// request ends. Enforces the session and no-progress time-outs and moves a file into place only
// once it is complete.
//
//   auto d = std::make_shared<QxResumableDownloader>();
//   d->SetUrl(url, path);
//   d->Start();   // QxDownloadManager::Instance()->StartResumableFileDownload(d)
//
// Main thread only, with an engine running; its routines run on its own kept object.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/mono_singleton.h"
#include "engine/platform/web_request.h"
#include "engine/routine.h"
#include "engine/ui/texture.h"
#include "net/download/qx_downloader_interface.h"

namespace Basic::Downloader::ArchCode {

class QxFileDownloader;
class QxResumableDownloader;
class QxTextureDownloader;
class DownloadHandlerFileRange;

class QxDownloadManager : public QxLib::Basic::Pattern::MonoSingleton<QxDownloadManager> {
public:
    static constexpr const char* kModule = "Downloader";
    static constexpr const char* kPriority = "P2";
    // A phone OS below this API level cannot abort a request safely.
    static constexpr int kMinAbortApiLevel = 24;

    // Join the running request for the downloader's URL, or start a new one. A downloader that
    // already waits for its URL is left as it is.
    void StartFileDownload(const std::shared_ptr<QxFileDownloader>& downloader);
    void StartResumableFileDownload(const std::shared_ptr<QxResumableDownloader>& downloader);
    void StartTextureDownload(const std::shared_ptr<QxTextureDownloader>& downloader);
    // Stops the request this downloader started; nothing for one that joined another's request,
    // has not started or has ended.
    void StopDownload(const QxDownloaderInterface& downloader);

    // True while `downloader` has a request of its own running.
    bool IsOngoing(const QxDownloaderInterface& downloader) const;
    // While set, requests are never aborted (a stop only forgets the request).
    bool DisableAbort() const { return disableAbort_; }
    // Tests only.
    void SetDisableAbortForTests(bool disable) { disableAbort_ = disable; }

protected:
    void OnCreate() override;
    void OnClean() override;

private:
    using DownloaderPtr = std::shared_ptr<QxDownloaderInterface>;

    struct Ongoing {
        DownloaderPtr downloader;
        std::shared_ptr<engine::WebRequest> request;  // null while a local copy is read
        std::shared_ptr<DownloadHandlerFileRange> rangeReceiver;
        std::shared_ptr<bool> stopped;  // set by a stop without a request
        std::uint64_t id = 0;
    };

    // CheckSameUrlDownloading: false when no new request is needed.
    bool CheckSameUrlDownloading(const DownloaderPtr& downloader, const char* entryName);
    // Runs `body` nested; an exception escaping it fails the URL instead of leaving it waiting.
    engine::Routine Guarded(DownloaderPtr downloader, engine::Routine body);

    engine::Routine FileDownloadRoutine(std::shared_ptr<QxFileDownloader> downloader);
    engine::Routine ResumableDownloadRoutine(std::shared_ptr<QxResumableDownloader> downloader);
    engine::Routine TextureDownloadRoutine(std::shared_ptr<QxTextureDownloader> downloader);

    void ReportProgress(const std::string& url, int progress);
    void OnDownloadSuccess(const std::string& url, const std::string& des,
                           const std::shared_ptr<engine::Texture2D>& image);
    void OnDownloadFail(const std::string& url, const std::string& message);
    // Answers every downloader waiting for `url` and forgets the URL.
    void InvokingDownloadEvent(const std::string& url, DownloaderState outcome, const std::string& message,
                               const std::string& des, const std::shared_ptr<engine::Texture2D>& image);
    std::uint64_t Enter(const DownloaderPtr& downloader, std::shared_ptr<engine::WebRequest> request,
                        std::shared_ptr<DownloadHandlerFileRange> rangeReceiver,
                        std::shared_ptr<bool> stopped);
    // Removes the downloader's entry when it is still the one `id` names.
    void Forget(const QxDownloaderInterface& downloader, std::uint64_t id);

    std::map<std::string, std::vector<DownloaderPtr>> _downloadingUrlDic;
    std::map<const QxDownloaderInterface*, Ongoing> OngoingTable;
    bool disableAbort_ = false;
    std::uint64_t nextOngoingId_ = 0;
};

}  // namespace Basic::Downloader::ArchCode
