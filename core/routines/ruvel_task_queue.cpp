#include "core/routines/ruvel_task_queue.h"

#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace {

// The caught failure, wrapped in a new exception whose text the log reports pick up.
void LogHandled(const std::exception_ptr& failure) {
    engine::Debug::LogException(std::make_exception_ptr(
        std::runtime_error("Handled?module=TaskQueue&ex_msg=" + engine::Debug::Describe(failure))));
}

}  // namespace

RuvelCoroutine::TaskQueue::TaskQueue() : queue_(LogHandled) {}

void RuvelCoroutine::TaskQueue::Run(Job job) {
    if (!job) throw std::invalid_argument("RuvelCoroutine::TaskQueue::Run: empty job");
    queue_.Run([job = std::move(job)] {
        engine::Task task = job();
        // A job that made no task has nothing to show that it did its work.
        if (task.IsEmpty()) throw std::logic_error("the job returned no task");
        return task;
    });
}

engine::Routine RuvelCoroutine::TaskQueue::WaitForStop() const {
    return WaitWhileRunning(queue_);
}

engine::Routine RuvelCoroutine::TaskQueue::WaitWhileRunning(Logic::detail::SerialTaskQueue queue) {
    while (queue.Running()) co_yield engine::NextFrame;
}
