#pragma once
#include <functional>

#include "core/logic/task_queue.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/routine.h"
#include "engine/task.h"

// A serial queue of asynchronous jobs on the thread pool, owning no thread: a runner starts when
// a job reaches an idle queue and ends when the queue is empty. Jobs run one at a time, in the
// order of Run calls; one that throws, returns the empty task (engine::Task()) or whose task
// fails is logged as "Handled?module=TaskQueue&ex_msg=<what>" and the next one still runs. A job
// with nothing to wait for returns engine::Task::Completed(). Jobs already queued
// still run after the queue object is gone.
class RuvelCoroutine::TaskQueue {
public:
    // Starts an asynchronous operation and returns the task that stands for it.
    using Job = std::function<engine::Task()>;

    bool Cancelable = false;  // kept for callers that set it; the queue never reads it

    TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Any thread; returns at once. An empty job throws std::invalid_argument.
    void Run(Job job);
    // Main thread: waits a frame at a time while a runner is busy; ends at its first step when
    // the queue is idle. Safe to keep after the queue is gone.
    engine::Routine WaitForStop() const;

private:
    static engine::Routine WaitWhileRunning(Logic::detail::SerialTaskQueue queue);

    Logic::detail::SerialTaskQueue queue_;
};
