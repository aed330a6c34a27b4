#pragma once
// A value guarded by its own lock, with a way to fill it from another thread and wait.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Logic {

// Receives the setter; it may call it at once, or hand it to another thread.
template <class T>
using AtomicRunnable = std::function<void(const std::function<void(T)>& setter)>;

template <class T>
class Atomic {
public:
    Atomic() = default;
    explicit Atomic(T value) : value_(std::move(value)) {}
    Atomic(const Atomic&) = delete;
    Atomic& operator=(const Atomic&) = delete;

    T Get() const {
        std::lock_guard guard(lock_);
        return value_;
    }
    void Set(T value) {
        std::lock_guard guard(lock_);
        value_ = std::move(value);
    }

    // Runs `runnable` under the lock and returns the value it sets. Set on this thread while
    // `runnable` runs, the value is stored at once; set from another thread, the setter waits
    // for `runnable` to return and this call waits for the setter. A setter never called means
    // waiting forever; the Atomic must outlive every setter call.
    T Get(const AtomicRunnable<T>& runnable) {
        struct Call {
            std::thread::id caller = std::this_thread::get_id();
            bool inside = true;     // read and written only by the caller
            bool answered = false;  // answered on the caller's thread
            std::mutex signalLock;
            std::condition_variable signal;
            bool raised = false;
        };
        auto call = std::make_shared<Call>();
        std::function<void(T)> setter = [this, call](T value) {
            if (std::this_thread::get_id() == call->caller && call->inside) {
                value_ = std::move(value);  // the lock is held by this very call
                call->answered = true;
                return;
            }
            {
                std::lock_guard guard(lock_);
                value_ = std::move(value);
            }
            std::lock_guard guard(call->signalLock);
            call->raised = true;
            call->signal.notify_all();
        };
        {
            std::lock_guard guard(lock_);
            runnable(setter);
            call->inside = false;
        }
        if (!call->answered) {
            std::unique_lock wait(call->signalLock);
            call->signal.wait(wait, [&] { return call->raised; });
        }
        return Get();
    }

private:
    mutable std::mutex lock_;
    T value_{};
};

}  // namespace Logic
