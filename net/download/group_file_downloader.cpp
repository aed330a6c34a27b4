/*
 * Runs several downloads as one group. A start attaches the group's handlers to each item's
 * download, and what those downloads report comes back through Success, Fail and DownloadProgress,
 * which update the items and decide whether the group has ended. OnGroupTaskOver then lets go of
 * the items before the caller's function runs. The status and the run number keep late reports and
 * interrupted starts from acting on a group that has moved on.
 */
#include "net/download/group_file_downloader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Basic::Downloader::ArchCode {

GroupFileDownloader::GroupFileDownloader(SuccessAction successAction, FailedAction failedAction,
                                         ProgressAction progressAction)
    : FileDownloader("", "", 0, 0, std::move(successAction), std::move(failedAction),
                     std::move(progressAction)) {
    _downloadItems.reserve(3);
}

GroupFileDownloader::~GroupFileDownloader() {
    for (auto& item : _downloadItems) Detach(*item->FileDownloader());
}

void GroupFileDownloader::AddItem(std::shared_ptr<DownloadItem> downloadItem) {
    if (!downloadItem) throw std::invalid_argument("GroupFileDownloader: no item to add");
    // An item without a download could never end, and the group would wait for ever.
    if (!downloadItem->FileDownloader())
        throw std::invalid_argument("GroupFileDownloader: item " + downloadItem->Name() + " has no download");
    // The weights are shared out and the handlers attached at the start, so a later item would
    // have neither.
    if (_status == DownloadItem::STATUS_LOADING)
        throw std::logic_error("GroupFileDownloader: items are added before the group starts");
    _downloadItems.push_back(std::move(downloadItem));
}

void GroupFileDownloader::StartDownload() {
    if (_status == DownloadItem::STATUS_LOADING) return;
    // With nothing to wait for, the group succeeds on the spot. This also holds for a group
    // started again after its end, which emptied the list.
    if (_downloadItems.empty()) {
        OnGroupTaskOver(true);
        if (auto action = successAction) action();
        return;
    }
    _status = DownloadItem::STATUS_LOADING;
    const auto run = ++run_;
    // A copy, because an item that ends inside its start can end the group, which empties
    // _downloadItems under the loop.
    auto items = _downloadItems;
    std::int64_t total = 0;
    // Every item is loading and weighed before the first start: a download may end inside its
    // start, and the group must not take the items not yet started for ended ones.
    for (auto& item : items) {
        Attach(*item->FileDownloader());
        total += item->MaySizeKb();
        item->Status(DownloadItem::STATUS_LOADING);
    }
    // Each weight is the item's share of the estimated total: 1200 and 400 KB give 0.75 and 0.25.
    // With no estimates the weights are 0, and so is the reported progress.
    for (auto& item : items)
        item->ProgressPercent(total == 0 ? 0.0f
                                         : static_cast<float>(static_cast<double>(item->MaySizeKb()) /
                                                              static_cast<double>(total)));
    for (auto& item : items) {
        // If the first item is required and fails inside its start, the group has already ended
        // and the run number has changed, so the rest are not started.
        if (run_ != run) return;
        item->FileDownloader()->StartDownload();
    }
}

void GroupFileDownloader::StopDownload() {
    // Set before the downloads are stopped, since a stop may report back at once. The items stay
    // in the list, so a later start runs them again.
    _status = DownloadItem::STATUS_IDLE;
    ++run_;
    auto items = _downloadItems;
    for (auto& item : items) item->Status(DownloadItem::STATUS_IDLE);
    for (auto& item : items) item->FileDownloader()->StopDownload();
}

void GroupFileDownloader::DestroyDownloadManager() {
    // Empties the item list, so the StopDownload below has no item to stop and turns the status
    // from failed to idle.
    OnGroupTaskOver(false);
    successCallbacks().Clear();
    failCallbacks().Clear();
    downloadProgress().Clear();
    StopDownload();
}

