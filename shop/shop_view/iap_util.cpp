#include "shop/shop_view/iap_util.h"

#include <algorithm>
#include <cstdio>

namespace Corvane::IAP::Shop {

std::string IAPUtil::ThousandsPlusSpace(const std::string& text) {
    const std::size_t first = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (first == text.size()) return text;
    for (std::size_t i = first; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return text;
    std::string out = text.substr(0, first);
    const std::size_t digits = text.size() - first;
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out += ' ';
        out += text[first + i];
    }
    return out;
}

std::string IAPUtil::GetCountDownText(std::int64_t seconds) {
    return seconds > OneDay ? GetHourText(seconds) : GetSecondText(seconds);
}

std::string IAPUtil::GetSecondText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / OneHour),
                  static_cast<long long>(seconds % OneHour / OneMinute),
                  static_cast<long long>(seconds % OneMinute));
    return buffer;
}

std::string IAPUtil::GetHourText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return std::to_string(seconds / OneDay) + "d" + std::to_string(seconds % OneDay / OneHour) + "h";
}

std::string IAPUtil::GetHourStr(std::int64_t minutes) {
    if (minutes % 60 == 0) return std::to_string(minutes / 60);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(minutes) / 60.0);
    return buffer;
}

}  // namespace Corvane::IAP::Shop
