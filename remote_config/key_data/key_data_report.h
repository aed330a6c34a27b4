#pragma once
// The key-data reports. So far: the play-time milestones, each reported once per key.
#include <cstdint>
#include <functional>
#include <string>

namespace Infrastructure::KeyData {

class KeyDataReport {
public:
    KeyDataReport() = delete;

    // For each threshold (seconds) of the client game value "data_af_duration" (default 600,
    // 900, 1200) that `duration` has reached and whose preference key + "_" + threshold is not
    // set yet: sets it to 1 and calls `raise` with the threshold in minutes. The act of the
    // feature modules is raised by the caller, which owns the act bus.
    static void ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration,
                                         const std::function<void(std::int32_t minutes)>& raise);
};

}  // namespace Infrastructure::KeyData
