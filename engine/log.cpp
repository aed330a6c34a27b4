/*
 * Prints messages to stderr and hands them to listeners on the calling thread. The public log
 * calls all end in Write, which copies the settings and the listener list under the state lock and
 * releases it before any output, so a listener may log or change the listeners itself.
 */
#include "engine/log.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/exception_text.h"

namespace engine {
namespace {

// A listener is called under its own lock, so RemoveListener can wait for a call in flight on
// another thread: once it returns, the listener is never called again and its captures may go.
struct ListenerSlot {
    // Recursive because a listener may log or remove itself, which takes this lock again on the
    // same thread.
    std::recursive_mutex calling;
    // Write may have copied the slot before it left the map; this flag keeps such a late call from
    // happening.
    bool removed = false;
    Debug::Listener listener;
};

struct LogState {
    std::mutex mutex;
    // Shared, so a slot outlives its removal while Write still holds a copy. Rising tokens keep
    // the calls in the order added.
    std::map<std::size_t, std::shared_ptr<ListenerSlot>> listeners;
    std::size_t lastToken = 0;
    bool console = true;
    LogType consoleFrom = LogType::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

// The calling thread's stack as text, without the log's own frames.
std::string StackTrace() {
    void* frames[48];
    int n = backtrace(frames, 48);
    // Tied to the call depth: another function between the entry point and StackTrace needs a
    // higher count. With 10 frames caught, 7 are printed.
    constexpr int kOwnFrames = 3;  // StackTrace, Write, the Debug entry point
    if (n <= kOwnFrames) return {};
    char** symbols = backtrace_symbols(frames + kOwnFrames, n - kOwnFrames);
    if (!symbols) return {};
    std::string text;
    for (int i = 0; i < n - kOwnFrames; ++i) {
        text += symbols[i];
        text += '\n';
    }
    // The array and its strings are one allocation, so a single free covers both.
    std::free(symbols);
    return text;
}

void Write(LogType type, std::string_view message) {
    auto& s = State();
    std::vector<std::shared_ptr<ListenerSlot>> listeners;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        console = s.console && type >= s.consoleFrom;
        listeners.reserve(s.listeners.size());
        for (auto& [token, l] : s.listeners) listeners.push_back(l);
    }
    if (console) {
        // Indexed by the value of LogType, so the order must match the enum.
        static constexpr const char* kPrefix[] = {"", "warning: ", "error: ", "exception: "};
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(type)], static_cast<int>(message.size()),
                     message.data());
    }
    if (listeners.empty()) return;
    bool traced = type == LogType::Error || type == LogType::Exception;
    // The stack is walked only for errors and exceptions, and only when somebody listens.
    LogEntry entry{type, std::string(message), traced ? StackTrace() : std::string()};
    for (auto& slot : listeners) {
        std::lock_guard calling(slot->calling);
        if (!slot->removed) slot->listener(entry);
    }
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

// A `where` of "Startup" and the message "disk full" give "Startup: disk full".
void Debug::LogException(const std::exception_ptr& ex, std::string_view where) {
    std::string text = Describe(ex);
    if (!where.empty()) text = std::string(where) + ": " + text;
    Write(LogType::Exception, text);
}

std::string Debug::Describe(const std::exception_ptr& ex) {
    if (!ex) return "no exception";
    return ExceptionMessage(ex);
}

std::size_t Debug::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto slot = std::make_shared<ListenerSlot>();
    slot->listener = std::move(listener);
    s.listeners.emplace(++s.lastToken, std::move(slot));
    return s.lastToken;
}

void Debug::RemoveListener(std::size_t token) {
    auto& s = State();
    std::shared_ptr<ListenerSlot> slot;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.listeners.find(token);
        if (it == s.listeners.end()) return;
        slot = std::move(it->second);
        s.listeners.erase(it);
    }
    // Waits for a call in flight, with the state lock already released: that call may be logging
    // and need it, and holding both would deadlock.
    std::lock_guard calling(slot->calling);
    slot->removed = true;
}

void Debug::SetConsoleOutput(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void Debug::SetConsoleThreshold(LogType lowest) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleFrom = lowest;
}

}  // namespace engine
