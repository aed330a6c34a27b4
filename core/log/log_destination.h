#pragma once
// Declared for hosts that choose where logs go; nothing in the game implements or reads them.
namespace Basic::Log::Interface {

enum class LogDestination { Console = 0, File = 1 };

class ILoggerConfigProvider {
public:
    virtual ~ILoggerConfigProvider() = default;
    virtual LogDestination GetLogDestination() = 0;
};

}  // namespace Basic::Log::Interface
