#pragma once
// The engine's log. Any thread may write; listeners run on the writing thread.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;
    // Where an error or exception entry was written from (innermost frame first); empty for
    // information and warning entries.
    std::string stackTrace;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // An exception, with an optional line saying where it was caught.
    static void LogException(const std::exception_ptr& ex, std::string_view where = {});

    using Listener = std::function<void(const LogEntry&)>;
    static std::size_t AddListener(Listener listener);  // returns a token for RemoveListener
    // Waits for a call in flight on another thread; once it returns the listener is not called again.
    static void RemoveListener(std::size_t token);
    // Console output (stderr) is on by default.
    static void SetConsoleOutput(bool on);
    // The lowest kind the console shows (listeners get every entry); Info, all, by default.
    static void SetConsoleThreshold(LogType lowest);

    // The text of an exception_ptr: what() of a std::exception, else "unknown exception".
    static std::string Describe(const std::exception_ptr& ex);
};

}  // namespace engine
