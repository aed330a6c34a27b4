#pragma once
// The process-wide worker pool for background work.
#include <cstddef>
#include <functional>

#include "engine/task.h"

namespace engine {

class ThreadPool {
public:
    // Runs `work` on a pool thread; the task completes when it returns, or fails with what it threw.
    static Task Run(std::function<void()> work);
    static std::size_t ThreadCount();
};

}  // namespace engine
