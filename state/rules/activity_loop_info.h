#pragma once
// A time window of the activities' calendar (a 28-day cycle, or one loop inside it) with the text
// form the activity records keep: "{id}|{start}_{end}", both times as "yyyy/MM/dd-HH-mm-ss".
//
//   LoopInfo loop(3, DateTime(2024, 5, 27, 10), DateTime(2024, 5, 30, 10));
//   loop.GetPersistentString();   // "3|2024/05/27-10-00-00_2024/05/30-10-00-00"
//   LoopInfo again(loop.GetPersistentString());
//
// The window is half-open: start <= t < end. Times are local wall-clock times.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/date_time_utils.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Data {

class LoopInfo {
public:
    LoopInfo() = default;
    LoopInfo(std::int32_t id, QxFramework::DateTime start, QxFramework::DateTime end)
        : Id(id), StartTime(start), EndTime(end) {}
    // Parses the text form; std::invalid_argument "Param count not right 1" (not two parts at
    // "|"), "... 2" (the id is no 32-bit integer) or "... 3" (not two times at "_"), and
    // QxFramework::DateTimeFormatError for a time that does not read.
    explicit LoopInfo(std::string_view text);

    std::string GetPersistentString() const;
    bool IsTimeInLoop(const QxFramework::DateTime& time) const { return StartTime <= time && time < EndTime; }
    void UpdateStartTime(const QxFramework::DateTime& time) { StartTime = time; }
    void UpdateEndTime(const QxFramework::DateTime& time) { EndTime = time; }

    friend bool operator==(const LoopInfo& a, const LoopInfo& b) {
        return a.Id == b.Id && a.StartTime == b.StartTime && a.EndTime == b.EndTime;
    }

    std::int32_t Id = 0;
    QxFramework::DateTime StartTime;
    QxFramework::DateTime EndTime;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Data
