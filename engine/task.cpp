/*
 * Implements a shared completion state that producers settle through Source and consumers watch
 * through Task. Finish records the outcome under the mutex, then wakes waiters and runs
 * continuations with the mutex released. A task without state reads as completed without error.
 */
#include "engine/task.h"

namespace engine {

Task Task::Completed() {
    Source s;
    s.SetResult();
    return s.GetTask();
}

Task Task::Failed(std::exception_ptr ex) {
    Source s;
    s.SetException(std::move(ex));
    return s.GetTask();
}

bool Task::IsCompleted() const {
    if (!state_) return true;
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

std::exception_ptr Task::Exception() const {
    if (!state_) return nullptr;
    std::lock_guard lock(state_->mutex);
    return state_->exception;
}

void Task::Wait() const {
    if (!state_) return;
    std::unique_lock lock(state_->mutex);
    state_->cv.wait(lock, [&] { return state_->done; });
}

void Task::Then(std::function<void(const Task&)> then) const {
    if (state_) {
        std::unique_lock lock(state_->mutex);
        if (!state_->done) {
            state_->continuations.push_back(std::move(then));
            return;
        }
    }
    // No lock is held here, so the callback may query this task or chain onto it.
    then(*this);
}

Task::Source::Source() : state_(std::make_shared<TaskState>()) {}

Task Task::Source::GetTask() const {
    return Task(state_);
}

void Task::Source::Finish(std::exception_ptr ex) const {
    std::vector<std::function<void(const Task&)>> continuations;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->done) return;  // a task completes once
        state_->done = true;
        state_->exception = std::move(ex);
        // Taken under the same lock that sets done: a concurrent Then either gets into this list
        // or sees done and runs its callback itself.
        continuations.swap(state_->continuations);
    }
    state_->cv.notify_all();
    Task self(state_);
    for (auto& c : continuations) c(self);
}

}  // namespace engine
