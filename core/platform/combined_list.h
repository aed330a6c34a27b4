#pragma once
// A list of listeners that is called as one: callbacks in the order added, the same callback
// possibly more than once; removing takes out its last registration. Any thread; callers run
// a Snapshot, so listeners may add and remove listeners while being called.
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "core/delegate.h"

namespace QxFramework {

template <class Signature>
class CombinedList {
public:
    using Callback = core::Delegate<Signature>;

    // An empty callback is ignored.
    void Add(Callback callback) {
        if (!callback) return;
        std::lock_guard lock(mutex_);
        callbacks_.push_back(std::move(callback));
    }
    // The last registration of the callback; nothing when it has none.
    void Remove(const Callback& callback) {
        std::lock_guard lock(mutex_);
        auto last = std::find(callbacks_.rbegin(), callbacks_.rend(), callback);
        if (last != callbacks_.rend()) callbacks_.erase(std::next(last).base());
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return callbacks_.empty();
    }
    std::vector<Callback> Snapshot() const {
        std::lock_guard lock(mutex_);
        return callbacks_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Callback> callbacks_;
};

}  // namespace QxFramework
