#pragma once
// The game's one error log. Every subsystem reports a failure with
//
//   LogManager::LogFatal("Bootstrap.Run.Failed", std::current_exception(), "Launch", "P0");
//
// and the manager hands each call, under one process-wide lock, to every registered logger in
// registration order. Its only formatting is the module prefix: with a module (an empty one
// counts) the message becomes module + " - " + message. Reports made before the first
// AddLogger are held (the first KHeldReports of them) and handed to the first logger added, so
// that what goes wrong early in the start is not lost. Any thread.
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/logger.h"
#include "core/pattern/singleton.h"

namespace Basic::Log {

class LogManager : public QxLib::Basic::Pattern::Singleton<LogManager> {
public:
    using ILogger = Interface::ILogger;
    using ModuleTag = Interface::ModuleTag;

    LogManager() = default;

    // Appends a logger (null is ignored); loggers are never removed one by one.
    void AddLogger(std::unique_ptr<ILogger> logger);
    // Empties the list; the loggers are destroyed outside the lock. Not from inside a logger.
    void ClearLogger();
    std::size_t LoggerCount() const;
    // Whether a logger of type T is registered.
    template <class T>
    bool HasLogger() const {
        std::lock_guard lock(Lock());
        for (const auto& logger : loggers_)
            if (dynamic_cast<const T*>(logger.get())) return true;
        return false;
    }

    // Each logger's LogInfo, with the module prefix.
    static void LogInfo(std::string_view msg, ModuleTag module = std::nullopt);
    // Each logger's LogFatal(prefixed message, module unchanged, exception, level). Loggers run
    // while the lock is held, so they must not wait on another thread that may itself be
    // logging. An exception from a logger skips the later ones and reaches the caller once the
    // lock is released.
    static void LogFatal(std::string_view msg, const std::exception_ptr& exception = nullptr,
                         ModuleTag module = std::nullopt, std::string_view level = {});
    // No module is std::nullopt (a null pointer would be read as text).
    static void LogFatal(std::string_view, const std::exception_ptr&, std::nullptr_t,
                         std::string_view = {}) = delete;
    static void LogInfo(std::string_view, std::nullptr_t) = delete;

    // How many reports made before the first logger are held for it; later ones are dropped.
    static constexpr std::size_t KHeldReports = 256;

private:
    // Reentrant, so that a logger that reports through the manager does not deadlock.
    static std::recursive_mutex& Lock();

    struct HeldReport {
        bool fatal = false;
        std::string text;
        std::optional<std::string> module;
        std::exception_ptr exception;
        std::string level;
    };

    std::vector<std::unique_ptr<ILogger>> loggers_;
    // Until the first logger comes; then empty for good.
    std::vector<HeldReport> held_;
    bool hadLogger_ = false;
};

}  // namespace Basic::Log
