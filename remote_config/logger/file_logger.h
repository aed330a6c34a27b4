#pragma once
// Appends raw texts to one file per local day: "<basePath>-yyyyMMdd.log".
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "remote_config/logger/i_logger.h"

namespace Logic::Logger {

class FileLogger final : public ILogger {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `now` picks the day of each write; empty means the system clock. The folder of
    // `basePath` is created when a write needs it.
    explicit FileLogger(std::filesystem::path basePath, Clock now = {});

    // Appends the text unchanged (no line break). The write runs in the call; the task fails
    // when the folder or the file cannot be written.
    engine::Task Raw(const std::string& raw) override;

private:
    void Append(const std::string& raw) const;

    std::filesystem::path basePath_;
    Clock now_;
};

}  // namespace Logic::Logger
