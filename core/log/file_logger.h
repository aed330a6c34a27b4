#pragma once
// The file logger of the start-up list: it writes nothing.
#include "core/log/logger.h"

namespace Basic::Log::Implementation {

class FileLogger final : public Interface::ILogger {
public:
    void LogInfo(std::string_view) override {}
    void LogFatal(std::string_view, Interface::ModuleTag, const std::exception_ptr&,
                  std::string_view) override {}
};

}  // namespace Basic::Log::Implementation
