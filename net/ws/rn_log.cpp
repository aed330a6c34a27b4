/*
 * Hands each line to the one logger installed for the process when that logger's level admits it,
 * and drops the line otherwise.
 */
#include "net/ws/rn_log.h"

namespace RuvelNet {

namespace {

std::shared_ptr<IRnLogger>& Installed() {
    static std::shared_ptr<IRnLogger> logger;
    return logger;
}

// Null when no logger is installed or the line is too detailed: a logger at Medium (1) takes Low
// (0) and Medium, not High (2).
IRnLogger* At(LogLevel level) {
    IRnLogger* logger = Installed().get();
    return logger && logger->GetLogLevel() >= level ? logger : nullptr;
}

}  // namespace

void RnLog::SetLogger(std::shared_ptr<IRnLogger> logger) {
    Installed() = std::move(logger);
}

void RnLog::Log(LogLevel level, const std::string& tag, const std::string& text) {
    if (auto* logger = At(level)) logger->Log(tag, text);
}

void RnLog::LogError(LogLevel level, const std::string& tag, const std::string& text) {
    if (auto* logger = At(level)) logger->LogError(tag, text);
}

void RnLog::Assert(LogLevel level, const std::string& tag, const std::string& text, bool condition) {
    if (auto* logger = At(level)) logger->DebugAssert(tag, text, condition);
}

}  // namespace RuvelNet
