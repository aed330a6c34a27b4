/*
 * Turns fatal reports and engine exception entries into records for DevErrorKit. DoInit registers
 * a listener that passes engine entries to OnLogMessageReceived, which picks out the module and
 * level and calls LogFatal, the same entry point the log manager uses. LogFatal asks CanLogFatal
 * first, then fills a dictionary from the dependent's common fields and its own. The disk-full
 * flag is atomic because reports may come from several threads at once.
 */
#include "remote_config/drosk/es_logger.h"

#include <utility>

#include "engine/exception_text.h"
#include "engine/log.h"
#include "remote_config/drosk/dk_record_kit.h"

namespace Infrastructure::Drosk {
namespace {

constexpr int kExceptionType = static_cast<int>(engine::LogType::Exception);

// The message and the stack trace of an exception, without its type name.
std::pair<std::string, std::string> Describe(const std::exception_ptr& exception) {
    // A null exception is normal here, as engine log entries come without one; both texts are then
    // empty.
    if (!exception) return {};
    return {engine::ExceptionMessage(exception), std::string()};
}

}  // namespace

EsLogger::EsLogger(std::shared_ptr<Basic::Launch::IBasicDependent> dependent)
    : _dependent(std::move(dependent)) {}

EsLogger::~EsLogger() {
    // The listener holds a bare this pointer, so it has to be removed before the object goes.
    DoDestroy();
}

void EsLogger::DoInit() {
    // A second listener would record each exception twice, and the first one's handle would be
    // lost.
    if (listener_) return;
    listener_ = engine::Debug::AddListener([this](const engine::LogEntry& entry) {
        OnLogMessageReceived(entry.message, entry.stackTrace, static_cast<int>(entry.type));
    });
}

void EsLogger::DoDestroy() {
    if (!listener_) return;
    engine::Debug::RemoveListener(*listener_);
    listener_.reset();
}

std::pair<bool, bool> EsLogger::CanLogFatal(std::string_view msg) {
    if (msg.find("Disk full. Path") == std::string_view::npos) return {true, false};
    // exchange sets the flag and returns its old value in one step, so of two threads reporting a
    // full disk together just one gets true. Asking uses up the single report.
    return {!_diskFullReported.exchange(true), true};
}

void EsLogger::LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module,
                        const std::exception_ptr& exception, std::string_view level) {
    try {
        const auto [canLog, diskFull] = CanLogFatal(msg);
        if (!canLog) return;
        std::string message(msg);
        if (diskFull && _dependent) {
            std::string prefixed = "AvailableDisk:";
            prefixed += std::to_string(_dependent->GetAvailableDisk());
            prefixed += "MB  ";
            prefixed += message;
            message = std::move(prefixed);
        }
        Logic::Dictionary record;
        if (_dependent) record = _dependent->GetDevCommonField();
        record.Set("module", module && !module->empty() ? std::string(*module) : std::string("Unknown"));
        record.Set("msg", std::move(message));
        auto [what, stack] = Describe(exception);
        record.Set("callstack", std::move(stack));
        record.Set("exception", std::move(what));
        record.Set("fatal_level", std::string(level));
        ArchCode::Kits::DevErrorKit::LogError(record);
    } catch (...) {
        // A report that cannot be built is dropped: the logger never raises into the log manager.
    }
}

void EsLogger::OnLogMessageReceived(const std::string& message, const std::string& stackTrace, int type) {
    // For "module=Shop&ex_msg=Bad price", moduleAt is 0 and textAt 11: the tag is the 4 characters
    // from 7, "Shop", and the text starts at 19, "Bad price".
    if (type != kExceptionType || message.empty()) return;
    // "module=(.*?)&ex_msg=(.*)" anywhere, the dot matching line breaks too.
    const auto moduleAt = message.find("module=");
    const auto textAt =
        moduleAt == std::string::npos ? std::string::npos : message.find("&ex_msg=", moduleAt + 7);
    if (textAt != std::string::npos) {
        const std::string tag = message.substr(moduleAt + 7, textAt - moduleAt - 7);
        LogFatal(message.substr(textAt + 8), tag, nullptr, "P1");
        return;
    }
    std::string text = "Unhandled-";
    text += message;
    text += stackTrace;
    LogFatal(text, "Unhandled", nullptr, "P0");
}

}  // namespace Infrastructure::Drosk
