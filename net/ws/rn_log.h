#pragma once
// The networking library's one logging hook: nothing is written until a logger is installed,
// and only lines at or below the logger's level of detail.
#include <memory>
#include <string>

namespace RuvelNet {

enum class LogLevel { Low = 0, Medium = 1, High = 2 };

class IRnLogger {
public:
    virtual ~IRnLogger() = default;
    virtual LogLevel GetLogLevel() = 0;
    virtual void Log(const std::string& tag, const std::string& text) = 0;
    virtual void LogError(const std::string& tag, const std::string& text) = 0;
    virtual void DebugAssert(const std::string& tag, const std::string& text, bool condition) = 0;
};

class RnLog {
public:
    static constexpr const char* Tag = "RuvelNet";

    // Replaces the logger of the process; null removes it.
    static void SetLogger(std::shared_ptr<IRnLogger> logger);
    static void Log(LogLevel level, const std::string& tag, const std::string& text);
    static void LogError(LogLevel level, const std::string& tag, const std::string& text);
    static void Assert(LogLevel level, const std::string& tag, const std::string& text, bool condition);
};

}  // namespace RuvelNet
