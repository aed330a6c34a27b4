#include "core/timer/local_date_time.h"

#include <ctime>

namespace core {

LocalDateTime LocalNow() {
    using namespace std::chrono;
    auto now = time_point_cast<milliseconds>(system_clock::now());
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // tm_gmtoff is this moment's offset from UTC, daylight saving included.
    if (!localtime_r(&seconds, &local)) return LocalDateTime(now.time_since_epoch());
    return LocalDateTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace core
