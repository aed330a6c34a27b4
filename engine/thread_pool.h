#pragma once
// The process-wide worker pool for background work.
#include <chrono>
#include <cstddef>
#include <functional>

#include "engine/task.h"

namespace engine {

class ThreadPool {
public:
    // Runs `work` on a pool thread; the task completes when it returns, or fails with what it threw.
    static Task Run(std::function<void()> work);
    static std::size_t ThreadCount();
    // Waits until no job is queued or running, at most `limit`; false when the limit passed.
    // A program calls it before it returns from main, so that no job still runs while the
    // process's static objects are destroyed.
    static bool WaitIdle(std::chrono::milliseconds limit);
};

}  // namespace engine
