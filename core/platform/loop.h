#pragma once
// A first-in first-out queue of actions and the wake-up event of the thread that drains it.
//
//   loop->AddAction([] { Upload(); });  // any thread
//   for (;;) { loop->Prepare(); while (loop->Execute()) {} }  // the draining thread
//
// An action added while the queue drains is either taken in that drain or wakes the next
// Prepare: none is lost. Any thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace QxFramework {

class Loop {
public:
    using Action = std::function<void()>;

    Loop() = default;
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // The process-wide default loop, made on first use.
    static std::shared_ptr<Loop> GetMainLoop();

    // Appends the action (an empty one is run as nothing) and wakes the loop.
    void AddAction(Action action);
    // Blocks until woken since the last Prepare, then clears the wake-up.
    void Prepare();
    // Takes the first action and runs it; false when the queue was empty. An action that
    // throws is logged through LogManager::LogFatal (module "Utils", "P1") with its innermost
    // exception.
    bool Execute();
    // Wakes Prepare without adding anything (how the owner of the thread makes it look at its
    // flags).
    void Wake();

private:
    std::mutex lock_;  // guards _messageQueues
    std::deque<Action> _messageQueues;
    // The manual-reset event.
    std::mutex eventLock_;
    std::condition_variable eventCv_;
    bool _semEvent = false;
};

}  // namespace QxFramework
