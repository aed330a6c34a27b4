#pragma once
// Preference keys that the base library builds from the date.
#include <string>

namespace QxFramework {

class QxFConstants {
public:
    QxFConstants() = delete;

    // "SessionKeyLoginDayCountPrefix" + today's local date as "yyyyMMdd": the launches and
    // focus gains of the day.
    static std::string KeyAppFocusCountToday();
};

}  // namespace QxFramework
