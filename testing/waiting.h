#pragma once
// Waiting on other threads without timing assertions: every wait has a generous limit and
// answers whether it was met.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine {
class Engine;
}

namespace corvane::testing {

// Counts events from any thread.
class Counter {
public:
    void Add(int n = 1);
    int Get() const;
    // False when the count was not reached within the limit.
    bool WaitFor(int count, std::chrono::seconds limit = std::chrono::seconds(30));

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    int count_ = 0;
};

// Runs frames of the engine, with a little real time between them so worker threads move on,
// until the condition holds; false when it did not within the frames.
bool PumpFrames(engine::Engine& engine, const std::function<bool()>& done, int maxFrames = 5000,
                std::chrono::microseconds pause = std::chrono::microseconds(300));

// Polls a condition owned by another thread; false when the limit passed first.
bool Eventually(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));

}  // namespace corvane::testing
