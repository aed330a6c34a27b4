// Feeds arbitrary text to the crontab schedule reader and matches the schedule against a run of
// times: a day of single seconds, then steps of minutes, hours, days and months across the
// calendar's edges. A schedule never fails to read; two schedules of the same text answer the
// same at every time; a schedule of "*" fields only matches every time. Anything else, or a
// crash, is a fault.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/crontab.h"

namespace {

using namespace std::chrono;

void Check(bool holds) {
    if (!holds) std::abort();
}

core::LocalDateTime At(int y, unsigned m, unsigned d, int h, int mi, int s) {
    return core::LocalDateTime(local_days(year{y} / m / d).time_since_epoch() + hours(h) + minutes(mi) +
                               seconds(s));
}

const std::vector<core::LocalDateTime>& Times() {
    static const std::vector<core::LocalDateTime> times = [] {
        std::vector<core::LocalDateTime> t;
        auto now = At(2024, 2, 28, 23, 59, 0);
        for (int i = 0; i < 200; ++i) t.push_back(now += seconds(1));
        for (int i = 0; i < 100; ++i) t.push_back(now += minutes(7));
        for (int i = 0; i < 100; ++i) t.push_back(now += hours(5));
        for (int i = 0; i < 60; ++i) t.push_back(now += days(13));
        t.push_back(At(1970, 1, 1, 0, 0, 0));  // a step back in time
        t.push_back(At(1, 1, 1, 0, 0, 0));
        t.push_back(At(9999, 12, 31, 23, 59, 59) + milliseconds(999));
        return t;
    }();
    return times;
}

bool OnlyStars(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t at = 0;;) {
        const std::size_t space = text.find(' ', at);
        if (text.substr(at, space - at) != "*") return false;
        if (space == std::string_view::npos) return true;
        at = space + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Crontab first(text);
    Crontab second(text);
    const bool always = OnlyStars(text);
    for (const auto& t : Times()) {
        const bool matched = first.Match(t);
        Check(second.Match(t) == matched);
        if (always) Check(matched);
    }
    first.Reset();
    second.Reset();
    for (const auto& t : Times()) Check(first.Match(t) == second.Match(t));
    return 0;
}
