#pragma once
// How long the launch took, as analytics events for the game's own log collector: one per
// module when it reports, one for the whole launch, each with this process's user status.
// Main thread.
#include <cstdint>
#include <string>

namespace Basic::Launch {

class LaunchLog {
public:
    static constexpr const char* LastLoginVersionKey = "LaunchLogLastLoginVersion";
    static constexpr const char* ModuleTimeEvent = "launch_module_time";
    static constexpr const char* TotalTimeEvent = "launch_total_time";

    LaunchLog() = delete;

    static void LogModule(const std::string& moduleName, std::int32_t moduleTime);
    static void LogTotal(std::int32_t totalTime);
    // "first", "upgrade" or "normal": computed on the first call of the process and kept; that
    // call stores the current app version for the next process to compare with.
    static std::string GetUserStatus();

    // Whole milliseconds, truncated toward zero; a value outside the 32-bit range is clamped to
    // it and a NaN reads as 0, since converting either would be undefined.
    static std::int32_t TruncateMilliseconds(double milliseconds);

    // Tests only: forgets the status, as a new process would.
    static void ResetForTests();
};

}  // namespace Basic::Launch
