#pragma once
#include <exception>
#include <functional>
#include <memory>

#include "engine/task.h"

namespace Logic {

// Starts an asynchronous job; the queue waits for its task before it starts the next one.
using TaskQueueRunnable = std::function<engine::Task()>;

namespace detail {

// The runner behind the serial task queues (Logic::TaskQueue, RuvelCoroutine::TaskQueue):
// jobs strictly one at a time on the thread pool, in the order of Run calls, never on the main
// thread. A job that throws, or whose task fails, goes to `report` and the next one still runs.
// Copies share one queue; jobs already queued still run after the last copy is gone.
class SerialTaskQueue {
public:
    using Report = void (*)(const std::exception_ptr& failure);
    explicit SerialTaskQueue(Report report);

    // Any thread; the runnable must not be empty.
    void Run(TaskQueueRunnable runnable);
    // Whether a runner is draining the queue. Lock-free, so a frame loop may poll it.
    bool Running() const;

private:
    struct State;
    static void Continue(std::shared_ptr<State> state);
    static void OnRunning(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace detail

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
    bool Running() const { return queue_.Running(); }

private:
    detail::SerialTaskQueue queue_;
};

}  // namespace Logic
