#include "remote_config/key_data/key_data_report.h"

#include <vector>

#include "core/platform/qx_preferences.h"
#include "state/config/client_config.h"

namespace Infrastructure::KeyData {

void KeyDataReport::ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration,
                                             const std::function<void(std::int32_t)>& raise) {
    using QxFramework::QxPreferences;
    const std::vector<std::int32_t> thresholds =
        Corvane::Config::ClientConfig::GameIntArrayValue("data_af_duration", {600, 900, 1200});
    for (std::int32_t threshold : thresholds) {
        if (threshold > duration) continue;
        const std::string reported = key + "_" + std::to_string(threshold);
        if (QxPreferences::HasKey(reported)) continue;
        // Stored before the act, so a threshold is reported at most once.
        QxPreferences::SetInt(reported, 1);
        if (raise) raise(threshold / 60);
    }
}

}  // namespace Infrastructure::KeyData
