#pragma once
// Several file downloads answered as one: one weighted progress, success once every item has
// ended and no required item failed, failure at the first failed required item.
//
//   auto group = std::make_shared<GroupFileDownloader>(onDone, onFailed, onProgress);
//   group->AddItem(std::make_shared<DownloadItem>("bg", download, 1200, true));
//   group->StartDownload();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/download/download_item.h"
#include "net/download/file_downloader.h"

namespace Basic::Downloader::ArchCode {

class GroupFileDownloader : public FileDownloader {
public:
    GroupFileDownloader(SuccessAction successAction, FailedAction failedAction,
                        ProgressAction progressAction);
    // Takes the group's handlers off its items' downloads, which may outlive it.
    ~GroupFileDownloader() override;

    // Items are added before the group starts: a missing item, an item without a download, or
    // an item added while the group is loading throws.
    void AddItem(std::shared_ptr<DownloadItem> downloadItem);
    // One of DownloadItem's status constants.
    int Status() const { return _status; }

    void StartDownload() override;
    void StopDownload() override;
    // Ends the group as a failure without telling anyone; it is left empty and idle.
    void DestroyDownloadManager() override;

    // The handlers attached to the items' downloads.
    void Success(QxDownloaderInterface& downloader) override;
    void Fail(QxDownloaderInterface& downloader, const std::string& errorMessage) override;
    void DownloadProgress(QxDownloaderInterface& downloader, int progress) override;

private:
    void OnGroupTaskOver(bool success);
    void Attach(ArchCode::FileDownloader& download);
    void Detach(ArchCode::FileDownloader& download);
    void Mark(const std::string& url, int status);
    bool AnyLoading() const;
    bool RequiredFailed() const;

    std::vector<std::shared_ptr<DownloadItem>> _downloadItems;
    int _status = DownloadItem::STATUS_IDLE;
    // Bumped by every start, stop and end, so a start that an item ended on the spot stops
    // starting the rest.
    std::uint64_t run_ = 0;
};

}  // namespace Basic::Downloader::ArchCode
