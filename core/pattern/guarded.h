#pragma once
// A value set from any thread and read as a copy under a lock: the plug-in points (sources of
// facts the board reads from subsystems built later, or from tests) that a process keeps.
#include <mutex>
#include <utility>

namespace QxLib::Basic::Pattern {

template <class T>
class Guarded {
public:
    void Set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    T Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace QxLib::Basic::Pattern
