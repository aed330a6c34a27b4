#pragma once
// The ad-event helper's leveled log: one sink list per level. A message goes to its level's
// sinks, or nowhere when there are none. Sinks are kept as one immutable set swapped whole, so
// a thread that logs while another adds or removes a sink sees the old set or the new one,
// never half of a change. Any thread; a sink runs on the thread that logs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace com::plovra::helper {

enum class AdHelperLogLevel : std::int32_t { Debug = 1, Info = 2, Warn = 3, Error = 4, None = 5 };

class AdHelperLog {
public:
    static constexpr const char* SdkTag = "AdEventHelper";

    using LoggerFn = void (*)(AdHelperLogLevel, const std::string&);
    // A sink: removed again by identity (its function and its target).
    struct Logger {
        LoggerFn function = nullptr;
        std::shared_ptr<std::function<void(AdHelperLogLevel, const std::string&)>> target;

        static Logger Of(LoggerFn fn) { return {fn, nullptr}; }
        static Logger Of(std::shared_ptr<std::function<void(AdHelperLogLevel, const std::string&)>> fn) {
            return {nullptr, std::move(fn)};
        }
        void operator()(AdHelperLogLevel level, const std::string& message) const;
        bool operator==(const Logger& other) const {
            return function == other.function && target == other.target;
        }
    };

    static void D(const std::string& message);
    static void I(const std::string& message);
    static void W(const std::string& message);
    static void E(const std::string& message);

    static bool CanDebugLog();
    static bool CanInfoLog();
    static bool CanWarnLog();
    static bool CanErrorLog();

    // Adds `logger` to the sink of `level` and of each level above it; None adds nothing.
    static void AddLogger(AdHelperLogLevel level, const Logger& logger);
    // Removes one occurrence of `logger` from each sink.
    static void RemoveLogger(const Logger& logger);
    // Debug and Info to the engine's log, Warn and Error to its error log, each with the level's
    // prefix and the tag.
    static void ConsoleLogger(AdHelperLogLevel level, const std::string& message);
    // Installs the console sink at `level`; an automatic call after an earlier install does
    // nothing. Never installs it twice.
    static void InitConsoleLogger(AdHelperLogLevel level, bool automatic);

    // An id for a log line: its first four characters and how long it was, never the whole id.
    static std::string MaskId(std::string_view id);

    // Tests only: no sinks, the console sink not installed.
    static void ResetForTests();

    AdHelperLog() = delete;
};

}  // namespace com::plovra::helper
