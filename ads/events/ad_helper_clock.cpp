/*
 * Serves steady and wall time in milliseconds from the system clocks, or from two stored numbers
 * while the manual flag is on.
 */
#include "ads/events/ad_helper_clock.h"

#include <atomic>
#include <chrono>

namespace com::plovra::helper {

namespace {
std::atomic<bool> manual{false};
std::atomic<std::int64_t> manualSteady{0};
std::atomic<std::int64_t> manualWall{0};
}  // namespace

std::int64_t AdHelperClock::SteadyMs() {
    if (manual.load()) return manualSteady.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t AdHelperClock::WallMs() {
    if (manual.load()) return manualWall.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool AdHelperClock::IsManual() {
    return manual.load();
}

void AdHelperClock::UseManualForTests(std::int64_t wallMs) {
    // Both values are stored before the flag, so a reader that sees the flag turn on gets the new
    // times and not leftovers.
    manualSteady.store(0);
    manualWall.store(wallMs);
    manual.store(true);
}

void AdHelperClock::AdvanceForTests(std::int64_t ms) {
    manualSteady.fetch_add(ms);
    manualWall.fetch_add(ms);
}

void AdHelperClock::UseRealForTests() {
    manual.store(false);
}

}  // namespace com::plovra::helper
