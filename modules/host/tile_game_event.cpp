/*
 * Forwards the errors and events of the feature modules to the game's log manager, server log and
 * AB-test log, keeping no state between calls.
 */
#include "modules/host/tile_game_event.h"

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "engine/exception_text.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/reporter.h"

namespace Corvane::Launch::Modules {

namespace FatalLevel = Basic::Log::Interface::FatalLevel;

void TileGameEvent::LogFatal(const std::string& msg, const std::exception_ptr& e, bool noticeable) {
    // The two texts are joined with no separator: an exception text "bad row" and msg "load" give
    // "bad rowload". With a null `e`, msg stands alone.
    const std::string message = e ? engine::ExceptionMessage(e, "") + msg : msg;
    Basic::Log::LogManager::LogFatal(message, e, Module, noticeable ? FatalLevel::P1 : FatalLevel::P2);
}

void TileGameEvent::LogEs(const std::string& name, const Logic::Dictionary& param) {
    constexpr int kEs = 2;
    ::Infrastructure::ServerLogs::ServerLog::Log(kEs, name, param);
}

void TileGameEvent::LogAB(const std::string& name, std::int32_t value) {
    ServerData::IAbTestLog::Instance().LogABAppAction(name, value);
}

}  // namespace Corvane::Launch::Modules
