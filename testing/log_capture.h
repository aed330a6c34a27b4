#pragma once
// The engine log of a test, kept off the console.
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/log.h"

namespace corvane::testing {

// Lines may come from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogEntry> Entries() const;
    std::size_t Count(engine::LogType type) const;

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogEntry> entries_;
    std::size_t token_ = 0;
};

}  // namespace corvane::testing
