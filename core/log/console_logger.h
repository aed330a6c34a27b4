#pragma once
// The logger that writes to the engine log (engine::Debug).
#include "core/log/logger.h"

namespace Basic::Log::Implementation {

class ConsoleLogger final : public Interface::ILogger {
public:
    // The console log type: 0 or below writes information and fatal lines, 1 fatal lines
    // only, 2 and above nothing.
    explicit ConsoleLogger(int type) : type_(type) {}
    int Type() const { return type_; }

    // An information entry.
    void LogInfo(std::string_view msg) override;
    // An error entry msg + "_" + level (none for an empty message), then the exception as an
    // exception entry when one is given.
    void LogFatal(std::string_view msg, Interface::ModuleTag module, const std::exception_ptr& exception,
                  std::string_view level) override;

private:
    int type_;
};

}  // namespace Basic::Log::Implementation
