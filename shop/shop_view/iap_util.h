#pragma once
// The shop cells' number and countdown texts.
//
//   IAPUtil::ThousandsPlusSpace("12345");   // "12 345"
//   IAPUtil::GetCountDownText(86401);       // "1d0h"; one day or less: "24:00:00"
#include <cstdint>
#include <string>

namespace Corvane::IAP::Shop {

class IAPUtil {
public:
    IAPUtil() = delete;

    static constexpr std::int64_t OneDay = 86400;
    static constexpr std::int64_t OneHour = 3600;
    static constexpr std::int64_t OneMinute = 60;

    // Digits grouped by three from the right with one blank between groups; a leading sign and
    // any text that is not a plain number stay as they are.
    static std::string ThousandsPlusSpace(const std::string& text);
    // The day form when more than one day is left, else the clock form.
    static std::string GetCountDownText(std::int64_t seconds);
    // "hh:mm:ss", hours may run past two digits; a negative time reads as 0.
    static std::string GetSecondText(std::int64_t seconds);
    // "{days}d{hours}h".
    static std::string GetHourText(std::int64_t seconds);
    // Whole hours as an integer, otherwise one decimal ("1.5").
    static std::string GetHourStr(std::int64_t minutes);
};

}  // namespace Corvane::IAP::Shop
