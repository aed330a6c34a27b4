#pragma once
// One period of one theme: from StartTime (inclusive) to EndTime (exclusive) on the device's
// local clock, and the register of the downloaded theme (none until downloaded).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "engine/ref.h"

namespace Infrastructure::Theme {

class ThemeRegister;

struct ThemeData {
    std::int32_t Id = 0;
    QxFramework::DateTime StartTime;
    QxFramework::DateTime EndTime;
    bool IsLocal = false;
    engine::Ref<::Infrastructure::Theme::ThemeRegister> ThemeRegister;

    ThemeData Clone() const { return *this; }
    bool InForce(const QxFramework::DateTime& now) const { return now >= StartTime && now < EndTime; }
};

// The periods of each theme by name, in the order the names were first met.
using ThemeConfigList = std::vector<std::pair<std::string, std::vector<ThemeData>>>;
// Periods by id.
using ThemeDataDic = std::map<std::int32_t, ThemeData>;

// The stored form: a JSON array of {"Id", "StartTime", "EndTime", "IsLocal", "ThemeRegister":
// null}, date-times in ISO 8601 ("2024-12-01T00:00:00").
std::string ThemeDataListToJson(const std::vector<ThemeData>& periods);
// None for a text that is not such an array; an entry with a bad member is left out.
std::optional<std::vector<ThemeData>> ThemeDataListFromJson(const std::string& json);

}  // namespace Infrastructure::Theme
