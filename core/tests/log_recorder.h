#pragma once
// A logger for tests: records every call it gets from the log manager.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/logger.h"

namespace coretest {

struct LoggedLine {
    bool fatal;
    std::string msg;
    std::optional<std::string> module;
    std::exception_ptr exception;
    std::string level;
};

// Not locked: the log manager calls its loggers one at a time.
class LogRecorder : public Basic::Log::Interface::ILogger {
public:
    explicit LogRecorder(std::vector<LoggedLine>* lines) : lines_(lines) {}
    void LogInfo(std::string_view msg) override {
        lines_->push_back({false, std::string(msg), std::nullopt, nullptr, ""});
    }
    void LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module,
                  const std::exception_ptr& exception, std::string_view level) override {
        lines_->push_back({true, std::string(msg),
                           module ? std::optional<std::string>(*module) : std::nullopt, exception,
                           std::string(level)});
    }

private:
    std::vector<LoggedLine>* lines_;
};

// The text of a recorded exception.
inline std::string WhatOf(const std::exception_ptr& ex) {
    try {
        if (ex) std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
    return "";
}

}  // namespace coretest
