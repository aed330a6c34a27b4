/*
 * Writes reports to the engine log, filtered by a type fixed at construction.
 */
#include "core/log/console_logger.h"

#include <string>

#include "engine/log.h"

namespace Basic::Log::Implementation {

void ConsoleLogger::LogInfo(std::string_view msg) {
    if (type_ <= 0) engine::Debug::Log(msg);
}

// The module is ignored because LogManager has already put it in the message: "Home - no scene" at
// "P0" is written as "Home - no scene_P0".
void ConsoleLogger::LogFatal(std::string_view msg, Interface::ModuleTag /*module*/,
                             const std::exception_ptr& exception, std::string_view level) {
    if (type_ > 1) return;
    if (!msg.empty()) {
        std::string line;
        line.reserve(msg.size() + 1 + level.size());
        line.append(msg).append("_").append(level);
        engine::Debug::LogError(line);
    }
    if (exception) engine::Debug::LogException(exception);
}

}  // namespace Basic::Log::Implementation
