#include "core/logic/task_queue.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/thread_pool.h"

namespace Logic {

namespace {
constexpr const char* kWhere = "[Logic] [TaskQueue]";
}

TaskQueue::TaskQueue() : state_(std::make_shared<State>()) {}

void TaskQueue::Run(TaskQueueRunnable runnable) {
    if (!runnable) throw std::invalid_argument("Logic::TaskQueue::Run: empty runnable");
    {
        std::lock_guard guard(state_->lock);
        state_->runnables.push_back(std::move(runnable));
        if (state_->running) return;
        state_->running = true;
    }
    Continue(state_);
}

bool TaskQueue::Running() const {
    std::lock_guard guard(state_->lock);
    return state_->running;
}

void TaskQueue::Continue(std::shared_ptr<State> state) {
    try {
        engine::ThreadPool::Run([state] { OnRunning(state); });
    } catch (...) {
        // Without a worker nothing would ever drain the queue; the next Run tries again.
        {
            std::lock_guard guard(state->lock);
            state->running = false;
        }
        engine::Debug::LogException(std::current_exception(), kWhere);
    }
}

void TaskQueue::OnRunning(const std::shared_ptr<State>& state) {
    for (;;) {
        TaskQueueRunnable runnable;
        {
            // Cleared under the lock that Run appends under, so no Run is ever left unseen.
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
            engine::Debug::LogException(std::current_exception(), kWhere);
            continue;
        }
        if (task.IsCompleted()) {
            if (auto ex = task.Exception()) engine::Debug::LogException(ex, kWhere);
            continue;
        }
        // Rather than block a pool thread on the task, go on from its completion, which may come
        // on any thread; the next job goes back to the pool.
        task.Then([state](const engine::Task& done) {
            if (auto ex = done.Exception()) engine::Debug::LogException(ex, kWhere);
            Continue(state);
        });
        return;
    }
}

}  // namespace Logic
