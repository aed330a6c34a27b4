/*
 * Silences the engine's console and copies log entries into a locked list for as long as the
 * object lives.
 */
#include "testing/log_capture.h"

namespace corvane::testing {

LogCapture::LogCapture() {
    engine::Debug::SetConsoleOutput(false);
    token_ = engine::Debug::AddListener([this](const engine::LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() {
    engine::Debug::RemoveListener(token_);
    engine::Debug::SetConsoleOutput(true);
}

std::vector<engine::LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::size_t LogCapture::Count(engine::LogType type) const {
    std::size_t n = 0;
    // Entries() hands back a copy and releases the mutex, so Count must not lock it itself.
    for (auto& e : Entries()) n += e.type == type;
    return n;
}

}  // namespace corvane::testing
