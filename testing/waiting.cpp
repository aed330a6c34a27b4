/*
 * Gives tests bounded waits by running engine frames, counting events or polling a condition.
 */
#include "testing/waiting.h"

#include <thread>

#include "engine/engine.h"

namespace corvane::testing {

bool PumpFrames(engine::Engine& engine, const std::function<bool()>& done, int maxFrames,
                std::chrono::microseconds pause) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.Tick(1.0 / 60.0);
        std::this_thread::sleep_for(pause);
    }
    // The last frame may have met the condition, so it is asked once more.
    return done();
}

void Counter::Add(int n) {
    // Notified under the lock: a waiter that sees the count may destroy this at once.
    std::lock_guard lock(mutex_);
    count_ += n;
    cv_.notify_all();
}

int Counter::Get() const {
    std::lock_guard lock(mutex_);
    return count_;
}

bool Counter::WaitFor(int count, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    // A count reached before the call returns at once, and a wakeup that falls short keeps
    // waiting.
    return cv_.wait_for(lock, limit, [&] { return count_ >= count; });
}

bool Eventually(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Checked after the condition, which is therefore asked at least once.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace corvane::testing
