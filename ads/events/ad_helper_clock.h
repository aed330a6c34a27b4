#pragma once
// The helper's two clocks: a steady one for due times (a wall-clock step never moves a queued
// message) and the wall clock for the times written into records. Tests put both on one manual
// clock that moves only when told. Any thread.
#include <cstdint>

namespace com::plovra::helper {

class AdHelperClock {
public:
    // Milliseconds of a monotonic clock.
    static std::int64_t SteadyMs();
    // Milliseconds since the Unix epoch (UTC).
    static std::int64_t WallMs();
    static bool IsManual();

    // Tests only: both clocks stand still at `wallMs` (steady at 0) until advanced.
    static void UseManualForTests(std::int64_t wallMs);
    static void AdvanceForTests(std::int64_t ms);
    static void UseRealForTests();

    AdHelperClock() = delete;
};

}  // namespace com::plovra::helper
