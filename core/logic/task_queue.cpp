#include "core/logic/task_queue.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "engine/log.h"
#include "engine/thread_pool.h"

namespace Logic {

namespace detail {

struct SerialTaskQueue::State {
    explicit State(Report r) : report(r) {}

    const Report report;
    std::mutex lock;
    std::deque<TaskQueueRunnable> runnables;
    std::atomic<bool> running = false;  // written under the lock, read without it

    // Under the lock that Run appends under, so no Run is ever left unseen.
    bool StopIfIdle() {
        std::lock_guard guard(lock);
        if (!runnables.empty()) return false;
        running = false;
        return true;
    }
};

SerialTaskQueue::SerialTaskQueue(Report report) : state_(std::make_shared<State>(report)) {}

void SerialTaskQueue::Run(TaskQueueRunnable runnable) {
    {
        std::lock_guard guard(state_->lock);
        state_->runnables.push_back(std::move(runnable));
        if (state_->running) return;
        state_->running = true;
    }
    Continue(state_);
}

bool SerialTaskQueue::Running() const {
    return state_->running;
}

void SerialTaskQueue::Continue(std::shared_ptr<State> state) {
    try {
        engine::ThreadPool::Run([state] { OnRunning(state); });
    } catch (...) {
        // Without a runner nothing would ever drain the queue; the next Run tries again.
        {
            std::lock_guard guard(state->lock);
            state->running = false;
        }
        state->report(std::current_exception());
    }
}

void SerialTaskQueue::OnRunning(const std::shared_ptr<State>& state) {
    for (;;) {
        TaskQueueRunnable runnable;
        {
            std::lock_guard guard(state->lock);
            if (state->runnables.empty()) {
                state->running = false;
                return;
            }
            runnable = std::move(state->runnables.front());
            state->runnables.pop_front();
        }
        engine::Task task;
        try {
            task = runnable();
        } catch (...) {
            state->report(std::current_exception());
            continue;
        }
        if (task.IsCompleted()) {
            if (auto ex = task.Exception()) state->report(ex);
            continue;
        }
        // Rather than block a pool thread on the task, go on from its completion, which may come
        // on any thread: idle at once when nothing is left, else the next job goes back to the pool.
        task.Then([state](const engine::Task& done) {
            if (auto ex = done.Exception()) state->report(ex);
            if (!state->StopIfIdle()) Continue(state);
        });
        return;
    }
}

}  // namespace detail

namespace {
void LogFailure(const std::exception_ptr& failure) {
    engine::Debug::LogException(failure, "[Logic] [TaskQueue]");
}
}  // namespace

TaskQueue::TaskQueue() : queue_(LogFailure) {}

void TaskQueue::Run(TaskQueueRunnable runnable) {
    if (!runnable) throw std::invalid_argument("Logic::TaskQueue::Run: empty runnable");
    queue_.Run(std::move(runnable));
}

}  // namespace Logic
