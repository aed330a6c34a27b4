#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/task.h"

namespace Logic {

// Starts an asynchronous job; the queue waits for its task before it starts the next one.
using TaskQueueRunnable = std::function<engine::Task()>;

// A serial queue of asynchronous jobs on the thread pool: strictly one at a time, in the order
// of Run calls, never on the main thread. A job that throws, or whose task fails, is logged and
// the next one still runs. Jobs already queued still run after the queue object is gone.
class TaskQueue {
public:
    TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Any thread. An empty runnable throws std::invalid_argument.
    void Run(TaskQueueRunnable runnable);
    // Whether a worker is draining the queue.
    bool Running() const;

private:
    struct State {
        mutable std::mutex lock;
        std::deque<TaskQueueRunnable> runnables;
        bool running = false;
    };
    static void OnRunning(const std::shared_ptr<State>& state);
    static void Continue(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace Logic
