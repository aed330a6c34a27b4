#include "core/timer/local_date_time.h"

#include "core/platform/date_time_utils.h"

namespace core {

// The game's one clock, so a test that fixes "now" fixes the tick's time too.
LocalDateTime LocalNow() {
    return LocalDateTime(std::chrono::milliseconds(QxFramework::DateTimeUtils::GetCurrentTimestamp()));
}

}  // namespace core
