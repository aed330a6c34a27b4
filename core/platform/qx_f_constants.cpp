/*
 * Builds a per-day preference key from the local date at each call, so midnight changes it.
 */
#include "core/platform/qx_f_constants.h"

#include "core/platform/date_time_utils.h"

namespace QxFramework {

std::string QxFConstants::KeyAppFocusCountToday() {
    return "SessionKeyLoginDayCountPrefix" +
           DateTimeUtils::YmdDateTimeToString(DateTimeUtils::GetCurrentDateTime());
}

}  // namespace QxFramework
