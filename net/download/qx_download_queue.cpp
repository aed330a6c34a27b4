#include "net/download/qx_download_queue.h"

#include <algorithm>
#include <stdexcept>

#include "net/download/qx_file_downloader.h"
#include "net/download/qx_texture_downloader.h"

namespace Qx::Lib::Download {

using Basic::Downloader::ArchCode::DownloaderState;
namespace ArchCode = Basic::Downloader::ArchCode;

namespace {

bool Ended(const QxDownloaderInterface& item) {
    return item.State() == DownloaderState::Success || item.State() == DownloaderState::Fail;
}

}  // namespace

QxDownloadQueue::~QxDownloadQueue() {
    for (auto& weak : attached_)
        if (auto item = weak.lock()) DetachFrom(*item);
}

void QxDownloadQueue::SetMaxConcurrent(int count) {
    // A limit below one would leave every item waiting for ever.
    if (count < 1) throw std::invalid_argument("QxDownloadQueue: the concurrent limit must be at least 1");
    _MaxConcurrentCount = count;
}

void QxDownloadQueue::Add(const std::string& url, const std::string& des) {
    auto downloader = std::make_shared<ArchCode::QxFileDownloader>();
    downloader->SetUrl(url, des);
    downloader->SetTimeoutSeconds(300, 10);
    AddToFirst(downloader);
}

bool QxDownloadQueue::AddToFirst(const Item& item) {
    if (!item) throw std::invalid_argument("QxDownloadQueue: no downloader to queue");
    auto same = std::find_if(_WorkingQueue.begin(), _WorkingQueue.end(),
                             [&](const Item& waiting) { return waiting->Url() == item->Url(); });
    if (same != _WorkingQueue.end()) {
        Item waiting = *same;
        _WorkingQueue.erase(same);
        Queue(waiting, true);
        return true;
    }
    Queue(item, true);
    return true;
}

bool QxDownloadQueue::AddToLast(const Item& item) {
    if (!item) throw std::invalid_argument("QxDownloadQueue: no downloader to queue");
    bool waiting = std::any_of(_WorkingQueue.begin(), _WorkingQueue.end(),
                               [&](const Item& w) { return w->Url() == item->Url(); });
    if (waiting) return false;
    Queue(item, false);
    return true;
}

void QxDownloadQueue::RetryFailedItem(const Item& item) {
    if (!item) throw std::invalid_argument("QxDownloadQueue: no downloader to retry");
    std::erase(_FinishedQueue, item);
    Queue(item, false);
}

void QxDownloadQueue::Remove(const std::string& url) {
    std::vector<Item> removed;
    std::erase_if(_WorkingQueue, [&](const Item& item) {
        if (item->Url() != url) return false;
        removed.push_back(item);
        return true;
    });
    for (auto& item : removed) {
        item->successCallbacks().Clear();
        item->failCallbacks().Clear();
        item->downloadProgress().Clear();
    }
    std::erase_if(_FinishedQueue, [&](const Item& item) { return item->Url() == url; });
}

void QxDownloadQueue::Pause() {
    state_ = QxDownloadQueueState::Paused;
    auto waiting = _WorkingQueue;
    for (auto& item : waiting) item->Stop();
}

void QxDownloadQueue::Resume() {
    state_ = QxDownloadQueueState::Working;
    Schedule();
}

void QxDownloadQueue::PauseSpecificItem(const std::string& url, const std::string& des) {
    auto waiting = _WorkingQueue;
    for (auto& item : waiting)
        if (item->Url() == url && item->Des() == des) item->Stop();
}

QxDownloadQueue::Item QxDownloadQueue::checkStateForItem(const std::string&) const {
    return nullptr;
}

std::vector<QxDownloadQueue::Item> QxDownloadQueue::checkState() const {
    return {};
}

void QxDownloadQueue::Queue(const Item& item, bool atHead) {
    item->State(DownloaderState::Pending);
    ForgetStarted(item.get());
    bool attached = false;
    if (item->successCallbacks().Empty()) {
        item->successCallbacks().Add(ArchCode::Success(this, &QxDownloadQueue::OnItemSuccess));
        attached = true;
    }
    if (item->failCallbacks().Empty()) {
        item->failCallbacks().Add(ArchCode::Fail(this, &QxDownloadQueue::OnItemFail));
        attached = true;
    }
    if (attached) {
        std::erase_if(attached_, [](const std::weak_ptr<QxDownloaderInterface>& w) { return w.expired(); });
        attached_.push_back(item);
    }
    if (atHead)
        _WorkingQueue.insert(_WorkingQueue.begin(), item);
    else
        _WorkingQueue.push_back(item);
    Schedule();
}

void QxDownloadQueue::Schedule() {
    if (state_ == QxDownloadQueueState::Paused) return;
    PruneStarted();
    if (_WorkingQueue.empty() && started_.empty()) {
        queueFinished_.Invoke();
        return;
    }
    // A start may end at once and run a pass of its own; the snapshot and the checks below
    // keep this pass from starting an item twice or one that left the list meanwhile.
    auto snapshot = _WorkingQueue;
    for (auto& item : snapshot) {
        if (state_ == QxDownloadQueueState::Paused) return;
        if (started_.size() >= static_cast<std::size_t>(_MaxConcurrentCount)) return;
        if (item->State() != DownloaderState::Pending || !IsWaiting(item.get())) continue;
        std::erase(_WorkingQueue, item);
        started_.push_back(item);
        item->Start();
    }
}

void QxDownloadQueue::PruneStarted() {
    std::erase_if(started_, [](const Item& item) { return Ended(*item); });
}

void QxDownloadQueue::ForgetStarted(const QxDownloaderInterface* item) {
    std::erase_if(started_, [&](const Item& started) { return started.get() == item; });
}

bool QxDownloadQueue::IsWaiting(const QxDownloaderInterface* item) const {
    return std::any_of(_WorkingQueue.begin(), _WorkingQueue.end(),
                       [&](const Item& waiting) { return waiting.get() == item; });
}

void QxDownloadQueue::OnItemSuccess(QxDownloaderInterface& downloader) {
    // Held for the pass: the started set may have been the last owner.
    auto keep = downloader.weak_from_this().lock();
    ForgetStarted(&downloader);
    oneItemSuccess_.Invoke(*this, downloader);
    if (auto* texture = dynamic_cast<ArchCode::QxTextureDownloader*>(&downloader))
        texture->ImageTexture(nullptr);
    Schedule();
}

void QxDownloadQueue::OnItemFail(QxDownloaderInterface& downloader, const std::string& message) {
    auto keep = downloader.weak_from_this().lock();
    ForgetStarted(&downloader);
    if (state_ == QxDownloadQueueState::Paused) {
        downloader.State(DownloaderState::Pending);
        if (keep && !IsWaiting(&downloader)) _WorkingQueue.push_back(keep);
    } else {
        oneItemFail_.Invoke(*this, downloader, message);
    }
    Schedule();
}

void QxDownloadQueue::DetachFrom(QxDownloaderInterface& item) {
    item.successCallbacks().Remove(ArchCode::Success(this, &QxDownloadQueue::OnItemSuccess));
    item.failCallbacks().Remove(ArchCode::Fail(this, &QxDownloadQueue::OnItemFail));
}

}  // namespace Qx::Lib::Download
