/*
 * Keeps actions in a queue under one mutex and a sticky wake-up flag under another. AddAction
 * queues, then signals; the draining thread sleeps in Prepare, then calls Execute until it returns
 * false.
 */
#include "core/platform/loop.h"

#include <exception>
#include <utility>

#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "engine/exception_text.h"

namespace QxFramework {
namespace {

// The exception a chain of nested ones started from.
std::exception_ptr Innermost(std::exception_ptr ex) {
    return engine::InnermostCause(std::move(ex));
}

}  // namespace

std::shared_ptr<Loop> Loop::GetMainLoop() {
    static const std::shared_ptr<Loop> mainLoop = std::make_shared<Loop>();
    return mainLoop;
}

void Loop::AddAction(Action action) {
    {
        std::lock_guard guard(lock_);
        _messageQueues.push_back(std::move(action));
    }
    // Only after the push: an earlier wake-up could be used up on an empty queue, leaving the
    // action waiting.
    Wake();
}

void Loop::Wake() {
    {
        std::lock_guard guard(eventLock_);
        _semEvent = true;
    }
    eventCv_.notify_all();
}

void Loop::Prepare() {
    std::unique_lock guard(eventLock_);
    // The predicate absorbs spurious wake-ups and a Wake that came before the wait.
    eventCv_.wait(guard, [this] { return _semEvent; });
    _semEvent = false;
}

bool Loop::Execute() {
    Action action;
    {
        std::lock_guard guard(lock_);
        if (_messageQueues.empty()) return false;
        action = std::move(_messageQueues.front());
        _messageQueues.pop_front();
    }
    try {
        // Runs with lock_ released, so the action may post to this loop.
        if (action) action();
    } catch (...) {
        Basic::Log::LogManager::LogFatal("LoopThread execute action failed",
                                         Innermost(std::current_exception()),
                                         Basic::Log::Interface::LogModules::Utils, "P1");
    }
    return true;
}

}  // namespace QxFramework
