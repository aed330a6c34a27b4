#pragma once
// The time texts shown next to timed assets and events, and the stored time-stamp text
// "yyyy/MM/dd-HH-mm-ss". Locale-independent; all divisions drop the fraction.
//
//   TimeHelper::GetAssetTimeByMin(90);         // "1h30m"
//   TimeHelper::GetTimerStrForActivity(86400);  // "1d 0h"
#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/date_time_utils.h"

namespace Corvane::ServerData::Helper {

class TimeHelper {
public:
    TimeHelper() = delete;

    static constexpr const char* SaveDTFormatPatten = "yyyy/MM/dd-HH-mm-ss";

    // The fields of `time` as they are, in SaveDTFormatPatten.
    static std::string DateTimeToString(const QxFramework::DateTime& time);
    // Exactly SaveDTFormatPatten (no blanks, every field with its full digits) naming a real
    // date-time; QxFramework::DateTimeFormatError otherwise. The result has no zone marker.
    static QxFramework::DateTime DateTimeFromString(std::string_view text);

    // "mm:ss"; minutes stop at 99 from 6000 seconds on.
    static std::string GetMinAndSecondBySeconds(std::int32_t seconds);
    // "hh:mm"; hours stop at 99 from 360000 seconds on.
    static std::string GetHourAndMinBySeconds(std::int32_t seconds);
    // "45m", "1h", "1h30m", "0m".
    static std::string GetAssetTimeByMin(std::int32_t minutes);
    // "2d 5h" above 86399 seconds, else "hh:mm:ss".
    static std::string GetTimerStrForActivity(std::int32_t seconds);
};

}  // namespace Corvane::ServerData::Helper
