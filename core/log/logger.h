#pragma once
// The interface of the log manager's loggers.
#include <exception>
#include <optional>
#include <string_view>

namespace Basic::Log::Interface {

// A module tag such as "Launch"; std::nullopt is no module, which differs from an empty tag.
using ModuleTag = std::optional<std::string_view>;

class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void LogInfo(std::string_view msg) = 0;
    // Note the order, unlike LogManager::LogFatal's: message, module, exception, level.
    // `level` is a priority "P0" to "P3" (FatalLevel); `exception` may be null.
    virtual void LogFatal(std::string_view msg, ModuleTag module, const std::exception_ptr& exception,
                          std::string_view level) = 0;
};

}  // namespace Basic::Log::Interface
