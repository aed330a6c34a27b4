/*
 * Passes each report to the registered loggers under one lock, after adding the module prefix.
 * Until the first logger arrives, reports wait in held_, and AddLogger replays them to that logger
 * in their original order.
 */
#include "core/log/log_manager.h"

#include <string>

namespace Basic::Log {
namespace {

std::string Prefixed(std::string_view msg, const Interface::ModuleTag& module) {
    if (!module) return std::string(msg);
    std::string text;
    text.reserve(module->size() + 3 + msg.size());
    text.append(*module).append(" - ").append(msg);
    return text;
}

}  // namespace

std::recursive_mutex& LogManager::Lock() {
    static QxLib::Basic::Pattern::detail::NeverDestroyed<std::recursive_mutex> lock;
    return lock.value;
}

void LogManager::AddLogger(std::unique_ptr<ILogger> logger) {
    if (!logger) return;
    std::lock_guard lock(Lock());
    loggers_.push_back(std::move(logger));
    // The flag stays set after ClearLogger, so reports made while the list is empty again are
    // dropped, not held.
    if (hadLogger_) return;
    hadLogger_ = true;
    std::vector<HeldReport> held;
    // The held reports are moved out before the replay, so a logger that reports or adds a logger
    // meanwhile cannot disturb the walk.
    held.swap(held_);
    // This refers to the logger object, not to the vector's element, so it stays valid if loggers_
    // grows during the replay.
    ILogger& first = *loggers_.back();
    for (const HeldReport& report : held) {
        if (report.fatal) {
            Interface::ModuleTag module;
            if (report.module) module = *report.module;
            first.LogFatal(report.text, module, report.exception, report.level);
        } else {
            first.LogInfo(report.text);
        }
    }
}

void LogManager::ClearLogger() {
    // Declared before the guard and so destroyed after it: the old loggers' destructors run with
    // the lock released.
    std::vector<std::unique_ptr<ILogger>> gone;
    std::lock_guard lock(Lock());
    gone.swap(loggers_);
}

std::size_t LogManager::LoggerCount() const {
    std::lock_guard lock(Lock());
    return loggers_.size();
}

void LogManager::LogInfo(std::string_view msg, ModuleTag module) {
    LogManager& self = Instance();
    std::lock_guard lock(Lock());
    const std::string text = Prefixed(msg, module);
    if (!self.hadLogger_) {
        if (self.held_.size() < KHeldReports) self.held_.push_back({false, text, std::nullopt, nullptr, {}});
        return;
    }
    // By index, so that a logger that adds a logger while it runs leaves the walk valid.
    for (std::size_t i = 0; i < self.loggers_.size(); ++i) self.loggers_[i]->LogInfo(text);
}

void LogManager::LogFatal(std::string_view msg, const std::exception_ptr& exception, ModuleTag module,
                          std::string_view level) {
    LogManager& self = Instance();
    std::lock_guard lock(Lock());
    const std::string text = Prefixed(msg, module);
    if (!self.hadLogger_) {
        if (self.held_.size() < KHeldReports) {
            std::optional<std::string> tag;
            // The tag is copied because the caller's text may be gone by the time of the replay.
            if (module) tag = std::string(*module);
            self.held_.push_back({true, text, std::move(tag), exception, std::string(level)});
        }
        return;
    }
    for (std::size_t i = 0; i < self.loggers_.size(); ++i)
        self.loggers_[i]->LogFatal(text, module, exception, level);
}

}  // namespace Basic::Log
