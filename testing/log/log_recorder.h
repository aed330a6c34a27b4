#pragma once
// A logger for tests: records every call it gets from the game's log manager.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/logger.h"

namespace corvane::testing {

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
    void LogInfo(std::string_view msg) override;
    void LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module,
                  const std::exception_ptr& exception, std::string_view level) override;

private:
    std::vector<LoggedLine>* lines_;
};

// The text of a recorded exception.
std::string WhatOf(const std::exception_ptr& ex);

}  // namespace corvane::testing
