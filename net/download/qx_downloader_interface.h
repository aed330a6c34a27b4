#pragma once
// A downloader: one file from a URL to a destination path, run by the download manager, with
// ordered callback lists for success, failure and progress.
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"

namespace Basic::Downloader::ArchCode {

enum class DownloaderState { Pending = 0, Ongoing = 1, Success = 2, Fail = 3 };

class QxDownloaderInterface;

using Success = core::Delegate<void(QxDownloaderInterface& downloader)>;
using Fail = core::Delegate<void(QxDownloaderInterface& downloader, const std::string& errorMessage)>;
using DownloadProgress = core::Delegate<void(QxDownloaderInterface& downloader, int progress)>;

// An ordered list of callbacks. Invoke runs a copy, so an entry may change the list meanwhile.
template <class Callback>
class CallbackList {
public:
    void Add(Callback callback) { entries_.push_back(std::move(callback)); }
    // Removes the first entry equal to `callback`; false when there is none.
    bool Remove(const Callback& callback) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (*it == callback) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    template <class... Args>
    void Invoke(Args&&... args) const {
        auto copy = entries_;
        for (const auto& entry : copy)
            if (entry) entry(args...);
    }

private:
    std::vector<Callback> entries_;
};

// Made with std::make_shared: Start hands the manager a shared handle to this downloader.
class QxDownloaderInterface : public std::enable_shared_from_this<QxDownloaderInterface> {
public:
    virtual ~QxDownloaderInterface() = default;

    CallbackList<Success>& successCallbacks() { return successCallbacks_; }
    CallbackList<Fail>& failCallbacks() { return failCallbacks_; }
    CallbackList<DownloadProgress>& downloadProgress() { return downloadProgress_; }

    const std::string& Url() const { return url_; }
    const std::string& Des() const { return des_; }
    DownloaderState State() const { return state_; }
    void State(DownloaderState state) { state_ = state; }
    const std::string& ErrorMsg() const { return errorMsg_; }
    void ErrorMsg(std::string message) { errorMsg_ = std::move(message); }

    virtual void SetUrl(std::string url, std::string des) {
        url_ = std::move(url);
        des_ = std::move(des);
    }
    virtual void Start() = 0;
    virtual void Stop() = 0;

protected:
    CallbackList<Success> successCallbacks_;
    CallbackList<Fail> failCallbacks_;
    CallbackList<DownloadProgress> downloadProgress_;
    std::string url_;
    std::string des_;
    DownloaderState state_ = DownloaderState::Pending;
    std::string errorMsg_;
};

}  // namespace Basic::Downloader::ArchCode
