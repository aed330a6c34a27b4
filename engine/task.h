#pragma once
// A result-less asynchronous task: completes once, with or without an exception, on any
// thread. Continuations run on the completing thread (at once when already complete).
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Task {
public:
    Task() = default;  // an empty task counts as completed
    // A task that has completed: unlike the empty one, it stands for work that was done.
    static Task Completed();
    static Task Failed(std::exception_ptr ex);

    // Whether this is the empty task, which no producer made.
    bool IsEmpty() const { return !state_; }
    bool IsCompleted() const;
    std::exception_ptr Exception() const;  // null unless it failed
    void Wait() const;
    // Runs `then` with this task once it has completed.
    void Then(std::function<void(const Task&)> then) const;

    // Completion side, for whoever produces the task.
    class Source {
    public:
        Source();
        Task GetTask() const;
        void SetResult() const { Finish(nullptr); }
        void SetException(std::exception_ptr ex) const { Finish(std::move(ex)); }

    private:
        void Finish(std::exception_ptr ex) const;
        std::shared_ptr<struct TaskState> state_;
    };

private:
    explicit Task(std::shared_ptr<struct TaskState> s) : state_(std::move(s)) {}
    std::shared_ptr<struct TaskState> state_;
};

struct TaskState {
    mutable std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::exception_ptr exception;
    std::vector<std::function<void(const Task&)>> continuations;
};

}  // namespace engine
