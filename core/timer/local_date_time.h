#pragma once
// The device's local wall-clock time, as the one-second tick and the schedules read it.
#include <chrono>

namespace core {

// A point on the local wall clock (no time zone attached), to the millisecond.
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The current local date-time of the device, on the one clock of DateTimeUtils (which tests fix).
LocalDateTime LocalNow();

}  // namespace core
