#pragma once
// A queue of downloads: at most a set number run at once, the newest request first; it can be
// paused and resumed, reports each success and failure, and tells when it has run dry.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "net/download/qx_downloader_interface.h"

namespace Qx::Lib::Download {

using Basic::Downloader::ArchCode::QxDownloaderInterface;

enum class QxDownloadQueueState { Working = 0, Paused = 1 };

class QxDownloadQueue;

using OneItemSuccess = core::Delegate<void(QxDownloadQueue& queue, QxDownloaderInterface& downloader)>;
using OneItemFail = core::Delegate<void(QxDownloadQueue& queue, QxDownloaderInterface& downloader,
                                        const std::string& message)>;
using QueueFinished = core::Delegate<void()>;

class QxDownloadQueue {
public:
    using Item = std::shared_ptr<QxDownloaderInterface>;

    QxDownloadQueue() = default;
    // Takes the queue's handlers off every item it queued, so a download that ends later
    // cannot call into a queue that is gone.
    ~QxDownloadQueue();
    QxDownloadQueue(const QxDownloadQueue&) = delete;
    QxDownloadQueue& operator=(const QxDownloadQueue&) = delete;

    Basic::Downloader::ArchCode::CallbackList<OneItemSuccess>& oneItemSuccess() { return oneItemSuccess_; }
    Basic::Downloader::ArchCode::CallbackList<OneItemFail>& oneItemFail() { return oneItemFail_; }
    Basic::Downloader::ArchCode::CallbackList<QueueFinished>& queueFinished() { return queueFinished_; }

    QxDownloadQueueState State() const { return state_; }
    int MaxConcurrentCount() const { return _MaxConcurrentCount; }
    void SetMaxConcurrent(int count);

    // Queues a plain file download (time-outs 300 and 10 seconds) at the head.
    void Add(const std::string& url, const std::string& des);
    // A waiting item of the same URL moves to the head in place of `item`, which is dropped.
    bool AddToFirst(const Item& item);
    // False, with nothing changed, when an item of the same URL is waiting.
    bool AddToLast(const Item& item);
    void RetryFailedItem(const Item& item);
    // Silences and drops the waiting items of `url`; a running download of it goes on.
    void Remove(const std::string& url);

    void Pause();
    void Resume();
    void PauseSpecificItem(const std::string& url, const std::string& des);

    std::vector<Item> GetWorkingQueue() const { return _WorkingQueue; }
    std::vector<Item> GetFinishQueue() const { return _FinishedQueue; }
    // Started by the queue and not ended yet.
    std::size_t StartedCount() const { return started_.size(); }

    Item checkStateForItem(const std::string& url) const;
    std::vector<Item> checkState() const;

private:
    void Queue(const Item& item, bool atHead);
    void Schedule();
    void PruneStarted();
    void ForgetStarted(const QxDownloaderInterface* item);
    bool IsWaiting(const QxDownloaderInterface* item) const;
    void OnItemSuccess(QxDownloaderInterface& downloader);
    void OnItemFail(QxDownloaderInterface& downloader, const std::string& message);
    void DetachFrom(QxDownloaderInterface& item);

    QxDownloadQueueState state_ = QxDownloadQueueState::Paused;
    int _MaxConcurrentCount = 2;
    std::vector<Item> _WorkingQueue;
    std::vector<Item> started_;
    // Nothing is kept here: an ended item belongs to whoever handled its report.
    std::vector<Item> _FinishedQueue;
    // Every item the queue attached a handler to, so the destructor can take them off again.
    std::vector<std::weak_ptr<QxDownloaderInterface>> attached_;
    Basic::Downloader::ArchCode::CallbackList<OneItemSuccess> oneItemSuccess_;
    Basic::Downloader::ArchCode::CallbackList<OneItemFail> oneItemFail_;
    Basic::Downloader::ArchCode::CallbackList<QueueFinished> queueFinished_;
};

}  // namespace Qx::Lib::Download