// A stopped or ended group ignores what its downloads still report (a stop ends in an aborted
// request, which is no failure of the group).
void GroupFileDownloader::Success(QxDownloaderInterface& downloader) {
    if (_status != DownloadItem::STATUS_LOADING) return;
    Mark(downloader.Url(), DownloadItem::STATUS_SUCCESS);
    // An optional item that failed earlier no longer counts as loading and does not hold up the
    // success.
    if (AnyLoading() || RequiredFailed()) return;
    OnGroupTaskOver(true);
    // Called through a copy and as the last step, so the function may release the group or fill
    // and start it again.
    if (auto action = successAction) action();
}

void GroupFileDownloader::Fail(QxDownloaderInterface& downloader, const std::string& errorMessage) {
    if (_status != DownloadItem::STATUS_LOADING) return;
    Mark(downloader.Url(), DownloadItem::STATUS_FAILED);
    if (RequiredFailed()) {
        // Built before the group ends: ending it releases the items, and with them perhaps the
        // downloader and the message referred to here.
        auto text = FailureText(downloader.Url(), errorMessage);
        OnGroupTaskOver(false);
        if (auto action = failedAction) action(text);
        return;
    }
    // The failed item was optional. If it was the last one loading, the group still succeeds.
    if (AnyLoading()) return;
    OnGroupTaskOver(true);
    if (auto action = successAction) action();
}

void GroupFileDownloader::DownloadProgress(QxDownloaderInterface& downloader, int progress) {
    if (_status != DownloadItem::STATUS_LOADING) return;
    float sum = 0;
    for (auto& item : _downloadItems) {
        if (item->Url() == downloader.Url()) item->Progress(progress);
        // Weights 0.75 and 0.25 at 40 and 80 percent give 30 + 20 = 50. The sum is cut to a whole
        // number when reported.
        sum += item->ProgressPercent() * static_cast<float>(item->Progress());
    }
    if (auto action = progressAction) action(static_cast<int>(sum));
}

void GroupFileDownloader::OnGroupTaskOver(bool success) {
    _status = success ? DownloadItem::STATUS_SUCCESS : DownloadItem::STATUS_FAILED;
    ++run_;
    // Moved out first, so whatever the teardown sets off finds the group already empty and ended.
    auto items = std::move(_downloadItems);
    _downloadItems.clear();
    for (auto& item : items) {
        Detach(*item->FileDownloader());
        // Also stops downloads still running, as when a required item fails before the others are
        // through.
        item->FileDownloader()->DestroyDownloadManager();
    }
}

void GroupFileDownloader::Attach(ArchCode::FileDownloader& download) {
    // Taken off first, so a group started again after a stop attaches each handler once.
    Detach(download);
    download.successCallbacks().Add(ArchCode::Success(this, &GroupFileDownloader::Success));
    download.downloadProgress().Add(ArchCode::DownloadProgress(this, &GroupFileDownloader::DownloadProgress));
    download.failCallbacks().Add(ArchCode::Fail(this, &GroupFileDownloader::Fail));
}

// Relies on a handler built from the same object and member comparing equal to the one that was
// added.
void GroupFileDownloader::Detach(ArchCode::FileDownloader& download) {
    download.successCallbacks().Remove(ArchCode::Success(this, &GroupFileDownloader::Success));
    download.downloadProgress().Remove(
        ArchCode::DownloadProgress(this, &GroupFileDownloader::DownloadProgress));
    download.failCallbacks().Remove(ArchCode::Fail(this, &GroupFileDownloader::Fail));
}

// Matches by URL, so items that share one change status together.
void GroupFileDownloader::Mark(const std::string& url, int status) {
    for (auto& item : _downloadItems)
        if (item->Url() == url) item->Status(status);
}

bool GroupFileDownloader::AnyLoading() const {
    return std::any_of(_downloadItems.begin(), _downloadItems.end(),
                       [](const auto& item) { return item->Status() == DownloadItem::STATUS_LOADING; });
}

bool GroupFileDownloader::RequiredFailed() const {
    return std::any_of(_downloadItems.begin(), _downloadItems.end(), [](const auto& item) {
        return item->Required() && item->Status() == DownloadItem::STATUS_FAILED;
    });
}

}  // namespace Basic::Downloader::ArchCode
